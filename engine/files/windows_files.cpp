// Windows files through the Win32 API. Names arrive as UTF-8 and are
// opened as UTF-16; absolute names get the "\\?\" prefix, so that paths
// longer than MAX_PATH work. The drawing is opened with read sharing only:
// nobody can write to it during the run, and opening it as the output fails
// with the platform's own sharing violation.
#include <windows.h>

#include <string>

#include "engine/files/device_names.h"
#include "engine/errors.h"
#include "engine/files/file_access.h"
#include "engine/files/file_identity.h"
#include "engine/files/utf16_names.h"

namespace tubral {

std::wstring Utf16Of(const std::string& utf8) {
  if (utf8.find('\0') != std::string::npos) throw InOutError(3);
  if (utf8.empty()) return std::wstring();
  const int size = static_cast<int>(utf8.size());
  int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
  if (length <= 0) throw InOutError(3);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, wide.data(), length);
  return wide;
}

namespace {

[[noreturn]] void ThrowLastError() { throw IoErrorFromWindowsError(GetLastError()); }

// The name to open: the full path, with "\\?\" (or "\\?\UNC\") in front when
// it names a drive or a share. The full path has its "." and ".." resolved
// and forward slashes turned into backslashes, as the prefix requires.
std::wstring OpenableName(const std::string& utf8) {
  // Opened, such a name would read from or write to the device, and a run
  // would "succeed" without a file.
  if (IsDisguisedDeviceName(utf8)) throw InOutError(3);
  const std::wstring name = Utf16Of(utf8);
  if (name.empty() || name.rfind(L"\\\\?\\", 0) == 0) return name;
  DWORD length = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
  if (length == 0) ThrowLastError();
  std::wstring full(length, L'\0');
  length = GetFullPathNameW(name.c_str(), length, full.data(), nullptr);
  if (length == 0 || length >= full.size()) ThrowLastError();
  full.resize(length);
  const bool on_drive = full.size() >= 3 && full[1] == L':' && full[2] == L'\\';
  if (on_drive) return L"\\\\?\\" + full;
  const bool on_share = full.rfind(L"\\\\", 0) == 0 && full.rfind(L"\\\\.\\", 0) != 0;
  if (on_share) return L"\\\\?\\UNC\\" + full.substr(2);
  return full;
}

bool IdentityOf(HANDLE file, FileIdentity& identity, BY_HANDLE_FILE_INFORMATION* info = nullptr) {
  BY_HANDLE_FILE_INFORMATION own{};
  if (info == nullptr) info = &own;
  if (!GetFileInformationByHandle(file, info)) return false;
  identity = {info->dwVolumeSerialNumber,
              (uint64_t{info->nFileIndexHigh} << 32) | info->nFileIndexLow, false};
  return true;
}

class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  HANDLE get() const { return handle_; }
  // Hands the handle over; the caller closes it.
  HANDLE release() {
    HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    return handle;
  }

 private:
  HANDLE handle_;
};

// ReadFile and WriteFile take at most a DWORD at a time.
constexpr size_t kMaxTransfer = size_t{1} << 30;

