// File names as the window handles them: the extension rule of the output
// proposal, the conversion into the engine's byte paths, and the form in
// which a name is shown.
#ifndef TUBRAL_WINDOW_FILE_NAMES_H_
#define TUBRAL_WINDOW_FILE_NAMES_H_

#include <QString>
#include <QStringList>

#include <string>

// The index of the "." that starts the extension of `name`, or -1 when it
// has none. The extension is the part from the last "." that follows the
// last path separator ("/" here, "\" and the drive's ":" on Windows).
qsizetype extensionStart(const QString& name);

// `name` with its extension replaced by `extension` (which brings its own
// "."), or with `extension` appended when it has none: /data.old/plan
// becomes /data.old/plan.TXT.
QString changeFileExt(const QString& name, const QString& extension);

// The path as the engine's files open it: UTF-8 on Windows (which the
// engine opens as UTF-16), the local 8-bit encoding elsewhere.
std::string enginePath(const QString& name);

// `name` as the user reads it, with the platform's separators
// (C:\Pläne\Lageplan.dxf on Windows).
QString shownFileName(const QString& name);

// The drawing named on the program's command line (`arguments` after the
// program's own name, Qt's options removed), made absolute against
// `currentDir`; empty when none is named, when more than one is, or when
// the name is a folder.
QString drawingFromArguments(const QStringList& arguments, const QString& currentDir);

// The folder the first file dialog opens in: the working folder, unless it
// is the program's own folder or lies in it (where Explorer starts a program
// that is opened from its folder), or is unknown; then `documents`.
QString firstDialogFolder(const QString& currentDir, const QString& programDir,
                          const QString& documents);

#endif  // TUBRAL_WINDOW_FILE_NAMES_H_
