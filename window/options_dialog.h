// "Weitere Einstellungen": the choices beyond the form's, each off until
// the user ticks it, and the output's layout with its point numbers and
// codes. The window keeps them until the program ends; nothing is stored.
#ifndef TUBRAL_WINDOW_OPTIONS_DIALOG_H_
#define TUBRAL_WINDOW_OPTIONS_DIALOG_H_

#include <QDialog>

#include <QString>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/write/output_format.h"

namespace Ui {
class OptionsDialog;
}

struct ExtraOptions {
  bool attributes = false;  // block attributes after the block name
  bool mtext = false;       // MTEXT read as texts
  bool elevation = false;   // a polyline's elevation (group 38) as its height
  tubral::OutputFormat format = tubral::OutputFormat::kFixed;  // "Ausgabeformat"
  QString numberTag;         // "Punktnummer aus Attribut"; empty: numbered
  uint64_t numberStart = 1;  // "Erste Punktnummer"
  QString codeTag;           // "Code aus Attribut"; empty: the layer
  // The code page the drawings' texts are read in; 0: as each declares.
  unsigned input_code_page = 0;
  bool output_utf8 = false;  // texts written as UTF-8
  bool blockContents = false;   // what block inserts place, at world coordinates
  std::string layers;           // layer patterns in UTF-8, empty for all
  bool modelSpaceOnly = false;  // model space only
};

// The choices of "Ausgabeformat", in the order of OutputFormat.
QStringList outputFormatNames();

class OptionsDialog : public QDialog {
  Q_OBJECT

 public:
  // Shows `options` ticked as they stand.
  explicit OptionsDialog(const ExtraOptions& options, QWidget* parent = nullptr);
  ~OptionsDialog() override;

  // The choices as the boxes stand.
  ExtraOptions options() const;

 private:
  std::unique_ptr<Ui::OptionsDialog> m_ui;
};

// Shows the dialog over `parent` and, when the user confirms with OK, takes
// its choices into `options`. Returns whether the user confirmed.
bool editExtraOptions(QWidget* parent, ExtraOptions& options);

#endif  // TUBRAL_WINDOW_OPTIONS_DIALOG_H_
