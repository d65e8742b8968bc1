// The program's one window, Form1 of class TForm1: the choice of the DXF
// file and the output file, the kinds to extract, the decimal places, and
// START, which hands everything to the engine.
//
// The form itself (controls, texts, places, tab order) is tubral.ui; this
// class adds the handlers. It works on the program's single
// ExtractionState, of which it sets InFileName and OutFileName.
#ifndef TUBRAL_WINDOW_TUBRAL_H_
#define TUBRAL_WINDOW_TUBRAL_H_

#include <QWidget>

#include <memory>

#include "engine/extraction.h"
#include "window/dialogs.h"
#include "window/options_dialog.h"

namespace Ui {
class TForm1;
}
class HelpViewer;
class WindowReporter;

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  // `state` and `dialogs` must outlive the window. F1 shows `helpFile` at
  // help context 1.
  TForm1(tubral::ExtractionState& state, Dialogs& dialogs, const QString& helpFile,
         QWidget* parent = nullptr);
  ~TForm1() override;

  // The settings of a run as the check boxes and digit fields and the
  // further choices stand, with the locale's decimal mark.
  tubral::RunSettings runSettings() const;

 public slots:
  // The first activation: empties both status labels and the file choice
  // and sets up the file dialogs: their filters and the folder they first
  // open in. Runs once.
  void FormActivate();
  // DXF: choose the input file and propose the output file beside it.
  void eingabeClick();
  // TXT: choose the output file.
  void ausgabeClick();
  // START: one extraction run; an error that ends it is shown in the error
  // box, and the window stays as the error left it. During the run only
  // EXIT and closing the window work; they stop the run and end the program.
  // The result list has the focus during the run, START after it.
  void startClick();
  // EXIT: ends the program; during a run, once the run has stopped.
  void endeClick();
  // "Optionen ...": the dialog of the choices beyond the form's, which hold
  // until the program ends.
  void optionenClick();
  // The save dialog's pattern and extension for the chosen output format:
  // .TXT (with .TBR) for the fixed file, else .CSV or .GSI.
  void takeOutputFormat();
  // F1: the help window at help context 1.
  void showHelp();
  // Takes `name` as a dropped file is taken: as the DXF choice, with the
  // TXT proposed beside it. Before the first activation, which empties the
  // choice, it waits for it (a drawing named on the command line).
  void openDrawing(const QString& name);

 protected:
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // What DXF does before its dialog: a fresh result list, and no output
  // file until one is proposed or chosen.
  void prepareInputChoice();
  // What DXF does with the chosen name: takes it as the input file and
  // proposes the output file.
  void takeInputFile(const QString& name);
  void resetResultList();
  // Puts the window at its fixed place on its screen, or as near to it as
  // the screen allows the whole window to be seen.
  void placeAtStart();
  // Disables every control but EXIT and the result list for a run, or
  // enables them again.
  void setControlsForRun(bool running);

  std::unique_ptr<Ui::TForm1> m_ui;
  tubral::ExtractionState& m_state;
  Dialogs& m_dialogs;
  FileDialogSetup OpenDialog1;
  FileDialogSetup SaveDialog1;
  QString m_helpFile;
  std::unique_ptr<HelpViewer> m_help;
  ExtraOptions m_options;
  char m_decimalMark = '.';
  bool m_activated = false;
  QString m_drawingAtActivation;
  bool m_running = false;
  // The running run's reporter, through which EXIT and closing stop it.
  WindowReporter* m_reporter = nullptr;
  bool m_closeRequested = false;
  bool m_quitRequested = false;
};

#endif  // TUBRAL_WINDOW_TUBRAL_H_
