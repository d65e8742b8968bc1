// The extension rule of the output proposal, on byte paths: the window
// proposes the drawing's name with ".TXT", and tubral-extract --each names
// its outputs the same way.
#ifndef TUBRAL_COMMON_FILE_NAMES_H_
#define TUBRAL_COMMON_FILE_NAMES_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace tubral {

/// The index of the "." that starts the extension of `name`, or npos when
/// it has none. The extension is the part from the last "." that follows the
/// last path separator ("/" here, "\" and the drive's ":" on Windows).
size_t ExtensionStart(std::string_view name);

/// `name` with its extension replaced by `extension` (which brings its own
/// "."), or with `extension` appended when it has none: /data.old/plan
/// becomes /data.old/plan.TXT.
std::string ChangeFileExt(std::string_view name, std::string_view extension);

/// The last part of `name`, after its last path separator.
std::string_view FileNamePart(std::string_view name);

/// `name` with the platform's own separators, as names are shown: on
/// Windows, where "/" separates as "\" does, every "/" becomes "\";
/// elsewhere `name` as it is.
std::string NativeSeparators(std::string_view name);

/// `name` in `folder`, with one native separator between them (none after
/// a folder that ends in a separator, or is empty).
std::string InFolder(std::string_view folder, std::string_view name);

}  // namespace tubral

#endif  // TUBRAL_COMMON_FILE_NAMES_H_
