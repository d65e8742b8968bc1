// TUBRAL: takes coordinates out of ASCII DXF drawings into a fixed-width
// text file. Start-up: the application, its one window, the event loop.
#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "common/standard_streams.h"
#include "engine/extraction.h"
#include "window/dialogs.h"
#include "window/tubral.h"

int main(int argc, char* argv[]) {
  tubral::OpenClosedStandardStreams();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("tubral"));
  QApplication::setApplicationDisplayName(QStringLiteral("TUBRAL"));
  QApplication::setDesktopFileName(QStringLiteral("tubral"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/tubral.png")));
  // The file dialogs' own buttons and questions in the user's language.
  QTranslator qtTexts;
  if (qtTexts.load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&qtTexts);
  }

  tubral::ExtractionState state;
  QtDialogs dialogs;
  TForm1 Form1(state, dialogs, QStringLiteral(TUBRAL_HELP_FILE));
  Form1.show();
  return app.exec();
}
