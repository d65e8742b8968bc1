// The dialogs of the window behind one interface, so that tests can answer
// them without a dialog ever waiting for a user.
#ifndef TUBRAL_WINDOW_DIALOGS_H_
#define TUBRAL_WINDOW_DIALOGS_H_

#include <QFileDialog>
#include <QString>

class QWidget;

// What a file dialog keeps between its uses.
struct FileDialogSetup {
  // Pairs of display text and pattern separated by "|" (file_filter.h).
  QString filter;
  // The filter entry shown, counted from 1.
  int filterIndex = 1;
  // Without the ".". Added to a typed name that has no extension.
  QString defaultExtension;
  // The name the dialog opens with; the chosen name after a confirm.
  QString fileName;
  // The folder the dialog opens in while fileName is empty.
  QString folder;
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // Lets the user pick a file to read; a typed name of a file that does not
  // exist is accepted. Returns false when cancelled, leaving `setup` as it
  // was; on confirm, sets setup.fileName to the full path and
  // setup.filterIndex to the entry in use.
  virtual bool executeOpen(QWidget* parent, FileDialogSetup& setup) = 0;

  // The same for a file to write: a name without extension gets the default
  // extension, and an existing file is taken only after the user agreed.
  virtual bool executeSave(QWidget* parent, FileDialogSetup& setup) = 0;

  // The error box: a stop icon, the caption "TUBRAL", `text` as plain text
  // and one OK button. Returns when the user has closed it.
  virtual void showError(QWidget* parent, const QString& text) = 0;
};

// The real dialogs: the system's own file dialogs (Windows' own; on Linux
// the desktop's, which Qt's file dialog asks its platform theme for) and a
// QMessageBox. Where the tests run, without a display (Qt's offscreen
// platform), Qt's widget dialog stands in for them.
class QtDialogs : public Dialogs {
 public:
  bool executeOpen(QWidget* parent, FileDialogSetup& setup) override;
  bool executeSave(QWidget* parent, FileDialogSetup& setup) override;
  void showError(QWidget* parent, const QString& text) override;
};

// Sets `dialog` up as executeOpen (AcceptOpen) or executeSave (AcceptSave)
// shows it; `widgetDialog` chooses Qt's widget dialog over the desktop's.
// Qt's dialogs add the default extension before they ask about an existing
// file.
void configureFileDialog(QFileDialog& dialog, const FileDialogSetup& setup,
                         QFileDialog::AcceptMode mode, bool widgetDialog = true);

// A name typed into the open dialog: with the default extension when it has
// none and no file of that name exists, as the system's own open dialogs
// treat it; otherwise unchanged.
QString openedFileName(const QString& name, const QString& defaultExtension);

#endif  // TUBRAL_WINDOW_DIALOGS_H_
