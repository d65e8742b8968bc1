// Files held in memory for runs that must read in small pieces, see their
// input change while they read it, or fail to write at a chosen byte.
#ifndef TUBRAL_ROBUSTNESS_MEMORY_FILES_H_
#define TUBRAL_ROBUSTNESS_MEMORY_FILES_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "engine/file_access.h"

namespace tubral::robustness {

/// A FileAccess over strings. Every OpenInput reads `drawing` from its
/// start, handing out at most `read_piece` bytes per Read. Before each Read
/// `before_read` (when set) is called with the number of Reads so far and
/// may change the drawing: a file that grows or is cut while it is read.
/// The output goes to `written`; Write fails with "Disk full" once
/// `disk_capacity` bytes are in it, after storing what still fits, and
/// Close fails with the I/O error of the errno value `close_errno` when that
/// is not 0.
class MemoryFiles : public FileAccess {
 public:
  std::string drawing;
  size_t read_piece = std::numeric_limits<size_t>::max();
  std::function<void(int reads, std::string& drawing)> before_read;

  std::string written;
  size_t disk_capacity = std::numeric_limits<size_t>::max();
  int close_errno = 0;

  std::unique_ptr<InputFile> OpenInput(const std::string& path) override;
  std::unique_ptr<OutputFile> CreateOutput(const std::string& path,
                                           const InputFile& input) override;
};

}  // namespace tubral::robustness

#endif  // TUBRAL_ROBUSTNESS_MEMORY_FILES_H_
