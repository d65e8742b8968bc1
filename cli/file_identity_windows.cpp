// File identities on Windows: volume serial number and file index.
#include <windows.h>

#include "cli/file_identity.h"
#include "engine/errors.h"
#include "engine/files/file_access.h"
#include "engine/files/utf16_names.h"

namespace tubral::cli {
namespace {

std::optional<FileIdentity> IdentityOfHandle(HANDLE handle) {
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return std::nullopt;
  if (GetFileType(handle) == FILE_TYPE_CHAR) return FileIdentity{0, 0, true};
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(handle, &info)) return std::nullopt;
  return FileIdentity{info.dwVolumeSerialNumber,
                      (uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow, false};
}

}  // namespace

std::optional<FileIdentity> IdentityOf(const std::string& path) {
  // Opening a device's name would open the device.
  if (IsDeviceName(path)) return std::nullopt;
  std::wstring name;
  try {
    name = Utf16Of(path);
  } catch (const InOutError&) {
    return std::nullopt;  // no file has such a name
  }
  if (name.empty()) return std::nullopt;
  // No access asked for: a file that others hold open is still looked at.
  HANDLE file = CreateFileW(name.c_str(), 0,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::optional<FileIdentity> identity = IdentityOfHandle(file);
  CloseHandle(file);
  return identity;
}

bool IsStandardOutputOrError(const std::string& path) {
  const std::optional<FileIdentity> file = IdentityOf(path);
  if (!file || file->character_device) return false;
  return file == IdentityOfHandle(GetStdHandle(STD_OUTPUT_HANDLE)) ||
         file == IdentityOfHandle(GetStdHandle(STD_ERROR_HANDLE));
}

}  // namespace tubral::cli
