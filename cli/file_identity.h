// Which file a name or a standard stream is, judged by identity (device and
// file number), so that links and other spellings of a name are seen through.
#ifndef TUBRAL_CLI_FILE_IDENTITY_H_
#define TUBRAL_CLI_FILE_IDENTITY_H_

#include <optional>
#include <string>

#include "engine/files/file_identity.h"

namespace tubral::cli {

/// The file `path` names, following links; none when there is no such file.
std::optional<FileIdentity> IdentityOf(const std::string& path);

/// Whether `path` names the file that standard output or standard error
/// writes to. A character device (a terminal, /dev/null) never counts: two
/// writers there lose nothing.
bool IsStandardOutputOrError(const std::string& path);

}  // namespace tubral::cli

#endif  // TUBRAL_CLI_FILE_IDENTITY_H_
