// POSIX files. The input is opened read-only and the output is created with
// the usual permissions (0666 less the umask).
//
// Runs keep out of each other's way with advisory locks on regular files,
// held while the file is open: a shared one on the input, an exclusive one
// on the output. A second run on the same output, or one that would write
// another run's input, is refused with the sharing violation; programs that
// take no locks are not kept out, so the input is also checked for changes
// at the end.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <signal.h>

#include <cerrno>
#include <climits>

#include "engine/errors.h"
#include "engine/files/file_access.h"

namespace tubral {
namespace {

[[noreturn]] void ThrowErrno() { throw IoErrorFromErrno(errno); }

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool SameTime(const struct timespec& a, const struct timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Takes a shared or an exclusive lock on a regular file, or throws
// InOutError 32 when another holds a lock that excludes it. Devices and
// pipes are not locked: two runs may well both write to /dev/null. Where
// flock is not supported (some network file systems), a lock of the open
// file description through fcntl takes its place; a file system with
// neither leaves the file unlocked rather than failing every run on it.
void Lock(int fd, const struct stat& info, bool exclusive) {
  if (!S_ISREG(info.st_mode)) return;
  int result;
  while ((result = ::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (result == 0) return;
  if (errno == EWOULDBLOCK) throw InOutError(32);
#ifdef F_OFD_SETLK
  struct flock whole {};
  whole.l_type = exclusive ? F_WRLCK : F_RDLCK;
  whole.l_whence = SEEK_SET;  // from the start, l_len 0: to any end
  while ((result = ::fcntl(fd, F_OFD_SETLK, &whole)) != 0 && errno == EINTR) {
  }
  if (result != 0 && (errno == EAGAIN || errno == EACCES)) throw InOutError(32);
#endif
}

class SystemInputFile : public InputFile {
 public:
  // Takes `fd` over and notes what it is; throws InOutError when fstat
  // fails (the file is closed then).
  explicit SystemInputFile(int fd) : fd_(fd) {
    if (::fstat(fd_, &info_) != 0) {
      int saved = errno;
      ::close(fd_);
      throw IoErrorFromErrno(saved);
    }
  }
  ~SystemInputFile() override { ::close(fd_); }

  size_t Read(char* buffer, size_t size) override {
    for (;;) {
      ssize_t n = ::read(fd_, buffer, size);
      if (n >= 0) return static_cast<size_t>(n);
      if (errno != EINTR) ThrowErrno();
    }
  }
  uint64_t Size() const override { return static_cast<uint64_t>(info_.st_size); }
  // Only a regular file has a size and times that tell; a pipe or a device
  // is read as it comes. The status-change time is not looked at: it moves
  // with a chmod, a chown or a new link too, none of which changes a byte.
  bool ChangedSinceOpened() const override {
    if (!S_ISREG(info_.st_mode)) return false;
    struct stat now {};
    if (::fstat(fd_, &now) != 0) ThrowErrno();
    return now.st_size != info_.st_size || !SameTime(now.st_mtim, info_.st_mtim);
  }
  const struct stat& Info() const { return info_; }

 private:
  int fd_;
  struct stat info_ {};
};

class SystemOutputFile : public OutputFile {
 public:
  explicit SystemOutputFile(int fd) : fd_(fd) {}
  ~SystemOutputFile() override {
    if (fd_ >= 0) ::close(fd_);
  }

  void Write(const char* data, size_t size) override {
    while (size > 0) {
      ssize_t n = ::write(fd_, data, size);
      if (n < 0) {
        if (errno == EINTR) continue;
        ThrowErrno();
      }
      data += n;
      size -= static_cast<size_t>(n);
    }
  }

  void Close() override {
    int fd = fd_;
    fd_ = -1;
    if (fd >= 0 && ::close(fd) != 0 && errno != EINTR) ThrowErrno();
  }

 private:
  int fd_;
};

class SystemFileAccess : public BatchFileAccess {
 public:
  std::unique_ptr<InputFile> OpenInput(const std::string& path) override {
    if (path.find('\0') != std::string::npos) throw InOutError(3);
    // Opened without waiting: a named pipe would hold the run in open()
    // until some program opened it for writing. Only a regular file is a
    // drawing; a pipe, a device (/dev/zero reads one endless line) or a
    // folder is refused as it is found at this moment, whatever it was
    // when the run was planned.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) ThrowErrno();
    auto file = std::make_unique<SystemInputFile>(fd);
    if (!S_ISREG(file->Info().st_mode)) throw InOutError(5);
    int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) ThrowErrno();
    Lock(fd, file->Info(), false);
    return file;
  }

  std::unique_ptr<OutputFile> CreateOutput(const std::string& path,
                                           const InputFile& input) override {
    if (path.find('\0') != std::string::npos) throw InOutError(3);
    const auto& in = static_cast<const SystemInputFile&>(input).Info();
    // Refuse the input before opening: opening it for writing could fail
    // with a different error when the drawing is read-only.
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0 && SameFile(existing, in)) throw InOutError(32);
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) ThrowErrno();
    auto file = std::make_unique<SystemOutputFile>(fd);
    // Check again on the open file (the name may have changed in between),
    // and only then empty it.
    struct stat opened {};
    if (::fstat(fd, &opened) != 0) ThrowErrno();
    if (SameFile(opened, in)) throw InOutError(32);
    Lock(fd, opened, true);
    // An existing file is emptied, so no stale bytes stay behind a shorter
    // output or a failed run. One already empty is left alone: on ext4 a
    // truncation makes close() write the whole new file back.
    if (S_ISREG(opened.st_mode) && opened.st_size > 0 && ::ftruncate(fd, 0) != 0) ThrowErrno();
    return file;
  }
  std::unique_ptr<OutputFile> CreateNewFile(const std::string& path) override;
  bool RenameFile(const std::string& from, const std::string& to, bool replace) override;
  bool RemoveFile(const std::string& path) override;
  bool RemoveAbandoned(const std::string& path, uint64_t writer) override;
  uint64_t ThisProcessId() override;
};

}  // namespace

BatchFileAccess& SystemFiles() {
  static SystemFileAccess files;
  return files;
}

bool IsDeviceName(const std::string&) { return false; }

std::unique_ptr<OutputFile> SystemFileAccess::CreateNewFile(const std::string& path) {
  if (path.find('\0') != std::string::npos) throw InOutError(3);
  // O_EXCL fails on any name that exists, a link included, and follows none.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    if (errno == EEXIST) return nullptr;
    ThrowErrno();
  }
  auto file = std::make_unique<SystemOutputFile>(fd);
  struct stat opened {};
  if (::fstat(fd, &opened) != 0) ThrowErrno();
  Lock(fd, opened, true);
  return file;
}

