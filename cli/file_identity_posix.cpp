/*
 * Identities come from stat and fstat: the device, the inode number and whether the mode is a
 * character device. A name's identity is compared with those of descriptors 1 and 2.
 */
#include "cli/file_identity.h"

#include <sys/stat.h>
#include <unistd.h>

namespace tubral::cli {
namespace {

FileIdentity IdentityFrom(const struct stat& info) {
  return FileIdentity{static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino),
                      S_ISCHR(info.st_mode)};
}

std::optional<FileIdentity> IdentityOfDescriptor(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return std::nullopt;
  return IdentityFrom(info);
}

}  // namespace

std::optional<FileIdentity> IdentityOf(const std::string& path) {
  struct stat info {};
  // A name holding a NUL byte would be cut short by c_str, so it names no file here.
  if (path.find('\0') != std::string::npos || ::stat(path.c_str(), &info) != 0) return std::nullopt;
  return IdentityFrom(info);
}

bool IsStandardOutputOrError(const std::string& path) {
  const std::optional<FileIdentity> file = IdentityOf(path);
  if (!file || file->character_device) return false;
  return file == IdentityOfDescriptor(STDOUT_FILENO) || file == IdentityOfDescriptor(STDERR_FILENO);
}

}  // namespace tubral::cli
