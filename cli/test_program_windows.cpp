/*
 * Carries out the test helpers with the Win32 API. RunProgram joins the program and its arguments
 * into one UTF-16 command line, quoted so that CommandLineToArgvW splits it back, hands the child
 * inheritable file handles as its standard streams and waits for its exit code; the locale
 * argument goes unused. The other helpers give none, false or a reason string, and Unmount does
 * nothing.
 */
#include <windows.h>

#include <initializer_list>

#include "cli/test_program.h"

namespace tubral::cli::testing {
namespace {

std::wstring Utf16Of(const std::string& utf8) {
  // A zero length would make MultiByteToWideChar fail, so an empty text returns at once.
  if (utf8.empty()) return std::wstring();
  const int size = static_cast<int>(utf8.size());
  // Called first without a buffer, MultiByteToWideChar returns the length in UTF-16 units that the
  // second call then fills.
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
  return wide;
}

// `arg` quoted so that CommandLineToArgvW gives it back unchanged:
// backslashes count only before a quote.
std::wstring Quoted(const std::wstring& arg) {
  // An empty argument still gets quotes, or it would vanish from the command line.
  if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos) return arg;
  std::wstring quoted = L"\"";
  size_t backslashes = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes before a quote are doubled and one more escapes the quote: x\"y becomes
    // "x\\\"y".
    if (c == L'"') backslashes = backslashes * 2 + 1;
    quoted.append(backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, L'\\');
  return quoted + L"\"";
}

HANDLE Inheritable(const std::string& path, DWORD access, DWORD creation) {
  // The handle is made inheritable because CreateProcessW below is asked to pass inheritable
  // handles to the child.
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  return CreateFileW(Utf16Of(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                     creation, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The child's stdout as `mode` says; none for a closed one. FILE_APPEND_DATA
// without FILE_WRITE_DATA makes every write go to the end, as O_APPEND does.
HANDLE StandardOutput(const std::string& path, StdoutMode mode) {
  switch (mode) {
    case StdoutMode::kTruncate:
      return Inheritable(path, GENERIC_WRITE, CREATE_ALWAYS);
    case StdoutMode::kAppend:
      return Inheritable(path, FILE_APPEND_DATA | SYNCHRONIZE, OPEN_ALWAYS);
    case StdoutMode::kClosed:
      break;
  }
  return nullptr;
}

}  // namespace

int RunProgram(const std::string& program, const std::vector<std::string>& args,
               const std::string&, const std::string& stdout_path, StdoutMode mode,
               const std::string& stderr_path) {
  std::wstring command_line = Quoted(Utf16Of(program));
  for (const std::string& arg : args) command_line += L" " + Quoted(Utf16Of(arg));

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  const bool closed = mode == StdoutMode::kClosed;
  // NUL gives an empty stdin; the closed mode leaves both stdin and stdout null.
  startup.hStdInput = closed ? nullptr : Inheritable("NUL", GENERIC_READ, OPEN_EXISTING);
  startup.hStdOutput = StandardOutput(stdout_path, mode);
  startup.hStdError = Inheritable(stderr_path, GENERIC_WRITE, CREATE_ALWAYS);
  PROCESS_INFORMATION process{};
  const bool started = CreateProcessW(Utf16Of(program).c_str(), command_line.data(), nullptr,
                                      nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
  // The child holds its own copies, so the parent's are closed whether or not it started, skipping
  // null and failed handles.
  for (HANDLE handle : {startup.hStdInput, startup.hStdOutput, startup.hStdError}) {
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  }
  if (!started) return -1;
  DWORD status = 0;
  WaitForSingleObject(process.hProcess, INFINITE);
  const bool ended = GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  return ended ? static_cast<int>(status) : -1;
}

// Wine's console is no pseudo-terminal a test could read back.

std::optional<std::string> RunOnTerminal(const std::string&, const std::vector<std::string>&,
                                         const std::string&) {
  return std::nullopt;
}

// A job object could limit the memory, but Windows has no endless file
// like /dev/zero to read.
std::optional<int> RunUnderMemoryLimit(const std::string&, const std::vector<std::string>&,
                                       size_t, const std::string&) {
  return std::nullopt;
}

std::optional<int> RunAndSignal(const std::string&, const std::vector<std::string>&,
                                const std::string&, const std::string&, int,
                                const std::function<bool()>&, std::chrono::milliseconds) {
  return std::nullopt;
}

std::optional<int> RunAndSignal(const std::string&, const std::vector<std::string>&,
                                const std::string&, const std::string&, int,
                                const std::function<bool(int)>&, std::chrono::milliseconds) {
  return std::nullopt;
}

std::optional<bool> BlocksSignal(int, int) { return std::nullopt; }

std::string MountSmallFileSystem(const std::string&, size_t) {
  return "Wine offers no small volume to mount";
}

void Unmount(const std::string&) {}

bool MakeFifo(const std::string&) { return false; }

}  // namespace tubral::cli::testing
