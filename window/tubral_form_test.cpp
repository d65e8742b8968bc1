// The window as it opens: its controls, texts, places and tab order, the
// digit fields, the first activation, scrolling, help, accessibility and
// the ways to end the program.
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

#include "window/result_list.h"
#include "window/test_support.h"
#include "window/up_down.h"

namespace {

struct Control {
  const char* name;
  const char* kind;
  const char* parent;
  QRect place;
  const char* text;
};

// Every visible control of the form: kind, parent, left, top, width, height
// and text. Labels may be wider than listed when their text needs it.
const Control kControls[] = {
    {"Panel1", "QFrame", "clientArea", {-9, 0, 641, 41}, nullptr},
    {"Label5", "QLabel", "Panel1", {20, 8, 74, 20}, "TUBRAL"},
    {"Label7", "QLabel", "Panel1", {360, 16, 121, 13}, nullptr},
    {"optionen", "QPushButton", "Panel1", {544, 8, 75, 25}, "Optionen ..."},
    {"StaticText1", "QLabel", "clientArea", {7, 56, 572, 17},
     "Analysiert DXF-Datei und gibt die Koordinaten von Texten, Kreismittelpunkten , "
     "Ellipsenmittelpunkten, Linienanfangs- und"},
    {"StaticText2", "QLabel", "clientArea", {7, 80, 446, 17},
     "-endpunkten, Polylinien, Bögen, Punkten sowie Blockeinfügepunkten in eine ASCII-Datei "
     "aus."},
    {"Label8", "QLabel", "clientArea", {466, 80, 121, 13}, " (Ausführlicher über F1 ! ) "},
    {"GroupBox1", "QGroupBox", "clientArea", {15, 112, 97, 233}, ""},
    {"Label12", "QLabel", "GroupBox1", {7, 16, 68, 16}, "Auswerten :"},
    {"CheckBox1", "QCheckBox", "GroupBox1", {7, 40, 65, 17}, "Linien"},
    {"CheckBox2", "QCheckBox", "GroupBox1", {7, 64, 81, 17}, "Polylinien"},
    {"CheckBox4", "QCheckBox", "GroupBox1", {7, 88, 57, 17}, "Kreise"},
    {"CheckBox5", "QCheckBox", "GroupBox1", {7, 112, 57, 17}, "Bögen"},
    {"CheckBox6", "QCheckBox", "GroupBox1", {7, 136, 65, 17}, "Ellipsen"},
    {"CheckBox7", "QCheckBox", "GroupBox1", {7, 160, 57, 17}, "Blöcke"},
    {"CheckBox8", "QCheckBox", "GroupBox1", {7, 184, 65, 17}, "Punkte"},
    {"CheckBox9", "QCheckBox", "GroupBox1", {7, 208, 57, 17}, "Texte"},
    {"Label1", "QLabel", "clientArea", {127, 120, 62, 13}, "Eingabedatei"},
    {"eingabe", "QPushButton", "clientArea", {199, 112, 75, 25}, "DXF"},
    {"Label3", "QLabel", "clientArea", {311, 120, 6, 13}, "  "},
    {"Label2", "QLabel", "clientArea", {127, 152, 65, 13}, "Ausgabedatei"},
    {"ausgabe", "QPushButton", "clientArea", {199, 144, 75, 25}, "TXT"},
    {"Label4", "QLabel", "clientArea", {311, 152, 6, 13}, "  "},
    {"GroupBox2", "QGroupBox", "clientArea", {127, 176, 481, 49},
     "Nachkommastellen in der Ausgabedatei :"},
    {"Label9", "QLabel", "GroupBox2", {23, 24, 107, 13}, "Rechts- und Hochwert"},
    {"Edit1", "QLineEdit", "GroupBox2", {135, 24, 33, 21}, "3"},
    {"UpDown1", "UpDown", "GroupBox2", {168, 24, 16, 21}, nullptr},
    {"Label10", "QLabel", "GroupBox2", {239, 24, 26, 13}, "Höhe"},
    {"Edit2", "QLineEdit", "GroupBox2", {271, 24, 33, 21}, "3"},
    {"UpDown2", "UpDown", "GroupBox2", {304, 24, 16, 21}, nullptr},
    {"Memo1", "ResultListView", "clientArea", {127, 232, 481, 73}, "Ergebnis :"},
    {"start", "QPushButton", "clientArea", {127, 320, 75, 25}, "START"},
    {"ende", "QPushButton", "clientArea", {535, 320, 75, 25}, "EXIT"},
};

QString textOf(QWidget* widget) {
  if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
  if (auto* box = qobject_cast<QGroupBox*>(widget)) return box->title();
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
  if (auto* memo = qobject_cast<ResultListView*>(widget)) return linesOf(*memo).join(u'\n');
  return {};
}

// Nothing cut off: the text fits the part of the button or check box that
// the style leaves for it.
bool textFits(const QAbstractButton& button) {
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = button.text();
  const bool box = qobject_cast<const QCheckBox*>(&button) != nullptr;
  const QRect room = button.style()->subElementRect(
      box ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents, &option, &button);
  return button.fontMetrics().horizontalAdvance(button.text()) <= room.width();
}

}  // namespace

