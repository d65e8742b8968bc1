// "Weitere Einstellungen": its texts, that each box stands for its own
// choice, and what OK and a cancel leave behind.
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "window/options_dialog.h"
#include "window/test_support.h"

Q_DECLARE_METATYPE(ExtraOptions)

class OptionsDialogTest : public QObject {
  Q_OBJECT

 private slots:
  // The title, the boxes in their order, off at first, whole texts, the
  // empty layer field with its label, and the two buttons in German.
  void texts() {
    OptionsDialog dialog{ExtraOptions()};
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Weitere Einstellungen"));
    QStringList texts;
    for (auto* box : dialog.findChildren<QCheckBox*>()) {
      texts << box->text();
      QVERIFY(!box->isChecked());
      QVERIFY(box->width() >= box->sizeHint().width());
    }
    QCOMPARE(texts, QStringList({"Blockattribute an Blockeinfügepunkte anhängen",
                                 "MTEXT wie Texte auswerten",
                                 "Höhe von Polylinien aus ihrer Erhebung (Gruppe 38)",
                                 "Inhalte von Blöcken ausgeben (Weltkoordinaten)",
                                 "Nur Modellbereich"}));
    QCOMPARE(dialog.findChild<QLabel*>("LayersLabel")->text(), QStringLiteral("Nur diese Layer:"));
    QCOMPARE(dialog.findChild<QLabel*>("LayersLabel")->buddy(),
             dialog.findChild<QLineEdit*>("LayersEdit"));
    QCOMPARE(dialog.findChild<QLineEdit*>("LayersEdit")->text(), QString());
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    QCOMPARE(buttons->button(QDialogButtonBox::Ok)->text(), QStringLiteral("OK"));
    QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
  }

  void eachBoxItsChoice_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<ExtraOptions>("options");
    QTest::newRow("attributes") << "AttributesCheckBox" << ExtraOptions{true, false, false};
    QTest::newRow("mtext") << "MtextCheckBox" << ExtraOptions{false, true, false};
    QTest::newRow("elevation") << "ElevationCheckBox" << ExtraOptions{false, false, true};
    QTest::newRow("block contents")
        << "BlockContentsCheckBox" << ExtraOptions{false, false, false, true, "", false};
    QTest::newRow("model space")
        << "ModelSpaceCheckBox" << ExtraOptions{false, false, false, false, "", true};
  }

  // A box shows its choice and gives it back, alone.
  void eachBoxItsChoice() {
    QFETCH(QString, box);
    QFETCH(ExtraOptions, options);
    OptionsDialog shown(options);
    QVERIFY(shown.findChild<QCheckBox*>(box)->isChecked());
    QCOMPARE(shown.findChildren<QCheckBox*>().size(), 5);
    for (auto* other : shown.findChildren<QCheckBox*>()) {
      if (other->objectName() != box) QVERIFY(!other->isChecked());
    }
    OptionsDialog ticked{ExtraOptions()};
    ticked.findChild<QCheckBox*>(box)->click();
    const ExtraOptions taken = ticked.options();
    QCOMPARE(taken.attributes, options.attributes);
    QCOMPARE(taken.mtext, options.mtext);
    QCOMPARE(taken.elevation, options.elevation);
    QCOMPARE(taken.blockContents, options.blockContents);
    QCOMPARE(taken.modelSpaceOnly, options.modelSpaceOnly);
  }

  // The layer patterns come back as typed, umlauts as UTF-8.
  void layerPatterns() {
    OptionsDialog shown{ExtraOptions{false, false, false, false, "GEB\xC3\x84UDE, !H*", false}};
    auto* edit = shown.findChild<QLineEdit*>("LayersEdit");
    QCOMPARE(edit->text(), QStringLiteral("GEBÄUDE, !H*"));
    edit->setText(QStringLiteral("Mauer*"));
    QCOMPARE(shown.options().layers, std::string("Mauer*"));
  }

  // OK takes the boxes as they stand; a cancel leaves the choices alone.
  void okAndCancel() {
    ExtraOptions options;
    onNextModal([](QWidget* modal) {
      modal->findChild<QCheckBox*>("MtextCheckBox")->click();
      modal->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    QVERIFY(editExtraOptions(nullptr, options));
    QVERIFY(options.mtext && !options.attributes && !options.elevation);
    onNextModal([](QWidget* modal) {
      modal->findChild<QCheckBox*>("MtextCheckBox")->click();
      modal->findChild<QCheckBox*>("AttributesCheckBox")->click();
      modal->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    QVERIFY(!editExtraOptions(nullptr, options));
    QVERIFY(options.mtext && !options.attributes && !options.elevation);
  }
};

int main(int argc, char** argv) { return runWindowTest<OptionsDialogTest>(argc, argv); }

#include "options_dialog_test.moc"
