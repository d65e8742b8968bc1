// File names as the window handles them: the extension rule of the output
// proposal, and the conversion into the engine's byte paths.
#ifndef TUBRAL_WINDOW_FILE_NAMES_H_
#define TUBRAL_WINDOW_FILE_NAMES_H_

#include <QString>

#include <string>

// The index of the "." that starts the extension of `name`, or -1 when it
// has none. The extension is the part from the last "." that follows the
// last path separator ("/" here, "\" and the drive's ":" on Windows).
qsizetype extensionStart(const QString& name);

// `name` with its extension replaced by `extension` (which brings its own
// "."), or with `extension` appended when it has none: /data.old/plan
// becomes /data.old/plan.TXT.
QString changeFileExt(const QString& name, const QString& extension);

// The path in the local 8-bit encoding that the engine opens.
std::string enginePath(const QString& name);

#endif  // TUBRAL_WINDOW_FILE_NAMES_H_