class FormTest : public QObject {
  Q_OBJECT

 private slots:
  void controls_data() {
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(std::size(kControls)); ++i) QTest::newRow(kControls[i].name) << i;
  }

  // Names, kinds, parents, places, texts and defaults before the first
  // activation.
  void controls() {
    QFETCH(int, row);
    const Control& expected = kControls[row];
    FormFixture f;
    auto* widget = f.control<QWidget>(expected.name);
    QVERIFY(widget->inherits(expected.kind));
    QCOMPARE(widget->parentWidget()->objectName(), QString::fromLatin1(expected.parent));
    QCOMPARE(widget->pos(), expected.place.topLeft());
    QCOMPARE(widget->height(), expected.place.height());
    if (auto* label = qobject_cast<QLabel*>(widget)) {
      QCOMPARE(label->textFormat(), Qt::PlainText);
      QCOMPARE(widget->width(), std::max(expected.place.width(), label->sizeHint().width()));
    } else {
      QCOMPARE(widget->width(), expected.place.width());
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) QVERIFY(textFits(*button));
    if (expected.text != nullptr) QCOMPARE(textOf(widget), QString::fromUtf8(expected.text));
    if (auto* box = qobject_cast<QCheckBox*>(widget)) QVERIFY(box->isChecked());
  }

  // With the texts at their widths in this face, no control runs into its
  // neighbour.
  void noControlsOverlap() {
    FormFixture f;
    for (const char* parent : {"clientArea", "Panel1", "GroupBox1", "GroupBox2"}) {
      const QList<QWidget*> children =
          f.control<QWidget>(parent)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
      for (int i = 0; i < children.size(); ++i) {
        for (int j = i + 1; j < children.size(); ++j) {
          QVERIFY2(!children[i]->geometry().intersects(children[j]->geometry()),
                   qPrintable(children[i]->objectName() + u' ' + children[j]->objectName()));
        }
      }
    }
  }

  void window() {
    FormFixture f;
    QCOMPARE(f.form.objectName(), QStringLiteral("Form1"));
    QCOMPARE(f.form.metaObject()->className(), "TForm1");
    QCOMPARE(f.form.windowTitle(), QStringLiteral("TUBRAL"));
    QCOMPARE(f.form.size(), QSize(632, 375));
    // At 286, 105 on a screen with room for it; the offscreen screen of the
    // tests is 800 x 800, so the window moves left to be seen whole.
    QCOMPARE(f.form.screen()->availableGeometry(), QRect(0, 0, 800, 800));
    QCOMPARE(f.form.pos(), QPoint(160, 105));
    QCOMPARE(f.form.font().family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(f.form.font().pointSize(), 8);
    QFont title = f.control<QLabel>("Label5")->font();
    QCOMPARE(title.pointSize(), 12);
    QVERIFY(title.bold());
    QCOMPARE(f.control<QLabel>("Label12")->font().pointSize(), 10);
    QVERIFY(f.control<QLabel>("Label7")->text().startsWith(u"Version "));
    QVERIFY(f.form.windowIcon().availableSizes().contains(QSize(32, 32)));

    auto* memo = f.control<ResultListView>("Memo1");
    QCOMPARE(memo->editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(!(memo->lines().flags(memo->lines().index(0)) & Qt::ItemIsEditable));
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QVERIFY(f.control<QWidget>("ProgressBar1")->isHidden());
  }

  // Tab walks the controls in their order and comes back to START, which
  // has the focus when the window opens.
  void tabOrder() {
    FormFixture f;
    QVERIFY(f.showActive());
    const QStringList expected = {"start", "ende", "eingabe", "ausgabe", "Memo1",
                                  "CheckBox1", "CheckBox2", "CheckBox4", "CheckBox5",
                                  "CheckBox6", "CheckBox7", "CheckBox8", "CheckBox9",
                                  "Edit1", "Edit2", "optionen", "start"};
    QStringList visited;
    for (int i = 0; i < expected.size(); ++i) {
      QWidget* focus = QApplication::focusWidget();
      visited << (focus != nullptr ? focus->objectName() : QString());
      QTest::keyClick(focus != nullptr ? focus : &f.form, Qt::Key_Tab);
    }
    QCOMPARE(visited, expected);
  }

  void keysPressTheFocusedButton_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
  }

  // Enter, the key on the number pad and the space bar press the button
  // that has the focus, as on Windows.
  void keysPressTheFocusedButton() {
    QFETCH(int, key);
    FormFixture f;
    QVERIFY(f.showActive());
    for (const char* name : {"start", "ende", "eingabe", "ausgabe"}) {
      auto* button = f.control<QPushButton>(name);
      button->setFocus();
      QSignalSpy clicked(button, &QPushButton::clicked);
      QTest::keyClick(button, Qt::Key(key));
      QVERIFY2(clicked.count() == 1, name);
    }
  }

  // "Optionen ..." opens the further choices, all off at first; what OK
  // takes holds for every later run and shows when the dialog opens again,
  // and a cancel changes nothing.
  void extraOptions() {
    FormFixture f;
    QVERIFY(f.showActive());
    const tubral::RunSettings before = f.form.runSettings();
    QVERIFY(!before.attributes && !before.mtext && !before.elevation);
    QList<bool> shown;
    const auto answer = [&](std::initializer_list<const char*> tick, bool confirm) {
      onNextModal([&shown, tick, confirm](QWidget* modal) {
        shown.clear();
        for (auto* box : modal->findChildren<QCheckBox*>()) shown << box->isChecked();
        for (const char* name : tick) modal->findChild<QCheckBox*>(name)->click();
        QTest::keyClick(modal, confirm ? Qt::Key_Return : Qt::Key_Escape);
      });
      f.click("optionen");
    };
    QVERIFY(!before.output_utf8 && before.input_code_page == 0);
    answer({"AttributesCheckBox", "ElevationCheckBox", "BlockContentsCheckBox",
            "OutputUtf8CheckBox"},
           true);
    QCOMPARE(shown, QList<bool>({false, false, false, false, false, false}));
    tubral::RunSettings settings = f.form.runSettings();
    QVERIFY(settings.attributes && !settings.mtext && settings.elevation);
    QVERIFY(settings.block_contents && settings.layers.empty());
    QCOMPARE(settings.space, tubral::DrawingSpace::kAll);
    QVERIFY(settings.output_utf8);
    answer({"AttributesCheckBox", "MtextCheckBox"}, false);
    QCOMPARE(shown, QList<bool>({true, false, true, true, false, true}));
    settings = f.form.runSettings();
    QVERIFY(settings.attributes && !settings.mtext && settings.elevation);
    // The drawing's code page chosen in the list reaches the run.
    onNextModal([](QWidget* modal) {
      auto* list = modal->findChild<QComboBox*>("EncodingComboBox");
      list->setCurrentIndex(list->findText("ANSI_1250"));
      QTest::keyClick(modal, Qt::Key_Return);
    });
    f.click("optionen");
    QCOMPARE(f.form.runSettings().input_code_page, 1250u);
    // The layer patterns and the model space reach the run as set.
    onNextModal([](QWidget* modal) {
      modal->findChild<QLineEdit*>("LayersEdit")->setText(QStringLiteral("GEBÄUDE, !H*"));
      modal->findChild<QCheckBox*>("ModelSpaceCheckBox")->click();
      QTest::keyClick(modal, Qt::Key_Return);
    });
    f.click("optionen");
    settings = f.form.runSettings();
    QCOMPARE(settings.layers, std::string("GEB\xC3\x84UDE, !H*"));
    QCOMPARE(settings.space, tubral::DrawingSpace::kModel);
    // The form's own choices are untouched by them.
    QCOMPARE(settings.texts, before.texts);
    QCOMPARE(settings.DigitsXY, before.DigitsXY);
  }

  void digitFields_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("upDown");
    QTest::newRow("Rechts- und Hochwert") << "Edit1" << "UpDown1";
    QTest::newRow("Höhe") << "Edit2" << "UpDown2";
  }

  // The arrows and the up and down keys move the number within 0 to 6;
  // typing does nothing.
  void digitFields() {
    QFETCH(QString, edit);
    QFETCH(QString, upDown);
    FormFixture f;
    QVERIFY(f.showActive());
    auto* field = f.control<QLineEdit>(qPrintable(edit));
    auto* spin = f.control<UpDown>(qPrintable(upDown));
    QCOMPARE(spin->focusPolicy(), Qt::NoFocus);
    QToolButton* up = spin->findChildren<QToolButton*>().value(0);
    QToolButton* down = spin->findChildren<QToolButton*>().value(1);
    QVERIFY(up && down);
    QCOMPARE(up->arrowType(), Qt::UpArrow);

    for (int i = 0; i < 5; ++i) QTest::mouseClick(up, Qt::LeftButton);
    QCOMPARE(field->text(), QStringLiteral("6"));
    for (int i = 0; i < 8; ++i) QTest::mouseClick(down, Qt::LeftButton);
    QCOMPARE(field->text(), QStringLiteral("0"));

    field->setFocus();
    QTest::keyClick(field, Qt::Key_Down);
    QCOMPARE(field->text(), QStringLiteral("0"));
    QTest::keyClick(field, Qt::Key_Up);
    QTest::keyClick(field, Qt::Key_Up);
    QCOMPARE(field->text(), QStringLiteral("2"));
    QTest::keyClicks(field, "5");
    QTest::keyClick(field, Qt::Key_Backspace);
    QCOMPARE(field->text(), QStringLiteral("2"));
    QCOMPARE(spin->position(), 2);
  }

  // The first activation empties the status labels and the file choice;
  // later activations (after another window had the focus) change nothing.
  void formActivateRunsOnce() {
    FormFixture f;
    QCOMPARE(f.control<QLabel>("Label3")->text(), QStringLiteral("  "));
    f.state.InFileName = "before";
    QVERIFY(f.showActive());
    QCOMPARE(f.control<QLabel>("Label3")->text(), QString());
    QCOMPARE(f.control<QLabel>("Label4")->text(), QString());
    QCOMPARE(f.state.InFileName, std::string());

    f.dialogs.openAnswer = QStringLiteral("/plans/site.dxf");
    QTest::mouseClick(f.control<QPushButton>("eingabe"), Qt::LeftButton);
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QVERIFY(f.showActive());
    QCOMPARE(f.state.InFileName, std::string("/plans/site.dxf"));
    QCOMPARE(f.control<QLabel>("Label3")->text(),
             QDir::toNativeSeparators(QStringLiteral("/plans/site.dxf")));
  }

  // Smaller than its content, the window scrolls; larger, the content keeps
  // its place.
  void scrolling() {
    FormFixture f;
    QVERIFY(f.showActive());
    auto* area = f.control<QScrollArea>("scrollArea");
    auto* start = f.control<QWidget>("start");
    f.form.resize(300, 200);
    QTRY_VERIFY(area->horizontalScrollBar()->isVisible());
    QVERIFY(area->verticalScrollBar()->isVisible());
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    QVERIFY(start->mapTo(&f.form, QPoint(0, 0)).y() < 200);

    f.form.resize(900, 600);
    QTRY_VERIFY(!area->verticalScrollBar()->isVisible());
    QVERIFY(!area->horizontalScrollBar()->isVisible());
    QCOMPARE(start->mapTo(&f.form, QPoint(0, 0)), QPoint(127, 320));
  }

  // F1 shows the help file at help context 1.
  void helpKey() {
    FormFixture f;
    QVERIFY(f.showActive());
    QTest::keyClick(f.control<QWidget>("CheckBox1"), Qt::Key_F1);
    auto* help = helpWindow();
    QVERIFY(help != nullptr);
    QVERIFY(help->isVisible());
    QCOMPARE(help->source().fragment(), QStringLiteral("kontext-1"));
    QCOMPARE(help->source().toLocalFile(),
             QFileInfo(QStringLiteral(TUBRAL_HELP_FILE)).absoluteFilePath());
    QVERIFY(help->toPlainText().contains(u"Nachkommastellen"));
    QVERIFY(readFile(QStringLiteral(TUBRAL_HELP_FILE)).contains("name=\"kontext-1\""));
    help->close();
  }

  void helpClosesFromTheKeyboard_data() {
    QTest::addColumn<QKeyCombination>("key");
    QTest::newRow("Escape") << QKeyCombination(Qt::Key_Escape);
    QTest::newRow("Ctrl+W") << QKeyCombination(Qt::ControlModifier, Qt::Key_W);
  }

  void helpClosesFromTheKeyboard() {
    QFETCH(QKeyCombination, key);
    FormFixture f;
    QVERIFY(f.showActive());
    f.form.showHelp();
    auto* help = helpWindow();
    QVERIFY(help != nullptr);
    QVERIFY(QTest::qWaitForWindowActive(help));
    QTest::keyClick(help, key.key(), key.keyboardModifiers());
    QVERIFY(!help->isVisible());
    QVERIFY(f.form.isVisible());
  }

  void missingHelpFile() {
    FormFixture f(QStringLiteral("/nonexistent/tubral.html"));
    QVERIFY(f.showActive());
    QTest::keyClick(&f.form, Qt::Key_F1);
    auto* help = helpWindow();
    QVERIFY(help != nullptr);
#ifdef Q_OS_WIN
    QCOMPARE(help->toPlainText(),
             QStringLiteral("Die Hilfedatei \\nonexistent\\tubral.html wurde nicht gefunden."));
#else
    QCOMPARE(help->toPlainText(),
             QStringLiteral("Die Hilfedatei /nonexistent/tubral.html wurde nicht gefunden."));
#endif
    help->close();
  }

  // Screen readers get each control's text as its name, and the digit
  // fields' values.
  void accessibility() {
    FormFixture f;
    for (const Control& c : kControls) {
      // The digit fields and the memo are named after their meaning (below);
      // the status labels start blank.
      const QByteArray kind = c.kind, name = c.name;
      if (c.text == nullptr || kind == "QLineEdit" || kind == "ResultListView" ||
          name == "GroupBox1" || name == "Label3" || name == "Label4") {
        continue;
      }
      QAccessibleInterface* a = QAccessible::queryAccessibleInterface(f.control<QWidget>(c.name));
      QVERIFY2(a != nullptr, c.name);
      QCOMPARE(a->text(QAccessible::Name), QString::fromUtf8(c.text));
    }
    QAccessibleInterface* digits = QAccessible::queryAccessibleInterface(f.control<QWidget>("Edit2"));
    QCOMPARE(digits->text(QAccessible::Name), QStringLiteral("Nachkommastellen Höhe"));
    QCOMPARE(digits->text(QAccessible::Value), QStringLiteral("3"));
    QAccessibleInterface* memo = QAccessible::queryAccessibleInterface(f.control<QWidget>("Memo1"));
    QCOMPARE(memo->text(QAccessible::Name), QStringLiteral("Ergebnis"));
  }

  void programEnds_data() {
    QTest::addColumn<bool>("byButton");
    QTest::newRow("EXIT") << true;
    QTest::newRow("window closed") << false;
  }

  // EXIT and closing the window stop the event loop. The window is closed
  // by close(), what the title bar and Alt+F4 ask for: those come from the
  // window manager, which the offscreen platform does not have.
  void programEnds() {
    QFETCH(bool, byButton);
    FormFixture f;
    QVERIFY(f.showActive());
    QTimer::singleShot(0, &f.form, [&] {
      if (byButton) {
        QTest::mouseClick(f.control<QPushButton>("ende"), Qt::LeftButton);
      } else {
        f.form.close();
      }
    });
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); });
    QCOMPARE(QApplication::exec(), 0);
  }

 private:
  static QTextBrowser* helpWindow() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* browser = qobject_cast<QTextBrowser*>(w)) return browser;
    }
    return nullptr;
  }
};

int main(int argc, char** argv) { return runWindowTest<FormTest>(argc, argv); }

#include "tubral_form_test.moc"
