/*
 * Turns the arguments after the program name into one CommandLine. Each argument is a name or an
 * option. Identify looks an option up in the kOptions table, and ParseCommandLine takes its value,
 * either glued on or from the next argument. Apply, or ApplyPointFileOption for the point-file
 * options, then checks and stores that value. Any bad argument ends the reading with a fresh
 * kUsageError command holding one message, and --help or --version end it at once. Names are
 * judged only after the loop: with --each every name is a drawing, otherwise exactly two give
 * input and output, and batch-only options are refused.
 */
#include "cli/command_line.h"

#include <array>
#include <cstdint>

#include "cli/point_file_options.h"
#include "cli/system_decimal_mark.h"
#include "engine/numbers/decimal_mark.h"
#include "engine/entity_kinds.h"
#include "engine/text/code_pages.h"

namespace tubral::cli {
namespace {

// Several table rows share kPointFile, so those rows are told apart by long name, not by id.
enum class OptionId {
  kKinds, kDigitsXY, kDigitsZ, kDecimalMark, kElevation, kAttributes, kMtext, kHelp, kVersion,
  kBlockContents, kLayers, kSpace,
  kEach, kOutputDir, kRecursive, kOverwrite, kJobs, kQuiet, kPointFile, kInputEncoding,
  kOutputEncoding
};

// One row of the option table. batch_only marks options that the parse refuses unless --each is
// also given, wherever --each stands.
struct OptionInfo {
  std::string_view long_name;
  std::string_view short_name;  // empty when there is none
  OptionId id;
  bool takes_value;
  bool batch_only = false;
};

// Identify looks names up with a linear scan that keeps the last match, so each long name and each
// short name must appear only once. A row's takes_value decides two things: whether the next
// argument is consumed as its value, and whether text may be glued to its short name.
constexpr std::array kOptions = {
    OptionInfo{"--kinds", "-k", OptionId::kKinds, true},
    OptionInfo{"--digits-xy", "", OptionId::kDigitsXY, true},
    OptionInfo{"--digits-z", "", OptionId::kDigitsZ, true},
    OptionInfo{"--decimal-mark", "", OptionId::kDecimalMark, true},
    OptionInfo{"--elevation", "", OptionId::kElevation, false},
    OptionInfo{"--attributes", "", OptionId::kAttributes, false},
    OptionInfo{"--mtext", "", OptionId::kMtext, false},
    OptionInfo{"--input-encoding", "", OptionId::kInputEncoding, true},
    OptionInfo{"--output-encoding", "", OptionId::kOutputEncoding, true},
    OptionInfo{"--block-contents", "", OptionId::kBlockContents, false},
    OptionInfo{"--layers", "", OptionId::kLayers, true},
    OptionInfo{"--space", "", OptionId::kSpace, true},
    OptionInfo{"--help", "-h", OptionId::kHelp, false},
    OptionInfo{"--version", "", OptionId::kVersion, false},
    OptionInfo{"--each", "", OptionId::kEach, false},
    OptionInfo{"--output-dir", "", OptionId::kOutputDir, true, true},
    OptionInfo{"--recursive", "", OptionId::kRecursive, false, true},
    OptionInfo{"--overwrite", "", OptionId::kOverwrite, false, true},
    OptionInfo{"--jobs", "-j", OptionId::kJobs, true, true},
    OptionInfo{"--quiet", "-q", OptionId::kQuiet, false, true},
    // The point files' options (point_file_options.h).
    OptionInfo{"--format", "", OptionId::kPointFile, true},
    OptionInfo{"--separator", "", OptionId::kPointFile, true},
    OptionInfo{"--no-header", "", OptionId::kPointFile, false},
    OptionInfo{"--columns", "", OptionId::kPointFile, true},
    OptionInfo{"--number-tag", "", OptionId::kPointFile, true},
    OptionInfo{"--number-start", "", OptionId::kPointFile, true},
    OptionInfo{"--code-tag", "", OptionId::kPointFile, true},
};

// Upper bound for --jobs. ParseJobs rejects more than five digits before it compares, so its
// accumulator stays far below the range of unsigned.
constexpr unsigned kMaxJobs = 1024;

// Used only in the unknown-kind message. It is written out rather than built from kElementKinds,
// so a kind added there must be added here too.
constexpr std::string_view kKindList = "lines,polylines,circles,arcs,ellipses,blocks,points,texts";

// One option as written: its description, and its value when one was attached
// ("--opt=VALUE", "-kLIST").
struct WrittenOption {
  const OptionInfo* info = nullptr;
  // Set even when empty: "--help=" has an attached empty value, which the caller still refuses as
  // a value given to a switch.
  std::optional<std::string_view> attached;
};

// Finds the option `arg` names; info stays null for an unknown one.
WrittenOption Identify(std::string_view arg) {
  WrittenOption written;
  // A long option may carry its value after the first '='. The part before it must equal a long
  // name exactly, so a prefix such as --kind or --digits is unknown.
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
  // A short option is recognised by its first two characters, so "-kLIST" matches "-k" and the
  // rest becomes the value. Switches cannot be grouped: "-hk" fails the takes_value test and stays
  // unknown.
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
  // The text is never converted as a whole, so a long digit string cannot overflow. After leading
  // zeros are stripped, only a single remaining digit up to 6 passes. For example, "006" strips to
  // "6" and gives 6, and "000" keeps one "0" and gives 0. "18446744073709551619" stays twenty
  // digits long and is refused.
  if (text.empty()) return std::nullopt;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  while (text.size() > 1 && text.front() == '0') text.remove_prefix(1);
  if (text.size() > 1 || text.front() > '6') return std::nullopt;
  return static_cast<uint8_t>(text.front() - '0');
}

// A job count: plain decimal digits whose value is 1 to kMaxJobs.
std::optional<unsigned> ParseJobs(std::string_view text) {
  // The five-digit cap comes first, so jobs is at most 99999 inside the loop. Leading zeros count
  // towards the length: "0012" gives 12, while "000001" is refused by length although its value is
  // 1.
  if (text.empty() || text.size() > 5) return std::nullopt;
  unsigned jobs = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    jobs = jobs * 10 + static_cast<unsigned>(c - '0');
  }
  if (jobs < 1 || jobs > kMaxJobs) return std::nullopt;
  return jobs;
}

// Sets the eight kind flags from a comma-separated list; returns the error
// text, empty on success.
std::string ParseKinds(std::string_view list, RunSettings& settings) {
  // All flags are cleared first, so a repeated --kinds replaces the earlier list rather than
  // adding to it, and an empty list leaves no kind chosen.
  for (const ElementKindInfo& kind : kElementKinds) settings.*kind.flag = false;
  if (list.empty()) return {};
  for (;;) {
    // Splitting on commas means a leading, doubled or trailing comma yields an empty item, which
    // is reported as unknown kind ''. Items must match a kind's option name exactly, case
    // included. Naming a kind twice just sets its flag again.
    size_t comma = list.find(',');
    std::string_view item = list.substr(0, comma);
    bool known = false;
    for (const ElementKindInfo& kind : kElementKinds) {
      if (kind.option == item) {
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
      // The mark is stored before it is checked. On either error the caller returns a fresh
      // UsageError command, so the stored value is never seen.
      command.decimal_mark = Windows1252CharOf(value);
      if (!command.decimal_mark) {
        return "--decimal-mark takes exactly one character of Windows-1252, not '" +
               std::string(value) + "'";
      }
      // Such a mark would make the output's numbers read as others.
      if (!IsUsableDecimalMark(*command.decimal_mark)) {
        return "--decimal-mark takes a character other than " + std::string(kUnusableMarks) +
               ", not '" + std::string(value) + "'";
      }
      return {};
    case OptionId::kElevation:
      command.settings.elevation = true;
      return {};
    case OptionId::kAttributes:
      command.settings.attributes = true;
      return {};
    case OptionId::kMtext:
      command.settings.mtext = true;
      return {};
    case OptionId::kInputEncoding:
      if (std::optional<unsigned> page = CodePageOfName(value)) {
        command.settings.input_code_page = *page;
        return {};
      }
      return "--input-encoding takes a code page such as ANSI_1250, DOS850, GB2312 or UTF-8, "
             "not '" + std::string(value) + "'";
    case OptionId::kOutputEncoding:
      // An unknown name gives an empty optional, which equals neither constant, so it falls
      // through to the error. A known code page other than these two, such as ANSI_1250, is
      // refused as well.
      if (std::optional<unsigned> page = CodePageOfName(value);
          page == kUtf8CodePage || page == kDefaultCodePage) {
        command.settings.output_utf8 = page == kUtf8CodePage;
        return {};
      }
      return "--output-encoding takes windows-1252 or utf-8, not '" + std::string(value) + "'";
    case OptionId::kBlockContents:
      command.settings.block_contents = true;
      return {};
    case OptionId::kLayers:
      // Kept as written; the pattern list is not split or checked here.
      command.settings.layers = value;
      return {};
    case OptionId::kSpace:
      if (value == "model") {
        command.settings.space = DrawingSpace::kModel;
      } else if (value == "paper") {
        command.settings.space = DrawingSpace::kPaper;
      } else if (value == "all") {
        command.settings.space = DrawingSpace::kAll;
      } else {
        return "--space takes model, paper or all, not '" + std::string(value) + "'";
      }
      return {};
    case OptionId::kHelp:
      command.action = CommandLine::Action::kHelp;
      return {};
    case OptionId::kVersion:
      command.action = CommandLine::Action::kVersion;
      return {};
    case OptionId::kEach:
      command.each = true;
      return {};
    case OptionId::kOutputDir:
      command.output_dir = value;
      return {};
    case OptionId::kRecursive:
      command.recursive = true;
      return {};
    case OptionId::kOverwrite:
      command.overwrite = true;
      return {};
    case OptionId::kJobs: {
      std::optional<unsigned> jobs = ParseJobs(value);
      if (!jobs) {
        return "--jobs takes a number from 1 to " + std::to_string(kMaxJobs) + ", not '" +
               std::string(value) + "'";
      }
      command.jobs = *jobs;
      return {};
    }
    case OptionId::kQuiet:
      command.quiet = true;
      return {};
    case OptionId::kPointFile:
      break;  // applied by name
  }
  return {};
}

// Builds a new command rather than marking the one being parsed. Every setting read before the
// error is dropped, so only action and error matter to the caller.
CommandLine UsageError(std::string error) {
  CommandLine command;
  command.action = CommandLine::Action::kUsageError;
  command.error = std::move(error);
  return command;
}

// Appended, not "'" + text: GCC 12 warns wrongly (-Wrestrict) about the copy
// that operator+ inlines.
std::string Quoted(std::string_view text) {
  std::string quoted(1, '\'');
  quoted += text;
  quoted += '\'';
  return quoted;
}

}  // namespace

// A bad option value is reported as soon as that option is read, in argument order. Checks that
// need the whole line, such as --each and the count of names, run after the loop.
CommandLine ParseCommandLine(const std::vector<std::string_view>& args) {
  CommandLine command;
  std::vector<std::string_view> names;
  std::string_view batch_option;  // the first batch option written
  std::string_view point_option;  // the first point-file option but --format
  // After "--", every argument is a name, including a further "--".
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
    // An unknown option is reported with the whole argument as written, value included, e.g.
    // '--kind=lines'.
    if (written.info == nullptr) return UsageError("unknown option " + Quoted(arg));
    const OptionInfo& option = *written.info;
    // Messages name the option in the form the user wrote: "-kLIST" is reported as '-k', and
    // "--kinds=x" as '--kinds'.
    std::string_view name = arg.substr(0, 2) == "--" ? option.long_name : option.short_name;
    // Only a long option can reach this, since Identify never matches a short switch with text
    // glued on. An empty attached value such as "--version=" still counts as given.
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
    // Point-file options share one id, so they are routed by long name to ApplyPointFileOption;
    // every other option goes through Apply.
    if (std::string error = option.id == OptionId::kPointFile
                                ? ApplyPointFileOption(option.long_name, value, command.settings)
                                : Apply(option.id, value, command);
        !error.empty()) {
      return UsageError(std::move(error));
    }
    // Only the first such option is kept, and only once its value was accepted.
    if (option.id == OptionId::kPointFile && option.long_name != "--format" &&
        point_option.empty()) {
      point_option = option.long_name;
    }
    // Help and version end the loop here, after their own Apply. Later arguments, unknown options
    // included, are never looked at, and the name checks below are skipped. An error written
    // before them still wins.
    if (command.action != CommandLine::Action::kRun) return command;
    // Only recorded here, because whether it is an error depends on --each, which may still come
    // later in the line. The written form is kept, so "-j2" is reported as '-j'.
    if (option.batch_only && batch_option.empty()) batch_option = name;
  }
  // point_option views a long name in the static kOptions table, so it stays valid after args is
  // gone.
  command.point_option = point_option;
  // In batch mode every name becomes a drawing, in order, and batch options need no check; only an
  // empty name is refused.
  if (command.each) {
    if (names.empty()) return UsageError("--each needs at least one DRAWING");
    for (std::string_view name : names) {
      if (name.empty()) return UsageError("--each takes no empty DRAWING name");
      command.drawings.emplace_back(name);
    }
    return command;
  }
  // In the two-name form, a batch option without --each is reported before names are counted, and
  // then exactly two names must remain.
  if (!batch_option.empty()) return UsageError("option " + Quoted(batch_option) + " needs --each");
  if (names.empty()) return UsageError("missing INPUT.dxf and OUTPUT.txt");
  if (names.size() == 1) return UsageError("missing OUTPUT.txt");
  if (names.size() > 2) return UsageError("unexpected argument " + Quoted(names[2]));
  command.input = names[0];
  command.output = names[1];
  return command;
}

// The text repeats limits kept elsewhere, such as 0 to 6 and 1 to 1024, so a change to kOptions,
// ParseDigits or kMaxJobs needs it updated too. Several tests search it for option names.
std::string_view UsageText() {
  return "Usage: tubral-extract [OPTIONS] INPUT.dxf OUTPUT.txt\n"
         "  or:  tubral-extract [OPTIONS] --each DRAWING...\n"
         "Writes the coordinates of the chosen kinds of elements of a DXF drawing\n"
         "(ASCII or binary) into OUTPUT.txt and prints the result list. With --each,\n"
         "every DRAWING is written into its own name with the extension replaced by\n"
         ".TXT (.CSV, .GSI by --format), and a folder stands for the *.dxf files in\n"
         "it (any case), sorted by name.\n"
         "\n"
         "  -k, --kinds LIST      comma-separated subset of lines,polylines,circles,arcs,\n"
         "                        ellipses,blocks,points,texts (default: all eight;\n"
         "                        an empty LIST means none)\n"
         "      --digits-xy N     decimal places of X and Y, 0 to 6 (default 3)\n"
         "      --digits-z N      decimal places of the height, 0 to 6 (default 3)\n"
         "      --decimal-mark C  the decimal mark, one character (default: the\n"
         "                        user's locale)\n"
         "      --elevation       give every vertex of a lightweight polyline its\n"
         "                        elevation (group code 38) as height; without one,\n"
         "                        or without this option, the height is NIL\n"
         "      --attributes      append the attributes of a block insert to its\n"
         "                        record, \" TAG=VALUE\" each, after the block name\n"
         "      --mtext           read MTEXT like TEXT (label MTEXT, its plain text\n"
         "                        as trailer) when texts are chosen\n"
         "      --format NAME     the output's layout: fixed (default: the fixed\n"
         "                        columns), csv, penzd, pnezd or gsi16 (Leica GSI-16)\n"
         "      --separator C     csv, penzd, pnezd: the field separator, one character\n"
         "                        or tab (default ';' with the decimal mark ',', else ',')\n"
         "      --no-header       csv: no first line of column names\n"
         "      --columns LIST    csv, penzd, pnezd: comma-separated columns of number,\n"
         "                        kind,layer,x,y,z,name,code,block,attr:TAG,attributes\n"
         "                        (csv: kind,layer,x,y,z,name; penzd: number,x,y,z,code;\n"
         "                        pnezd: number,y,x,z,code)\n"
         "      --number-tag TAG  a block insert's point number is its attribute TAG;\n"
         "                        every other record takes the next counted number\n"
         "      --number-start N  the first counted point number (default 1)\n"
         "      --code-tag TAG    the code is the insert's attribute TAG (default and\n"
         "                        where it has none: the layer)\n"
         "      --input-encoding NAME\n"
         "                        read the drawing's texts in the code page NAME\n"
         "                        (ANSI_1250, ANSI_932, DOS850, GB2312, BIG5, UTF-8,\n"
         "                        ...) whatever it declares (default: as declared)\n"
         "      --output-encoding NAME\n"
         "                        write the texts in windows-1252 (default; other\n"
         "                        characters as \\U+XXXX) or in utf-8, whose columns\n"
         "                        count characters\n"
         "      --block-contents  also write what each block insert places, at world\n"
         "                        coordinates: its block's elements of the chosen\n"
         "                        kinds, nested blocks and MINSERT grids included\n"
         "      --layers PATTERNS only records on these layers: a comma-separated\n"
         "                        list, * and ? as wildcards, case ignored, a\n"
         "                        pattern starting with ! excludes\n"
         "      --space SPACE     model, paper or all (default): the drawing's space\n"
         "                        whose elements are written (group code 67)\n"
         "  -h, --help            show this help and exit\n"
         "      --version         show the version and exit\n"
         "\n"
         "The point files, e.g. a circle centre and an insert with PNR=1001, CODE=GR:\n"
         "  csv     kind,layer,x,y,z,name\n"
         "          Kreiszentrum,K,5.000,6.000,0.500,\n"
         "  penzd   1,5.000,6.000,0.500,K\n"
         "          1001,100.000,200.000,45.500,GR\n"
         "  pnezd   1,6.000,5.000,0.500,K\n"
         "          1001,200.000,100.000,45.500,GR\n"
         "  gsi16   *110001+0000000000000001 81..00+0000000000005000 (one block a line,\n"
         "          82..00+0000000000006000 83..00+0000000000000500  written on two here)\n"
         "A height without value is an empty field (gsi16: no word 83). gsi16 takes 3,\n"
         "4 or 5 places, the same for X, Y and the height. When records share a point\n"
         "number, the result list warns before the summary.\n"
         "\n"
         "With --each only:\n"
         "      --output-dir DIR  write the outputs into the folder DIR\n"
         "      --recursive       a folder stands for the drawings of its subfolders too\n"
         "      --overwrite       replace existing outputs (default: skip the drawing)\n"
         "  -j, --jobs N          convert N drawings at once, 1 to 1024 (default: one\n"
         "                        per core)\n"
         "  -q, --quiet           print no result lists, only errors and skips\n"
         "Each result list follows a line \"==> DRAWING <==\", in the order of the\n"
         "names. On a terminal, stderr shows a progress line. An output appears\n"
         "whole or not at all; Ctrl+C stops the runs and leaves no part of one.\n"
         "\n"
         "A run error prints \"tubral-extract: FILE: MESSAGE\" on stderr, FILE being\n"
         "the drawing or the output, and \"FILE:LINE: MESSAGE\" for a bad number.\n"
         "Exit status: 0 when every run ended normally, 1 when a run failed or a\n"
         "drawing was skipped, 2 for bad usage (then no file is touched), 128 + N\n"
         "when signal N stopped a batch (130 for Ctrl+C).\n";
}

}  // namespace tubral::cli
