#include "cli/command_line.h"

#include <array>
#include <cstdint>

#include "cli/decimal_mark.h"

namespace tubral::cli {
namespace {

enum class OptionId { kKinds, kDigitsXY, kDigitsZ, kDecimalMark, kHelp, kVersion };

struct OptionInfo {
  std::string_view long_name;
  std::string_view short_name;  // empty when there is none
  OptionId id;
  bool takes_value;
};

constexpr std::array kOptions = {
    OptionInfo{"--kinds", "-k", OptionId::kKinds, true},
    OptionInfo{"--digits-xy", "", OptionId::kDigitsXY, true},
    OptionInfo{"--digits-z", "", OptionId::kDigitsZ, true},
    OptionInfo{"--decimal-mark", "", OptionId::kDecimalMark, true},
    OptionInfo{"--help", "-h", OptionId::kHelp, false},
    OptionInfo{"--version", "", OptionId::kVersion, false},
};

struct KindName {
  std::string_view name;
  bool RunSettings::*flag;
};

constexpr std::array kKinds = {
    KindName{"lines", &RunSettings::lines},       KindName{"polylines", &RunSettings::polylines},
    KindName{"circles", &RunSettings::circles},   KindName{"arcs", &RunSettings::arcs},
    KindName{"ellipses", &RunSettings::ellipses}, KindName{"blocks", &RunSettings::blocks},
    KindName{"points", &RunSettings::points},     KindName{"texts", &RunSettings::texts},
};

constexpr std::string_view kKindList = "lines,polylines,circles,arcs,ellipses,blocks,points,texts";

// One option as written: its description, and its value when one was attached
// ("--opt=VALUE", "-kLIST").
struct WrittenOption {
  const OptionInfo* info = nullptr;
  std::optional<std::string_view> attached;
};

// Finds the option `arg` names; info stays null for an unknown one.
WrittenOption Identify(std::string_view arg) {
  WrittenOption written;
  if (arg.substr(0, 2) == "--") {
    std::string_view name = arg;
    if (size_t equals = arg.find('='); equals != std::string_view::npos) {
      name = arg.substr(0, equals);
      written.attached = arg.substr(equals + 1);
    }
    for (const OptionInfo& option : kOptions) {
      if (option.long_name == name) written.info = &option;
    }
    return written;
  }
  for (const OptionInfo& option : kOptions) {
    if (option.short_name.empty() || arg.substr(0, 2) != option.short_name) continue;
    // Only an option with a value may have text glued to it ("-kLIST").
    if (arg.size() > 2 && !option.takes_value) continue;
    written.info = &option;
    if (arg.size() > 2) written.attached = arg.substr(2);
  }
  return written;
}

// A digit count: plain decimal digits whose value is 0 to 6.
std::optional<uint8_t> ParseDigits(std::string_view text) {
  if (text.empty()) return std::nullopt;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  while (text.size() > 1 && text.front() == '0') text.remove_prefix(1);
  if (text.size() > 1 || text.front() > '6') return std::nullopt;
  return static_cast<uint8_t>(text.front() - '0');
}

// Sets the eight kind flags from a comma-separated list; returns the error
// text, empty on success.
std::string ParseKinds(std::string_view list, RunSettings& settings) {
  for (const KindName& kind : kKinds) settings.*kind.flag = false;
  if (list.empty()) return {};
  for (;;) {
    size_t comma = list.find(',');
    std::string_view item = list.substr(0, comma);
    bool known = false;
    for (const KindName& kind : kKinds) {
      if (kind.name == item) {
        settings.*kind.flag = true;
        known = true;
      }
    }
    if (!known)
      return "unknown kind '" + std::string(item) + "'; the kinds are " + std::string(kKindList);
    if (comma == std::string_view::npos) return {};
    list.remove_prefix(comma + 1);
  }
}

// Applies an option with its value; returns the error text, empty on success.
std::string Apply(OptionId id, std::string_view value, CommandLine& command) {
  switch (id) {
    case OptionId::kKinds:
      return ParseKinds(value, command.settings);
    case OptionId::kDigitsXY:
    case OptionId::kDigitsZ: {
      std::optional<uint8_t> digits = ParseDigits(value);
      bool xy = id == OptionId::kDigitsXY;
      if (!digits) {
        return std::string(xy ? "--digits-xy" : "--digits-z") +
               " takes a number from 0 to 6, not '" + std::string(value) + "'";
      }
      (xy ? command.settings.DigitsXY : command.settings.DigitsZ) = *digits;
      return {};
    }
    case OptionId::kDecimalMark:
      command.decimal_mark = Windows1252CharOf(value);
      if (!command.decimal_mark) {
        return "--decimal-mark takes exactly one character of Windows-1252, not '" +
               std::string(value) + "'";
      }
      return {};
    case OptionId::kHelp:
      command.action = CommandLine::Action::kHelp;
      return {};
    case OptionId::kVersion:
      command.action = CommandLine::Action::kVersion;
      return {};
  }
  return {};
}

CommandLine UsageError(std::string error) {
  CommandLine command;
  command.action = CommandLine::Action::kUsageError;
  command.error = std::move(error);
  return command;
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string_view>& args) {
  CommandLine command;
  std::vector<std::string_view> names;
  bool options_ended = false;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    if (!options_ended && arg == "--") {
      options_ended = true;
      continue;
    }
    // A lone "-" is a name, as in most tools.
    if (options_ended || arg.size() < 2 || arg.front() != '-') {
      names.push_back(arg);
      continue;
    }
    WrittenOption written = Identify(arg);
    if (written.info == nullptr) return UsageError("unknown option " + Quoted(arg));
    const OptionInfo& option = *written.info;
    std::string_view name = arg.substr(0, 2) == "--" ? option.long_name : option.short_name;
    if (!option.takes_value && written.attached) {
      return UsageError("option " + Quoted(name) + " takes no value");
    }
    std::string_view value;
    if (option.takes_value) {
      if (written.attached) {
        value = *written.attached;
      } else if (i + 1 < args.size()) {
        value = args[++i];
      } else {
        return UsageError("option " + Quoted(name) + " needs a value");
      }
    }
    if (std::string error = Apply(option.id, value, command); !error.empty()) {
      return UsageError(std::move(error));
    }
    if (command.action != CommandLine::Action::kRun) return command;
  }
  if (names.empty()) return UsageError("missing INPUT.dxf and OUTPUT.txt");
  if (names.size() == 1) return UsageError("missing OUTPUT.txt");
  if (names.size() > 2) return UsageError("unexpected argument " + Quoted(names[2]));
  command.input = names[0];
  command.output = names[1];
  return command;
}

std::string_view UsageText() {
  return "Usage: tubral-extract [OPTIONS] INPUT.dxf OUTPUT.txt\n"
         "Writes the coordinates of the chosen kinds of elements of an ASCII DXF\n"
         "drawing into OUTPUT.txt and prints the result list.\n"
         "\n"
         "  -k, --kinds LIST      comma-separated subset of lines,polylines,circles,arcs,\n"
         "                        ellipses,blocks,points,texts (default: all eight;\n"
         "                        an empty LIST means none)\n"
         "      --digits-xy N     decimal places of X and Y, 0 to 6 (default 3)\n"
         "      --digits-z N      decimal places of the height, 0 to 6 (default 3)\n"
         "      --decimal-mark C  the decimal mark, one character (default: the\n"
         "                        user's locale)\n"
         "  -h, --help            show this help and exit\n"
         "      --version         show the version and exit\n"
         "\n"
         "Exit status: 0 when the run ended normally, 1 when it failed, 2 for bad usage.\n";
}

}  // namespace tubral::cli
