#include "window/help_viewer.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QKeySequence>
#include <QShortcut>
#include <QUrl>

QString locateHelpFile(const QString& configured, const QString& programDir) {
  if (!QDir::isRelativePath(configured)) return configured;
  const QDir dir(programDir);
  const QString beside = QDir::cleanPath(dir.filePath(configured));
  const QString shared = QDir::cleanPath(dir.filePath(QStringLiteral("share/tubral/") + configured));
  if (!QFileInfo(beside).isFile() && QFileInfo(shared).isFile()) return shared;
  return beside;
}

HelpViewer::HelpViewer(const QString& helpFile, QWidget* parent)
    : QTextBrowser(parent), m_helpFile(helpFile) {
  // Ends with the application's display name, so Qt adds it no second time.
  setWindowTitle(QStringLiteral("Hilfe zu TUBRAL"));
  // The help is a side window: closing the main window ends the program
  // whether or not the help is open.
  setAttribute(Qt::WA_QuitOnClose, false);
  setOpenExternalLinks(true);
  // The column example lines up only in a fixed font; the rich text's own
  // choice for <pre> (Courier New) falls back to a proportional face where
  // that is missing. The system names its fixed font itself.
  document()->setDefaultStyleSheet(
      QStringLiteral("pre { font-family: \"%1\"; }")
          .arg(QFontDatabase::systemFont(QFontDatabase::FixedFont).family()));
  resize(640, 560);
  // Closed from the keyboard as other viewers are: Escape, Ctrl+W, and the
  // platform's own key for closing a window. One shortcut for all: two with
  // the same key would be ambiguous and neither would fire.
  QList<QKeySequence> keys = {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)};
  for (const QKeySequence& key : QKeySequence::keyBindings(QKeySequence::Close)) {
    if (!keys.contains(key)) keys << key;
  }
  auto* close = new QShortcut(this);
  close->setKeys(keys);
  connect(close, &QShortcut::activated, this, &QWidget::close);
}

void HelpViewer::showContext(int context) {
  const QFileInfo file(m_helpFile);
  if (file.isFile() && file.isReadable()) {
    QUrl url = QUrl::fromLocalFile(file.absoluteFilePath());
    url.setFragment(QStringLiteral("kontext-%1").arg(context));
    setSource(url);
  } else {
    setPlainText(QStringLiteral("Die Hilfedatei %1 wurde nicht gefunden.")
                     .arg(QDir::toNativeSeparators(m_helpFile)));
  }
  show();
  raise();
  activateWindow();
}
