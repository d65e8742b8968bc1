#include "window/help_viewer.h"

#include <QFileInfo>
#include <QUrl>

HelpViewer::HelpViewer(const QString& helpFile, QWidget* parent)
    : QTextBrowser(parent), m_helpFile(helpFile) {
  // Ends with the application's display name, so Qt adds it no second time.
  setWindowTitle(QStringLiteral("Hilfe zu TUBRAL"));
  // The help is a side window: closing the main window ends the program
  // whether or not the help is open.
  setAttribute(Qt::WA_QuitOnClose, false);
  setOpenExternalLinks(true);
  resize(640, 560);
}

void HelpViewer::showContext(int context) {
  const QFileInfo file(m_helpFile);
  if (file.isFile() && file.isReadable()) {
    QUrl url = QUrl::fromLocalFile(file.absoluteFilePath());
    url.setFragment(QStringLiteral("kontext-%1").arg(context));
    setSource(url);
  } else {
    setPlainText(QStringLiteral("Die Hilfedatei %1 wurde nicht gefunden.").arg(m_helpFile));
  }
  show();
  raise();
  activateWindow();
}
