#include "window/tubral.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLocale>
#include <QMimeData>
#include <QScreen>
#include <QShortcut>
#include <QStandardPaths>

#include <new>
#include <utility>

#include "engine/entity_kinds.h"
#include "engine/errors.h"
#include "ui_tubral.h"
#include "window/locale_decimal_mark.h"
#include "window/error_box_text.h"
#include "window/file_names.h"
#include "window/help_viewer.h"
#include "window/placement.h"
#include "window/result_list.h"
#include "window/status_label.h"
#include "window/window_reporter.h"

using tubral::StatusHighlight;

namespace {

// The one local file a drag carries, or an empty name. As in DXF's dialog,
// only a name ending in ".dxf" in any case is a drawing; a folder is none.
QString droppedFile(const QMimeData* data) {
  if (data == nullptr || data->urls().size() != 1) return {};
  const QUrl url = data->urls().first();
  if (!url.isLocalFile()) return {};
  const QString name = url.toLocalFile();
  if (!name.endsWith(QStringLiteral(".dxf"), Qt::CaseInsensitive) || QFileInfo(name).isDir()) {
    return {};
  }
  return name;
}

}  // namespace

TForm1::TForm1(tubral::ExtractionState& state, Dialogs& dialogs, const QString& helpFile,
               QWidget* parent)
    : QWidget(parent), m_ui(new Ui::TForm1), m_state(state), m_dialogs(dialogs),
      m_helpFile(helpFile) {
  m_ui->setupUi(this);
  placeAtStart();
  // The status labels start with two blanks, which the first activation
  // empties; uic drops a text of blanks only, so it is set here.
  m_ui->Label3->setText(QStringLiteral("  "));
  m_ui->Label4->setText(QStringLiteral("  "));
  resetResultList();
  m_ui->UpDown1->setAssociate(m_ui->Edit1);
  m_ui->UpDown2->setAssociate(m_ui->Edit2);
  // The places in the form were measured for a narrower face; a label keeps
  // its left and top and takes the width its text needs.
  for (QLabel* label : m_ui->clientArea->findChildren<QLabel*>()) growToText(*label);
  setStatusHighlight(*m_ui->Label3, StatusHighlight::kNormal);
  setStatusHighlight(*m_ui->Label4, StatusHighlight::kNormal);

  // The dialogs as they are until the first activation sets them up.
  OpenDialog1 = {QStringLiteral("*.DXF|*.DXF"), 1, QStringLiteral("DXF"), {}, {}};
  SaveDialog1 = {QStringLiteral("*.TXT|*.TXT|*.TBR|*.TBR|All Files|*.*"), 1,
                 QStringLiteral("TXT"), {}, {}};
  m_decimalMark = decimalMarkOf(QLocale::system());

  connect(m_ui->eingabe, &QPushButton::clicked, this, &TForm1::eingabeClick);
  connect(m_ui->ausgabe, &QPushButton::clicked, this, &TForm1::ausgabeClick);
  connect(m_ui->start, &QPushButton::clicked, this, &TForm1::startClick);
  connect(m_ui->ende, &QPushButton::clicked, this, &TForm1::endeClick);
  connect(m_ui->optionen, &QPushButton::clicked, this, &TForm1::optionenClick);
  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(help, &QShortcut::activated, this, &TForm1::showHelp);

  m_ui->start->setFocus();
}

TForm1::~TForm1() = default;

void TForm1::placeAtStart() {
  // The frame is not known before the window is shown; the frame the form
  // was laid out with (640 x 402 outside) stands for it.
  const QSize outer = size() + QSize(8, 27);
  const QScreen* screen = this->screen();
  const QRect wanted(screen->geometry().topLeft() + QPoint(286, 105), outer);
  move(placeOnScreen(wanted, screen->availableGeometry()));
}

