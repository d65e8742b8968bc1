// Starting a program from a test, on each platform its own way.
#ifndef TUBRAL_CLI_TEST_PROGRAM_H_
#define TUBRAL_CLI_TEST_PROGRAM_H_

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tubral::cli::testing {

/// How the child's stdout is set up: a file emptied first (as the shell's
/// ">"), a file appended to (">>"), or closed together with stdin.
enum class StdoutMode { kTruncate, kAppend, kClosed };

/// Runs `program` with `args` (UTF-8) and waits for it: stdin empty (or
/// closed), stdout into `stdout_path` as `mode` says, stderr into
/// `stderr_path`. Where the locale is set per process, the program runs
/// under LC_ALL=`lc_all` with the other locale variables removed; on
/// Windows it has the user's regional settings. Returns the exit status,
/// or -1 when the program did not start or end normally.
int RunProgram(const std::string& program, const std::vector<std::string>& args,
               const std::string& lc_all, const std::string& stdout_path, StdoutMode mode,
               const std::string& stderr_path);

/// Runs `program` with stderr on a pseudo-terminal and stdout into
/// `stdout_path`, expecting exit status 0; returns what reached the
/// terminal. None where the tests have no pseudo-terminal (Windows).
std::optional<std::string> RunOnTerminal(const std::string& program,
                                         const std::vector<std::string>& args,
                                         const std::string& stdout_path);

/// Runs `program` with `args` under a limit of `bytes` on its address
/// space, stdout on the null device and stderr into `stderr_path`; its exit
/// status, -1 when it did not end normally. None where the tests cannot set
/// such a limit (Windows).
std::optional<int> RunUnderMemoryLimit(const std::string& program,
                                       const std::vector<std::string>& args, size_t bytes,
                                       const std::string& stderr_path);

/// Starts `program` with `args`, stdout and stderr into the two files,
/// sends it `signal` as soon as `when()` is true (asked every millisecond)
/// and waits for it, at most `patience`: one still running then is killed
/// (SIGKILL), so that a program that does not stop fails its test instead
/// of holding it up. Returns its exit status, or 128 + the signal's number
/// when a signal ended it; none where the tests cannot signal (Windows).
std::optional<int> RunAndSignal(const std::string& program, const std::vector<std::string>& args,
                                const std::string& stdout_path, const std::string& stderr_path,
                                int signal, const std::function<bool()>& when,
                                std::chrono::milliseconds patience = std::chrono::minutes(1));
/// RunAndSignal with `when` shown the program's process id.
std::optional<int> RunAndSignal(const std::string& program, const std::vector<std::string>& args,
                                const std::string& stdout_path, const std::string& stderr_path,
                                int signal, const std::function<bool(int pid)>& when,
                                std::chrono::milliseconds patience = std::chrono::minutes(1));

/// Whether the main thread of the running process `pid` blocks `signal`,
/// as a program does that waits for it on a thread of its own; none where
/// that cannot be seen (no /proc).
std::optional<bool> BlocksSignal(int pid, int signal);

/// Mounts an empty file system of `bytes` at the folder `dir`; returns why
/// not (no permission, Windows), empty when it is mounted.
std::string MountSmallFileSystem(const std::string& dir, size_t bytes);
void Unmount(const std::string& dir);

/// Makes a named pipe at `path`; false where there are none (Windows).
bool MakeFifo(const std::string& path);

}  // namespace tubral::cli::testing

#endif  // TUBRAL_CLI_TEST_PROGRAM_H_
