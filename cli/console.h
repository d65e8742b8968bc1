// What the program needs from its platform before it reads its arguments
// and writes to the console.
#ifndef TUBRAL_CLI_CONSOLE_H_
#define TUBRAL_CLI_CONSOLE_H_

#include <string>
#include <vector>

namespace tubral::cli {

/// The program's arguments as UTF-8, without the program's name. `argc`
/// and `argv` are main's; Windows reads the UTF-16 command line instead,
/// as argv there holds the names in the ANSI code page.
std::vector<std::string> ProgramArguments(int argc, char** argv);

/// Makes stdout and stderr take the program's UTF-8 texts byte for byte,
/// so that a console shows the umlauts as umlauts and a redirected result
/// list has the same bytes on every platform. Windows: console code page
/// UTF-8 until the program ends, binary streams; elsewhere nothing to do.
void PrepareConsole();

/// Makes failed writes come back as errors instead of ending the process:
/// a reader that leaves early (| head) or a file-size limit. Ignores
/// SIGPIPE and SIGXFSZ where they exist.
void KeepRunningOnWriteErrors();

}  // namespace tubral::cli

#endif  // TUBRAL_CLI_CONSOLE_H_
