/*
 * Builds the "Weitere Einstellungen" dialog from an ExtraOptions value and reads it back. The
 * constructor sets each box, field and list from the options, and options() builds a fresh
 * ExtraOptions from the widgets as they stand. editExtraOptions runs the dialog modally and copies
 * that result into the caller's options only on OK. The format list's order must match
 * OutputFormat, because the list index is cast straight to and from the enum.
 */
#include "window/options_dialog.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <algorithm>

#include "engine/text/code_pages.h"
#include "ui_options_dialog.h"

QStringList outputFormatNames() {
  return {QStringLiteral("Festes Spaltenformat (TXT)"), QStringLiteral("CSV"),
          QStringLiteral("PENZD (Punkt, Rechts, Hoch, Höhe, Code)"),
          QStringLiteral("PNEZD (Punkt, Hoch, Rechts, Höhe, Code)"),
          QStringLiteral("Leica GSI-16")};
}

OptionsDialog::OptionsDialog(const ExtraOptions& options, QWidget* parent)
    : QDialog(parent), m_ui(new Ui::OptionsDialog) {
  m_ui->setupUi(this);
  // German whatever the system's language: the window is.
  m_ui->buttonBox->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
  m_ui->buttonBox->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
  m_ui->AttributesCheckBox->setChecked(options.attributes);
  m_ui->MtextCheckBox->setChecked(options.mtext);
  m_ui->ElevationCheckBox->setChecked(options.elevation);
  m_ui->FormatComboBox->addItems(outputFormatNames());
  m_ui->FormatComboBox->setCurrentIndex(static_cast<int>(options.format));
  m_ui->NumberTagEdit->setText(options.numberTag);
  // A point number of at most 15 digits, as the command line takes it.
  m_ui->NumberStartEdit->setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("[0-9]{1,15}")), m_ui->NumberStartEdit));
  m_ui->NumberStartEdit->setText(QString::number(options.numberStart));
  m_ui->CodeTagEdit->setText(options.codeTag);
  // "wie angegeben" (as the drawing declares), then every page by name.
  m_ui->EncodingComboBox->addItem(QStringLiteral("wie angegeben"), 0u);
  for (unsigned page : tubral::KnownCodePages()) {
    m_ui->EncodingComboBox->addItem(QString::fromStdString(tubral::NameOfCodePage(page)), page);
  }
  // findData gives -1 for a page the list lacks, and max turns that into row 0, so an unknown page
  // shows as "wie angegeben" and options() then returns 0.
  m_ui->EncodingComboBox->setCurrentIndex(
      std::max(0, m_ui->EncodingComboBox->findData(options.input_code_page)));
  m_ui->OutputUtf8CheckBox->setChecked(options.output_utf8);
  m_ui->BlockContentsCheckBox->setChecked(options.blockContents);
  m_ui->LayersEdit->setText(QString::fromStdString(options.layers));
  m_ui->ModelSpaceCheckBox->setChecked(options.modelSpaceOnly);
  connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  // Wide enough for the whole title too: the title bar's font is larger
  // than the dialog's, and the bar holds the window's buttons.
  const QString title = windowTitle() + QStringLiteral(" — ") + QGuiApplication::applicationDisplayName();
  // Half again the title's width in the dialog's font, plus 100 pixels for the bar's buttons: a
  // title 300 pixels wide asks for 550.
  const int titleRoom = fontMetrics().horizontalAdvance(title) * 3 / 2 + 100;
  setFixedSize(std::max(sizeHint().width(), titleRoom), sizeHint().height());
}

OptionsDialog::~OptionsDialog() = default;

ExtraOptions OptionsDialog::options() const {
  ExtraOptions options;
  options.attributes = m_ui->AttributesCheckBox->isChecked();
  options.mtext = m_ui->MtextCheckBox->isChecked();
  options.elevation = m_ui->ElevationCheckBox->isChecked();
  options.format = static_cast<tubral::OutputFormat>(m_ui->FormatComboBox->currentIndex());
  options.numberTag = m_ui->NumberTagEdit->text().trimmed();
  // The validator admits only digits, at most 15, which always fit in 64 bits; an empty field
  // fails the conversion and gives 1.
  bool number = false;
  const qulonglong start = m_ui->NumberStartEdit->text().toULongLong(&number);
  options.numberStart = number ? start : 1;
  options.codeTag = m_ui->CodeTagEdit->text().trimmed();
  options.input_code_page = m_ui->EncodingComboBox->currentData().toUInt();
  options.output_utf8 = m_ui->OutputUtf8CheckBox->isChecked();
  options.blockContents = m_ui->BlockContentsCheckBox->isChecked();
  options.layers = m_ui->LayersEdit->text().toStdString();
  options.modelSpaceOnly = m_ui->ModelSpaceCheckBox->isChecked();
  return options;
}

bool editExtraOptions(QWidget* parent, ExtraOptions& options) {
  OptionsDialog dialog(options, parent);
  // Any way of closing other than OK, the window's close button too, leaves `options` as it was.
  if (dialog.exec() != QDialog::Accepted) return false;
  options = dialog.options();
  return true;
}