uint64_t SizeOf(const BY_HANDLE_FILE_INFORMATION& info) {
  return (uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
}

class WindowsInputFile : public InputFile {
 public:
  WindowsInputFile(HANDLE file, const BY_HANDLE_FILE_INFORMATION& info,
                   const FileIdentity& identity)
      : file_(file), info_(info), identity_(identity) {}
  ~WindowsInputFile() override { CloseHandle(file_); }

  size_t Read(char* buffer, size_t size) override {
    DWORD read = 0;
    const DWORD wanted = static_cast<DWORD>(size < kMaxTransfer ? size : kMaxTransfer);
    if (!ReadFile(file_, buffer, wanted, &read, nullptr)) ThrowLastError();
    return read;
  }
  uint64_t Size() const override { return SizeOf(info_); }
  // The read sharing keeps writers out while the file is open; the size and
  // the time of the last write still tell where a file system (a network
  // share) does not keep to it. A device or a pipe is read as it comes.
  bool ChangedSinceOpened() const override {
    if (GetFileType(file_) != FILE_TYPE_DISK) return false;
    BY_HANDLE_FILE_INFORMATION now{};
    if (!GetFileInformationByHandle(file_, &now)) ThrowLastError();
    return SizeOf(now) != SizeOf(info_) ||
           CompareFileTime(&now.ftLastWriteTime, &info_.ftLastWriteTime) != 0;
  }
  const FileIdentity& Identity() const { return identity_; }

 private:
  HANDLE file_;
  BY_HANDLE_FILE_INFORMATION info_;
  FileIdentity identity_;
};

class WindowsOutputFile : public OutputFile {
 public:
  explicit WindowsOutputFile(HANDLE file) : file_(file) {}
  ~WindowsOutputFile() override {
    if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
  }

  void Write(const char* data, size_t size) override {
    while (size > 0) {
      DWORD written = 0;
      const DWORD chunk = static_cast<DWORD>(size < kMaxTransfer ? size : kMaxTransfer);
      if (!WriteFile(file_, data, chunk, &written, nullptr)) ThrowLastError();
      data += written;
      size -= written;
    }
  }

  void Close() override {
    HANDLE file = file_;
    file_ = INVALID_HANDLE_VALUE;
    if (file != INVALID_HANDLE_VALUE && !CloseHandle(file)) ThrowLastError();
  }

 private:
  HANDLE file_;
};

class WindowsFileAccess : public BatchFileAccess {
 public:
  std::unique_ptr<InputFile> OpenInput(const std::string& path) override {
    const std::wstring name = OpenableName(path);
    // Without FILE_FLAG_BACKUP_SEMANTICS a directory cannot be opened: it
    // gives "File access denied", as on other systems.
    Handle file(CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) ThrowLastError();
    // Only a file on a disk is a drawing: a pipe would hold the run up
    // until its writer ended, and a device may never end.
    if (GetFileType(file.get()) != FILE_TYPE_DISK) throw InOutError(5);
    BY_HANDLE_FILE_INFORMATION info{};
    FileIdentity identity;
    if (!IdentityOf(file.get(), identity, &info)) ThrowLastError();
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) throw InOutError(5);
    return std::make_unique<WindowsInputFile>(file.release(), info, identity);
  }

  std::unique_ptr<OutputFile> CreateOutput(const std::string& path,
                                           const InputFile& input) override {
    const std::wstring name = OpenableName(path);
    const FileIdentity& in = static_cast<const WindowsInputFile&>(input).Identity();
    // Look at an existing file first, without asking for any access, which
    // the input's sharing does not forbid: the input under another name (a
    // hard link, another spelling) is refused before anything is opened for
    // writing.
    {
      Handle existing(CreateFileW(name.c_str(), 0,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
      FileIdentity identity;
      if (existing.get() != INVALID_HANDLE_VALUE && IdentityOf(existing.get(), identity) &&
          identity == in) {
        throw InOutError(32);
      }
    }
    // OPEN_ALWAYS empties nothing; the file is emptied only once it is known
    // not to be the input. Others may read it while it is written.
    Handle file(CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) ThrowLastError();
    // A device (NUL, a console) has no file index and nothing to empty; it
    // is never the drawing's file.
    if (GetFileType(file.get()) != FILE_TYPE_DISK) {
      return std::make_unique<WindowsOutputFile>(file.release());
    }
    FileIdentity opened;
    if (!IdentityOf(file.get(), opened)) ThrowLastError();
    if (opened == in) throw InOutError(32);
    if (!SetEndOfFile(file.get())) ThrowLastError();
    return std::make_unique<WindowsOutputFile>(file.release());
  }
  std::unique_ptr<OutputFile> CreateNewFile(const std::string& path) override;
  bool RenameFile(const std::string& from, const std::string& to, bool replace) override;
  bool RemoveFile(const std::string& path) override;
  bool RemoveAbandoned(const std::string& path, uint64_t writer) override;
  uint64_t ThisProcessId() override;
};

}  // namespace

BatchFileAccess& SystemFiles() {
  static WindowsFileAccess files;
  return files;
}

bool IsDeviceName(const std::string& path) { return IsDisguisedDeviceName(path); }

std::unique_ptr<OutputFile> WindowsFileAccess::CreateNewFile(const std::string& path) {
  const std::wstring name = OpenableName(path);
  // CREATE_NEW fails on any name that exists, a link included.
  Handle file(CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                          FILE_ATTRIBUTE_HIDDEN, nullptr));
  if (file.get() == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) return nullptr;
    throw IoErrorFromWindowsError(error);
  }
  return std::make_unique<WindowsOutputFile>(file.release());
}

bool WindowsFileAccess::RenameFile(const std::string& from, const std::string& to, bool replace) {
  const std::wstring source = OpenableName(from);
  const std::wstring target = OpenableName(to);
  // The finished file is no longer hidden.
  const DWORD attributes = GetFileAttributesW(source.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_HIDDEN) != 0)
    SetFileAttributesW(source.c_str(), attributes & ~DWORD{FILE_ATTRIBUTE_HIDDEN});
  if (MoveFileExW(source.c_str(), target.c_str(), replace ? MOVEFILE_REPLACE_EXISTING : 0))
    return true;
  const DWORD error = GetLastError();
  if (!replace && (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS)) return false;
  throw IoErrorFromWindowsError(error);
}

bool WindowsFileAccess::RemoveFile(const std::string& path) {
  try {
    return DeleteFileW(OpenableName(path).c_str()) != 0;
  } catch (const InOutError&) {
    return false;
  }
}

// A writer holds its file without delete sharing, so deleting fails for as
// long as any process has it open.
bool WindowsFileAccess::RemoveAbandoned(const std::string& path, uint64_t) {
  return RemoveFile(path);
}

uint64_t WindowsFileAccess::ThisProcessId() { return GetCurrentProcessId(); }

}  // namespace tubral