tubral::RunSettings TForm1::runSettings() const {
  tubral::RunSettings settings;
  // The check boxes in the order of the kinds (there is no CheckBox3).
  const QCheckBox* const boxes[tubral::kElementKindCount] = {
      m_ui->CheckBox1, m_ui->CheckBox2, m_ui->CheckBox4, m_ui->CheckBox5,
      m_ui->CheckBox6, m_ui->CheckBox7, m_ui->CheckBox8, m_ui->CheckBox9};
  for (const tubral::ElementKindInfo& kind : tubral::kElementKinds) {
    settings.*kind.flag = boxes[static_cast<size_t>(kind.kind)]->isChecked();
  }
  settings.DigitsXY = uint8_t(m_ui->Edit1->text().toInt());
  settings.DigitsZ = uint8_t(m_ui->Edit2->text().toInt());
  settings.DecimalMark = m_decimalMark;
  settings.attributes = m_options.attributes;
  settings.mtext = m_options.mtext;
  settings.input_code_page = m_options.input_code_page;
  settings.output_utf8 = m_options.output_utf8;
  settings.elevation = m_options.elevation;
  settings.format = m_options.format;
  // Tags are ASCII in practice; the engine compares Windows-1252 bytes.
  settings.point_file.number_tag = m_options.numberTag.toLatin1().toStdString();
  settings.point_file.number_start = m_options.numberStart;
  settings.point_file.code_tag = m_options.codeTag.toLatin1().toStdString();
  settings.block_contents = m_options.blockContents;
  settings.layers = m_options.layers;
  settings.space = m_options.modelSpaceOnly ? tubral::DrawingSpace::kModel : tubral::DrawingSpace::kAll;
  return settings;
}

