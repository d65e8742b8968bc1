// Files held in memory, for runs that must read in small pieces, see their
// input change while they read it, or fail to read or write on purpose.
#ifndef TUBRAL_ENGINE_TESTING_MEMORY_FILES_H_
#define TUBRAL_ENGINE_TESTING_MEMORY_FILES_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "engine/files/file_access.h"

namespace tubral::testing {

/// A FileAccess over strings. Every OpenInput reads `drawing` from its
/// start, handing out at most `piece` bytes per Read; before each Read
/// `before_read` (when set) is called with the number of Reads so far and
/// may change the drawing: a file that grows or is cut while it is read.
/// Reading fails with `read_error` once `fail_read_after` bytes have been
/// handed out.
/// The output collects in `written` what reached the "disk". A Write fails
/// with `write_error` when `fail_write` is set, or once `disk_capacity`
/// bytes are in `written`, after storing what still fits. Close fails with
/// `write_error` when `fail_close` is set, and with the I/O error of the
/// errno value `close_errno` when that is not 0.
///
/// The batch's operations work on `names`, the files that exist: a new
/// file is the output, created as CreateOutput creates it, or null when its
/// name exists; a rename moves a name. CreateNewFile and RenameFile fail
/// with `create_error` and `rename_error` when those are not 0. The files
/// of process `process_id` are never abandoned.
class MemoryFiles : public BatchFileAccess {
 public:
  MemoryFiles() = default;
  explicit MemoryFiles(std::string drawing) : drawing(std::move(drawing)) {}

  std::unique_ptr<InputFile> OpenInput(const std::string& path) override;
  std::unique_ptr<OutputFile> CreateOutput(const std::string& path,
                                           const InputFile& input) override;
  std::unique_ptr<OutputFile> CreateNewFile(const std::string& path) override;
  bool RenameFile(const std::string& from, const std::string& to, bool replace) override;
  bool RemoveFile(const std::string& path) override;
  bool RemoveAbandoned(const std::string& path, uint64_t writer) override;
  uint64_t ThisProcessId() override { return process_id; }

  std::string drawing;
  size_t piece = std::numeric_limits<size_t>::max();
  std::function<void(int reads, std::string& drawing)> before_read;
  uint64_t fail_read_after = std::numeric_limits<uint64_t>::max();
  int read_error = 5;

  bool fail_write = false;
  size_t disk_capacity = std::numeric_limits<size_t>::max();
  bool fail_close = false;
  int write_error = 101;
  int close_errno = 0;

  std::string written;
  bool output_created = false;
  bool output_closed = false;

  std::set<std::string> names;
  int create_error = 0;
  int rename_error = 0;
  uint64_t process_id = 1;
};

/// The drawing of `files` opened for reading, as OpenInput opens it; for
/// tests of the parts that read.
class MemoryInput : public InputFile {
 public:
  explicit MemoryInput(MemoryFiles& files) : files_(files), size_(files.drawing.size()) {}
  /// Reads like a file offset: a drawing cut below the position reads as ended.
  size_t Read(char* buffer, size_t size) override;
  uint64_t Size() const override { return size_; }

 private:
  MemoryFiles& files_;
  uint64_t size_;
  uint64_t position_ = 0;
  int reads_ = 0;
};

/// The output of `files`, as CreateOutput creates it (except that it does
/// not empty `written`); for tests of the parts that write.
class MemoryOutput : public OutputFile {
 public:
  explicit MemoryOutput(MemoryFiles& files) : files_(files) {}
  void Write(const char* data, size_t size) override;
  void Close() override;

 private:
  MemoryFiles& files_;
};

}  // namespace tubral::testing

#endif  // TUBRAL_ENGINE_TESTING_MEMORY_FILES_H_
