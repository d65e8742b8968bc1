// The help window: the program's HTML help file, shown at a help context in
// a window of its own, which Escape and Ctrl+W close. A help file that is
// missing or unreadable is reported in that window.
#ifndef TUBRAL_WINDOW_HELP_VIEWER_H_
#define TUBRAL_WINDOW_HELP_VIEWER_H_

#include <QString>
#include <QTextBrowser>

// The help file the program opens. An absolute `configured` name is taken
// as it is (a Linux installation names its help under /usr/share). A
// relative one, as a Windows folder holds it, is looked for beside the
// program in `programDir`, then in its share/tubral/; when it is in
// neither, the name beside the program, which the help window reports as
// missing.
QString locateHelpFile(const QString& configured, const QString& programDir);

class HelpViewer : public QTextBrowser {
  Q_OBJECT

 public:
  explicit HelpViewer(const QString& helpFile, QWidget* parent = nullptr);

  // Shows the topic of `context`, the anchor "kontext-<context>" in the
  // help file, and raises the window.
  void showContext(int context);

  const QString& helpFile() const { return m_helpFile; }

 private:
  QString m_helpFile;
};

#endif  // TUBRAL_WINDOW_HELP_VIEWER_H_