void TForm1::FormActivate() {
  setStatusText(*m_ui->Label4, {});
  setStatusText(*m_ui->Label3, {});
  OpenDialog1.filter = QStringLiteral("*.DXF|*.DXF|All files|*.*");
  OpenDialog1.filterIndex = 1;
  SaveDialog1.filter = QStringLiteral("*.TXT|*.TXT|*.TBR|*.TBR|All files|*.*");
  SaveDialog1.defaultExtension = QStringLiteral("TXT");
  takeOutputFormat();
  // Both dialogs open in the same folder until a file is chosen.
  OpenDialog1.folder = SaveDialog1.folder = firstDialogFolder(
      QDir::currentPath(), QCoreApplication::applicationDirPath(),
      QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
  m_state.OutFileName.clear();
  m_state.InFileName.clear();
}

void TForm1::eingabeClick() {
  prepareInputChoice();
  if (!m_dialogs.executeOpen(this, OpenDialog1)) return;
  takeInputFile(OpenDialog1.fileName);
}

void TForm1::prepareInputChoice() {
  resetResultList();
  setStatusHighlight(*m_ui->Label3, StatusHighlight::kNormal);
  // Also when the dialog is cancelled; Label4 keeps its background.
  m_state.OutFileName.clear();
  setStatusText(*m_ui->Label4, {});
}

void TForm1::takeInputFile(const QString& name) {
  resetResultList();
  m_state.InFileName = enginePath(name);
  setStatusText(*m_ui->Label3, shownFileName(name));
  SaveDialog1.fileName = changeFileExt(name, u'.' + SaveDialog1.defaultExtension);
  if (m_state.InFileName.empty()) return;
  // An existing file is not taken unasked: TXT's dialog asks first.
  if (!QFileInfo::exists(SaveDialog1.fileName)) {
    m_state.OutFileName = enginePath(SaveDialog1.fileName);
    setStatusText(*m_ui->Label4, shownFileName(SaveDialog1.fileName));
  }
}

void TForm1::ausgabeClick() {
  setStatusHighlight(*m_ui->Label4, StatusHighlight::kNormal);
  if (!m_dialogs.executeSave(this, SaveDialog1)) return;
  m_state.OutFileName = enginePath(SaveDialog1.fileName);
  setStatusText(*m_ui->Label4, shownFileName(SaveDialog1.fileName));
}

void TForm1::startClick() {
  const tubral::RunSettings settings = runSettings();
  m_running = true;
  // Disabling START would move the focus on to EXIT, which works during a
  // run: a second Enter would end the program. The result list takes it.
  m_ui->Memo1->setFocus();
  setControlsForRun(true);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  WindowReporter reporter(*m_ui->Memo1, *m_ui->Label3, *m_ui->Label4, *m_ui->ProgressBar1);
  m_reporter = &reporter;
  bool failed = false, stopped = false;
  QString error;
  try {
    tubral::ExtractionRun(m_state, settings, reporter);
  } catch (const RunStopped&) {
    stopped = true;
  } catch (const std::exception& e) {
    failed = true;
    error = errorBoxText(e);
  }
  // A stopped run ends the program: its result list is not shown.
  try {
    if (!stopped) reporter.finish();
  } catch (const std::bad_alloc&) {
    failed = true;
    error = errorBoxText(tubral::OutOfMemoryError());
  }
  // Clicks that came after the last progress report are dropped while the
  // controls are still disabled; EXIT and closing still count.
  QCoreApplication::processEvents();
  m_reporter = nullptr;
  QApplication::restoreOverrideCursor();
  setControlsForRun(false);
  m_ui->start->setFocus();
  m_running = false;
  if (m_closeRequested) {
    close();
  } else if (m_quitRequested) {
    QCoreApplication::quit();
  } else if (failed) {
    m_dialogs.showError(this, error);
  }
}

void TForm1::setControlsForRun(bool running) {
  // The result list stays enabled: it holds the focus during the run, and
  // what it shows is replaced when the run ends.
  QWidget* controls[] = {m_ui->GroupBox1, m_ui->eingabe, m_ui->ausgabe, m_ui->GroupBox2,
                         m_ui->optionen, m_ui->start};
  for (QWidget* control : controls) control->setEnabled(!running);
}

void TForm1::endeClick() {
  if (m_reporter != nullptr) {
    m_quitRequested = true;
    m_reporter->requestStop();
    return;
  }
  QCoreApplication::quit();
}

void TForm1::optionenClick() {
  const tubral::OutputFormat before = m_options.format;
  if (!editExtraOptions(this, m_options) || m_options.format == before) return;
  takeOutputFormat();
  // The proposal follows the format, as if the drawing were chosen anew.
  if (!m_state.InFileName.empty() && !OpenDialog1.fileName.isEmpty()) {
    m_state.OutFileName.clear();
    setStatusText(*m_ui->Label4, {});
    takeInputFile(OpenDialog1.fileName);
  }
}

void TForm1::takeOutputFormat() {
  if (m_options.format == tubral::OutputFormat::kFixed) {
    SaveDialog1.filter = QStringLiteral("*.TXT|*.TXT|*.TBR|*.TBR|All files|*.*");
    SaveDialog1.defaultExtension = QStringLiteral("TXT");
    return;
  }
  // ".CSV" or ".GSI": the dialog's pattern and its extension without the dot.
  const QString extension = QString::fromLatin1(tubral::ExtensionOf(m_options.format).substr(1));
  SaveDialog1.filter = QStringLiteral("*.%1|*.%1|All files|*.*").arg(extension);
  SaveDialog1.filterIndex = 1;
  SaveDialog1.defaultExtension = extension;
}

void TForm1::showHelp() {
  if (!m_help) m_help = std::make_unique<HelpViewer>(m_helpFile);
  m_help->showContext(1);
}

void TForm1::resetResultList() {
  ResultLines lines;
  lines.append("Ergebnis :");
  m_ui->Memo1->setLines(std::move(lines));
}

bool TForm1::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate && !m_activated) {
    m_activated = true;
    FormActivate();
    if (!m_drawingAtActivation.isEmpty()) openDrawing(std::exchange(m_drawingAtActivation, {}));
  }
  return QWidget::event(event);
}

void TForm1::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) m_decimalMark = decimalMarkOf(QLocale::system());
  QWidget::changeEvent(event);
}

void TForm1::closeEvent(QCloseEvent* event) {
  // A run keeps the window's thread until it ends: it is told to stop, and
  // the window closes once it has.
  if (m_running) {
    m_closeRequested = true;
    if (m_reporter != nullptr) m_reporter->requestStop();
    event->ignore();
    return;
  }
  if (m_help) m_help->close();
  event->accept();
  QCoreApplication::quit();
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
  if (!m_running && !droppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
  const QString name = droppedFile(event->mimeData());
  if (m_running || name.isEmpty()) return;
  event->acceptProposedAction();
  openDrawing(name);
}

void TForm1::openDrawing(const QString& name) {
  if (!m_activated) {
    m_drawingAtActivation = name;
    return;
  }
  // As if the name had been chosen in the DXF dialog.
  prepareInputChoice();
  OpenDialog1.fileName = name;
  takeInputFile(name);
}
