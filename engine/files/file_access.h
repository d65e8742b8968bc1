// The files of a run, behind a thin interface: the real one uses the
// operating system, tests substitute one that fails on purpose.
#ifndef TUBRAL_ENGINE_FILE_ACCESS_H_
#define TUBRAL_ENGINE_FILE_ACCESS_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace tubral {

/// A drawing opened for reading.
class InputFile {
 public:
  virtual ~InputFile() = default;
  /// Reads up to `size` bytes into `buffer`; returns how many, 0 at the end.
  /// Throws InOutError when reading fails.
  virtual size_t Read(char* buffer, size_t size) = 0;
  /// The file's size when it was opened, for progress reports.
  virtual uint64_t Size() const = 0;
  /// Whether another program has written the file since it was opened (its
  /// size or modification time differ), so that what was
  /// read may mix two versions. Throws InOutError when it cannot tell. A
  /// file that nobody can write while it is open keeps the default, false.
  virtual bool ChangedSinceOpened() const { return false; }
};

/// An output file created for writing.
class OutputFile {
 public:
  virtual ~OutputFile() = default;
  /// Writes all `size` bytes or throws InOutError.
  virtual void Write(const char* data, size_t size) = 0;
  /// Closes the file; throws InOutError when the system reports that the
  /// data did not get written. The destructor closes silently.
  virtual void Close() = 0;
};

class FileAccess {
 public:
  virtual ~FileAccess() = default;
  /// Opens a drawing for reading, shared with other readers only, without
  /// waiting for anything (a named pipe's writer). Throws InOutError (2 not
  /// found, 5 access denied or no regular file: a folder, a pipe, a device;
  /// 32 when a run is writing it, ...).
  virtual std::unique_ptr<InputFile> OpenInput(const std::string& path) = 0;
  /// Creates `path`, or empties it when it exists, and keeps it from other
  /// runs until it is closed.
  /// Throws InOutError 32, before anything is created or emptied, when
  /// `path` is the file opened as `input` (the same name, or a hard or
  /// symbolic link to it), and before anything is emptied when another run
  /// has it open as its input or output.
  /// REQUIRES: `input` was opened by this same FileAccess; a wrapper hands
  /// on the file its inner FileAccess opened.
  virtual std::unique_ptr<OutputFile> CreateOutput(const std::string& path,
                                                   const InputFile& input) = 0;
};

/// FileAccess with the operations of outputs that appear whole or not at
/// all: written under a temporary name beside the output and renamed over
/// it once complete. The batch reaches them through this seam, so that
/// tests can make each of them fail.
class BatchFileAccess : public FileAccess {
 public:
  /// Creates `path` for writing, hidden where the system marks files so,
  /// and keeps it from other runs as CreateOutput does. Returns null when a
  /// file or a link of that name exists (none is opened or followed);
  /// throws InOutError for other failures.
  virtual std::unique_ptr<OutputFile> CreateNewFile(const std::string& path) = 0;
  /// Renames the file `from` to `to`. With `replace`, a file or a link at
  /// `to` is replaced (the link itself, never what it points to); without
  /// it, returns false and leaves both names alone when `to` exists.
  /// Throws InOutError for other failures.
  virtual bool RenameFile(const std::string& from, const std::string& to, bool replace) = 0;
  /// Removes the file or link `path`; false when it cannot.
  virtual bool RemoveFile(const std::string& path) = 0;
  /// Removes the regular file `path`, left by process `writer`, when that
  /// process has ended and no run holds the file open; returns whether it
  /// did.
  virtual bool RemoveAbandoned(const std::string& path, uint64_t writer) = 0;
  /// This process's id.
  virtual uint64_t ThisProcessId() = 0;
};

/// The operating system's files.
BatchFileAccess& SystemFiles();

/// Whether the system would take `path` for a device rather than a file
/// ("nul.txt", "aux.dxf" on Windows; never elsewhere). SystemFiles refuses
/// such a name with InOutError 3.
bool IsDeviceName(const std::string& path);

}  // namespace tubral

#endif  // TUBRAL_ENGINE_FILE_ACCESS_H_
