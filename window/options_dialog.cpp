#include "window/options_dialog.h"

#include <QGuiApplication>
#include <QPushButton>

#include <algorithm>

#include "ui_options_dialog.h"

OptionsDialog::OptionsDialog(const ExtraOptions& options, QWidget* parent)
    : QDialog(parent), m_ui(new Ui::OptionsDialog) {
  m_ui->setupUi(this);
  // German whatever the system's language: the window is.
  m_ui->buttonBox->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
  m_ui->buttonBox->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
  m_ui->AttributesCheckBox->setChecked(options.attributes);
  m_ui->MtextCheckBox->setChecked(options.mtext);
  m_ui->ElevationCheckBox->setChecked(options.elevation);
  m_ui->BlockContentsCheckBox->setChecked(options.blockContents);
  m_ui->LayersEdit->setText(QString::fromStdString(options.layers));
  m_ui->ModelSpaceCheckBox->setChecked(options.modelSpaceOnly);
  connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  // Wide enough for the whole title too: the title bar's font is larger
  // than the dialog's, and the bar holds the window's buttons.
  const QString title = windowTitle() + QStringLiteral(" — ") + QGuiApplication::applicationDisplayName();
  const int titleRoom = fontMetrics().horizontalAdvance(title) * 3 / 2 + 100;
  setFixedSize(std::max(sizeHint().width(), titleRoom), sizeHint().height());
}

OptionsDialog::~OptionsDialog() = default;

ExtraOptions OptionsDialog::options() const {
  ExtraOptions options;
  options.attributes = m_ui->AttributesCheckBox->isChecked();
  options.mtext = m_ui->MtextCheckBox->isChecked();
  options.elevation = m_ui->ElevationCheckBox->isChecked();
  options.blockContents = m_ui->BlockContentsCheckBox->isChecked();
  options.layers = m_ui->LayersEdit->text().toStdString();
  options.modelSpaceOnly = m_ui->ModelSpaceCheckBox->isChecked();
  return options;
}

bool editExtraOptions(QWidget* parent, ExtraOptions& options) {
  OptionsDialog dialog(options, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  options = dialog.options();
  return true;
}
