// The drawings a DRAWING name stands for in batch mode: itself, or, for a
// folder, the *.dxf files in it.
#ifndef TUBRAL_CLI_DRAWING_FOLDERS_H_
#define TUBRAL_CLI_DRAWING_FOLDERS_H_

#include <functional>
#include <string>
#include <vector>

namespace tubral::cli {

/// One drawing found, or a folder that could not be read or an entry that
/// is no file to read (then `error` holds the message, without the name).
struct FoundDrawing {
  std::string name;  // the user's name, or the folder's with the path below it,
                     // with the platform's separators
  std::string error;
  bool skipped = false;  // an entry passed over, not a failure of its own
};

/// The drawings `name` stands for. A name that is not a folder (a file, or
/// nothing at all) stands for itself. A folder stands for its files whose
/// names end in ".dxf" in any case, sorted by name byte by byte; with
/// `recursive`, a subfolder's drawings come at the place of its name.
/// Hidden entries (".name") and links to folders are passed over; a *.dxf
/// entry that is not a regular file (a pipe, a socket, a dangling link) is
/// found as skipped. A folder without drawings yields an error for it.
/// Once `stopped()` is true (asked for each entry), the drawings found so
/// far are returned.
std::vector<FoundDrawing> FindDrawings(const std::string& name, bool recursive,
                                       const std::function<bool()>& stopped);

}  // namespace tubral::cli

#endif  // TUBRAL_CLI_DRAWING_FOLDERS_H_
