// "Weitere Einstellungen": the choices beyond the form's, each off until
// the user ticks it. The window keeps them until the program ends; nothing
// is stored.
#ifndef TUBRAL_WINDOW_OPTIONS_DIALOG_H_
#define TUBRAL_WINDOW_OPTIONS_DIALOG_H_

#include <QDialog>

#include <memory>
#include <string>

namespace Ui {
class OptionsDialog;
}

struct ExtraOptions {
  bool attributes = false;  // block attributes after the block name
  bool mtext = false;       // MTEXT read as texts
  bool elevation = false;   // a polyline's elevation (group 38) as its height
  bool blockContents = false;   // what block inserts place, at world coordinates
  std::string layers;           // layer patterns in UTF-8, empty for all
  bool modelSpaceOnly = false;  // model space only
};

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
