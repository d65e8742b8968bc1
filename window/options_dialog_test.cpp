// "Weitere Einstellungen": its texts, that each box stands for its own
// choice, and what OK and a cancel leave behind.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "window/options_dialog.h"
#include "window/test_support.h"

// Lets ExtraOptions be a column type in QTest's data tables, as eachBoxItsChoice_data needs.
Q_DECLARE_METATYPE(ExtraOptions)

class OptionsDialogTest : public QObject {
  Q_OBJECT

 private slots:
  // The title, the boxes in their order, off at first, whole texts, the
  // empty layer field with its label, and the two buttons in German.
  void texts() {
    // Braces, because with parentheses the temporary ExtraOptions() would make this line declare a
    // function instead of a dialog.
    OptionsDialog dialog{ExtraOptions()};
    dialog.show();
    // Waiting until the window is exposed lets the layout give the boxes their real widths before
    // those are checked.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Weitere Einstellungen"));
    QStringList texts;
    // The comparison below relies on findChildren giving the boxes in the order the form creates
    // them.
    for (auto* box : dialog.findChildren<QCheckBox*>()) {
      texts << box->text();
      QVERIFY(!box->isChecked());
      // A box narrower than its size hint would cut its text short.
      QVERIFY(box->width() >= box->sizeHint().width());
    }
    QCOMPARE(texts, QStringList({"Blockattribute an Blockeinfügepunkte anhängen",
                                 "MTEXT wie Texte auswerten",
                                 "Höhe von Polylinien aus ihrer Erhebung (Gruppe 38)",
                                 "Inhalte von Blöcken ausgeben (Weltkoordinaten)",
                                 "Nur Modellbereich", "Ausgabe in UTF-8"}));
    QCOMPARE(dialog.findChild<QLabel*>("LayersLabel")->text(), QStringLiteral("Nur diese Layer:"));
    QCOMPARE(dialog.findChild<QLabel*>("LayersLabel")->buddy(),
             dialog.findChild<QLineEdit*>("LayersEdit"));
    QCOMPARE(dialog.findChild<QLineEdit*>("LayersEdit")->text(), QString());
    QCOMPARE(dialog.findChild<QLabel*>("EncodingLabel")->text(),
             QStringLiteral("Zeichensatz der Zeichnung"));
    QCOMPARE(dialog.findChild<QComboBox*>("EncodingComboBox")->currentText(),
             QStringLiteral("wie angegeben"));
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    QCOMPARE(buttons->button(QDialogButtonBox::Ok)->text(), QStringLiteral("OK"));
    QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
  }

