// Writes the benchmark drawings: a large mixed survey plan, or one of the
// extreme inputs. The output is the same for the same options on every
// machine.
//
//   gen_dxf [--mode MODE] [--size-mb N] [--count N] [--unpadded] [--seed N] OUTPUT
//
// Modes: mixed (default; --size-mb, default 200), dense (mostly polyline
// vertices; --size-mb, default 100), single-line (--size-mb,
// default 100), empty-lines (--count, default 10000000), unknown-entities
// (--count, default 1000000), huge-lwpolyline and huge-polyline (--count
// vertices, default 1000000), eof-marks (--size-mb, default 100).
// --unpadded writes bare group codes ("0", "8", "10") for the drawing modes;
// a mixed drawing then holds the same entities as the padded one of the same
// size and seed, in fewer bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "bench/dxf_emitter.h"
#include "bench/mixed_drawing.h"
#include "bench/pathological_inputs.h"

namespace {

using namespace tubral::bench;

struct Options {
  std::string mode = "mixed";
  double size_mb = -1;
  int64_t count = -1;
  bool unpadded = false;
  uint64_t seed = 20240611;
  std::string output;
};

[[noreturn]] void Usage(const char* message) {
  std::fprintf(stderr,
               "gen_dxf: %s\n"
               "usage: gen_dxf [--mode mixed|dense|single-line|empty-lines|unknown-entities|"
               "huge-lwpolyline|huge-polyline|eof-marks]\n"
               "               [--size-mb N] [--count N] [--unpadded] [--seed N] OUTPUT\n",
               message);
  std::exit(2);
}

Options Parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) Usage("missing value after an option");
      return argv[++i];
    };
    if (arg == "--mode") {
      options.mode = value();
    } else if (arg == "--size-mb") {
      options.size_mb = std::atof(value());
    } else if (arg == "--count") {
      options.count = std::atoll(value());
    } else if (arg == "--seed") {
      options.seed = std::strtoull(value(), nullptr, 10);
    } else if (arg == "--unpadded") {
      options.unpadded = true;
    } else if (!arg.empty() && arg[0] == '-') {
      Usage("unknown option");
    } else if (options.output.empty()) {
      options.output = arg;
    } else {
      Usage("more than one output file");
    }
  }
  if (options.output.empty()) Usage("no output file");
  return options;
}

uint64_t Bytes(const Options& options, double default_mb) {
  double mb = options.size_mb >= 0 ? options.size_mb : default_mb;
  return static_cast<uint64_t>(mb * 1e6);
}

uint64_t Count(const Options& options, int64_t default_count) {
  return static_cast<uint64_t>(options.count >= 0 ? options.count : default_count);
}

}  // namespace

int main(int argc, char** argv) {
  Options options = Parse(argc, argv);
  std::FILE* file = std::fopen(options.output.c_str(), "wb");
  if (file == nullptr) {
    std::perror(options.output.c_str());
    return 1;
  }
  DxfEmitter out(file, options.unpadded ? CodeStyle::kUnpadded : CodeStyle::kPadded);
  const std::string& mode = options.mode;
  if (mode == "mixed") {
    WriteMixedDrawing(out, Bytes(options, 200), options.seed);
  } else if (mode == "dense") {
    WriteDenseDrawing(out, Bytes(options, 100), options.seed);
  } else if (mode == "single-line") {
    WriteSingleLine(out, Bytes(options, 100));
  } else if (mode == "empty-lines") {
    WriteEmptyLines(out, Count(options, 10'000'000));
  } else if (mode == "unknown-entities") {
    WriteUnknownEntities(out, Count(options, 1'000'000), options.seed);
  } else if (mode == "huge-lwpolyline") {
    WriteHugeLwPolyline(out, Count(options, 1'000'000), options.seed);
  } else if (mode == "huge-polyline") {
    WriteHugePolyline(out, Count(options, 1'000'000), options.seed);
  } else if (mode == "eof-marks") {
    WriteEndOfFileMarks(out, Bytes(options, 100));
  } else {
    Usage("unknown mode");
  }
  bool written = out.Finish();
  if (std::fclose(file) != 0 || !written) {
    std::perror(options.output.c_str());
    return 1;
  }
  return 0;
}