bool SystemFileAccess::RenameFile(const std::string& from, const std::string& to, bool replace) {
  if (from.find('\0') != std::string::npos || to.find('\0') != std::string::npos)
    throw InOutError(3);
  if (replace) {
    if (::rename(from.c_str(), to.c_str()) != 0) ThrowErrno();
    return true;
  }
  // A hard link is made only where no name is: nothing is replaced even when
  // another program creates `to` at this moment.
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return true;
  }
  if (errno == EEXIST) return false;
  if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK) ThrowErrno();
  // A file system without hard links: look, then rename.
  struct stat existing {};
  if (::lstat(to.c_str(), &existing) == 0) return false;
  if (::rename(from.c_str(), to.c_str()) != 0) ThrowErrno();
  return true;
}

bool SystemFileAccess::RemoveFile(const std::string& path) {
  return path.find('\0') == std::string::npos && ::unlink(path.c_str()) == 0;
}

bool SystemFileAccess::RemoveAbandoned(const std::string& path, uint64_t writer) {
  if (path.find('\0') != std::string::npos) return false;
  // A process id of 0 or beyond pid_t would make kill() mean another thing.
  if (writer == 0 || writer > static_cast<uint64_t>(INT_MAX)) return false;
  if (writer != ThisProcessId() &&
      (::kill(static_cast<pid_t>(writer), 0) == 0 || errno == EPERM)) {
    return false;  // it still runs (or its id went to another process)
  }
  int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat opened {}, named {};
  bool removed = false;
  try {
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode)) {
      Lock(fd, opened, true);  // a run on another machine may still hold it
      removed = ::lstat(path.c_str(), &named) == 0 && SameFile(opened, named) &&
                ::unlink(path.c_str()) == 0;
    }
  } catch (const InOutError&) {
  }
  ::close(fd);
  return removed;
}

uint64_t SystemFileAccess::ThisProcessId() { return static_cast<uint64_t>(::getpid()); }

}  // namespace tubral