  void eachBoxItsChoice_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<ExtraOptions>("options");
    // Aggregate initialization fills the first three members in declaration order (attributes,
    // mtext, elevation); all the others keep their defaults.
    QTest::newRow("attributes") << "AttributesCheckBox" << ExtraOptions{true, false, false};
    QTest::newRow("mtext") << "MtextCheckBox" << ExtraOptions{false, true, false};
    QTest::newRow("elevation") << "ElevationCheckBox" << ExtraOptions{false, false, true};
    ExtraOptions utf8;
    utf8.output_utf8 = true;
    QTest::newRow("utf8") << "OutputUtf8CheckBox" << utf8;
    ExtraOptions contents;
    contents.blockContents = true;
    QTest::newRow("block contents") << "BlockContentsCheckBox" << contents;
    ExtraOptions model;
    model.modelSpaceOnly = true;
    QTest::newRow("model space") << "ModelSpaceCheckBox" << model;
  }

  // A box shows its choice and gives it back, alone.
  void eachBoxItsChoice() {
    QFETCH(QString, box);
    QFETCH(ExtraOptions, options);
    // The dialog built from these options must show just this box ticked and the other five
    // unticked.
    OptionsDialog shown(options);
    QVERIFY(shown.findChild<QCheckBox*>(box)->isChecked());
    // Six boxes in all: a new box needs its own row here, or the count fails.
    QCOMPARE(shown.findChildren<QCheckBox*>().size(), 6);
    for (auto* other : shown.findChildren<QCheckBox*>()) {
      if (other->objectName() != box) QVERIFY(!other->isChecked());
    }
    // A second dialog starts with everything off; one click on the box must switch on only the
    // matching field in options().
    OptionsDialog ticked{ExtraOptions()};
    ticked.findChild<QCheckBox*>(box)->click();
    const ExtraOptions taken = ticked.options();
    QCOMPARE(taken.attributes, options.attributes);
    QCOMPARE(taken.mtext, options.mtext);
    QCOMPARE(taken.elevation, options.elevation);
    QCOMPARE(taken.output_utf8, options.output_utf8);
    // No box touches the code page, so it stays 0, read as each drawing declares.
    QCOMPARE(taken.input_code_page, 0u);
    QCOMPARE(taken.blockContents, options.blockContents);
    QCOMPARE(taken.modelSpaceOnly, options.modelSpaceOnly);
  }

  // The drawing's code page: "wie angegeben", then every page by name, as
  // the choice stands and as it is taken.
  void encodingList() {
    OptionsDialog dialog{ExtraOptions()};
    auto* list = dialog.findChild<QComboBox*>("EncodingComboBox");
    QStringList names;
    for (int i = 0; i < list->count(); ++i) names << list->itemText(i);
    // The first item is always "wie angegeben"; the pages follow in the order KnownCodePages gives
    // them, each under the name NameOfCodePage gives it.
    QCOMPARE(names, QStringList({"wie angegeben", "ANSI_874", "ANSI_932", "ANSI_936",
                                 "ANSI_949", "ANSI_950", "ANSI_1250", "ANSI_1251", "ANSI_1252",
                                 "ANSI_1253", "ANSI_1254", "ANSI_1255", "ANSI_1256", "ANSI_1257",
                                 "ANSI_1258", "ANSI_1361", "DOS437", "DOS850", "DOS852",
                                 "DOS855", "DOS857", "DOS860", "DOS861", "DOS862", "DOS863",
                                 "DOS864", "DOS865", "DOS866", "DOS869", "UTF-8"}));
    list->setCurrentIndex(list->findText("ANSI_1250"));
    // Picking an item by its name yields the page number stored as that item's data.
    QCOMPARE(dialog.options().input_code_page, 1250u);
    ExtraOptions japanese;
    japanese.input_code_page = 932;
    // A code page set beforehand selects its item when the dialog opens, and options() hands the
    // same number back.
    OptionsDialog shown(japanese);
    QCOMPARE(shown.findChild<QComboBox*>("EncodingComboBox")->currentText(),
             QStringLiteral("ANSI_932"));
    QCOMPARE(shown.options().input_code_page, 932u);
  }

  // The output format's five choices, the labels of the point-file fields,
  // and what the fields give back.
  void pointFileFields() {
    ExtraOptions options;
    options.format = tubral::OutputFormat::kPnezd;
    options.numberTag = QStringLiteral("PNR");
    options.numberStart = 1000;
    OptionsDialog dialog(options);
    auto* formats = dialog.findChild<QComboBox*>("FormatComboBox");
    QStringList names;
    for (int i = 0; i < formats->count(); ++i) names << formats->itemText(i);
    QCOMPARE(names, QStringList({"Festes Spaltenformat (TXT)", "CSV",
                                 "PENZD (Punkt, Rechts, Hoch, Höhe, Code)",
                                 "PNEZD (Punkt, Hoch, Rechts, Höhe, Code)", "Leica GSI-16"}));
    // kPnezd is the fourth name in the list, so its enum value, and the selected index, is 3.
    QCOMPARE(formats->currentIndex(), 3);
    QStringList labels;
    for (auto* label : dialog.findChildren<QLabel*>()) labels << label->text();
    // The labels come in the order the form creates them, layer label first.
    QCOMPARE(labels, QStringList({"Nur diese Layer:", "Ausgabeformat",
                                  "Punktnummer aus Attribut", "Erste Punktnummer",
                                  "Code aus Attribut", "Zeichensatz der Zeichnung"}));
    QCOMPARE(dialog.findChild<QLineEdit*>("NumberStartEdit")->text(), QStringLiteral("1000"));
    // Index 4 is the last choice, which options() must cast to kGsi16.
    formats->setCurrentIndex(4);
    // The padding checks that options() trims the code tag.
    dialog.findChild<QLineEdit*>("CodeTagEdit")->setText(QStringLiteral(" CODE "));
    auto* start = dialog.findChild<QLineEdit*>("NumberStartEdit");
    start->clear();
    // The validator rejects 'x' and '-', so of the three keys only '7' reaches the field.
    QTest::keyClicks(start, "7x-");  // digits only
    QCOMPARE(start->text(), QStringLiteral("7"));
    const ExtraOptions taken = dialog.options();
    QCOMPARE(taken.format, tubral::OutputFormat::kGsi16);
    QCOMPARE(taken.numberTag, QStringLiteral("PNR"));
    // uint64_t{7} has numberStart's own type, as QCOMPARE needs both sides to match.
    QCOMPARE(taken.numberStart, uint64_t{7});
    QCOMPARE(taken.codeTag, QStringLiteral("CODE"));
  }

  // The layer patterns come back as typed, umlauts as UTF-8.
  void layerPatterns() {
    ExtraOptions options;
    // The stored bytes are UTF-8, and the field must show them decoded as the text compared below.
    options.layers = "GEB\xC3\x84UDE, !H*";
    OptionsDialog shown(options);
    auto* edit = shown.findChild<QLineEdit*>("LayersEdit");
    QCOMPARE(edit->text(), QStringLiteral("GEBÄUDE, !H*"));
    edit->setText(QStringLiteral("Mauer*"));
    // The field's text goes back to UTF-8; plain ASCII comes back byte for byte.
    QCOMPARE(shown.options().layers, std::string("Mauer*"));
  }

  // OK takes the boxes as they stand; a cancel leaves the choices alone.
  void okAndCancel() {
    ExtraOptions options;
    // The handler is set before editExtraOptions, whose exec does not return until a button closes
    // the dialog.
    onNextModal([](QWidget* modal) {
      modal->findChild<QCheckBox*>("MtextCheckBox")->click();
      modal->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    QVERIFY(editExtraOptions(nullptr, options));
    // OK took the one ticked box into the options, and nothing else.
    QVERIFY(options.mtext && !options.attributes && !options.elevation);
    onNextModal([](QWidget* modal) {
      // These clicks would turn mtext off and attributes on; after the cancel the same checks as
      // before must still hold.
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
