// TUBRAL: takes the coordinates of a DXF drawing's elements into a
// fixed-width text file. Start-up: the application, its one window, the
// drawing named on the command line (as Windows' "Open with" names it), and
// the event loop.
#include <QApplication>
#include <QDir>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QTranslator>

#include <cstdio>

#include "common/standard_streams.h"
#include "engine/extraction.h"
#include "window/dialogs.h"
#include "window/file_names.h"
#include "window/help_viewer.h"
#include "window/toolkit_settings.h"
#include "window/tubral.h"

int main(int argc, char* argv[]) {
  tubral::OpenClosedStandardStreams();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("tubral"));
  QApplication::setApplicationDisplayName(QStringLiteral("TUBRAL"));
  QApplication::setDesktopFileName(QStringLiteral("tubral"));
  // Removed when the program ends, with whatever Qt's parts wrote into it.
  const QTemporaryDir toolkitSettings;
  if (toolkitSettings.isValid()) keepToolkitSettingsIn(toolkitSettings.path());
  // The title bar and the task bar take the 16-pixel icon, drawn for that
  // size; larger places the others.
  QIcon icon;
  for (const char* size : {"-16", "", "-48"}) {
    icon.addFile(QStringLiteral(":/tubral%1.png").arg(QLatin1String(size)));
  }
  QApplication::setWindowIcon(icon);
#ifdef Q_OS_WIN
  // The form's face, Liberation Sans, is rarely installed on Windows; Arial
  // has the same metrics, so the form keeps its measures.
  QFont::insertSubstitution(QStringLiteral("Liberation Sans"), QStringLiteral("Arial"));
#endif
  // The file dialogs' own buttons and questions in the user's language.
  QTranslator qtTexts;
  if (qtTexts.load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&qtTexts);
  }

  tubral::ExtractionState state;
  QtDialogs dialogs;
  TForm1 Form1(state, dialogs,
               locateHelpFile(QStringLiteral(TUBRAL_HELP_FILE), QApplication::applicationDirPath()));
  const QStringList names = QApplication::arguments().mid(1);
  const QString drawing = drawingFromArguments(names, QDir::currentPath());
  if (!drawing.isEmpty()) {
    Form1.openDrawing(drawing);
  } else if (!names.isEmpty()) {
    std::fprintf(stderr, "tubral: the command line names no single drawing: %s\n",
                 qPrintable(names.join(QStringLiteral(" "))));
  }
  Form1.show();
  return app.exec();
}
