// What tubral-extract needs to know about the terminal it may draw on.
#ifndef TUBRAL_CLI_TERMINAL_H_
#define TUBRAL_CLI_TERMINAL_H_

#include <cstddef>
#include <cstdio>

namespace tubral::cli {

/// Whether `stream` writes to a terminal.
bool IsTerminal(std::FILE* stream);

/// The width of the terminal `stream` writes to, 80 when it is not known.
size_t TerminalColumns(std::FILE* stream);

}  // namespace tubral::cli

#endif  // TUBRAL_CLI_TERMINAL_H_
