// Runs the extraction engine over one drawing several times and prints, for
// each run, the wall and CPU time, the input read per second, the output
// records per second and the run's peak memory, then the medians.
//
//   engine_bench [--runs N] [--out PATH] [--digits-xy N] [--digits-z N]
//                [--decimal-mark C] FILE
//
// The output goes to /dev/null unless --out names a file, so the figures
// show the engine rather than the disk. MB are 10^6 bytes, MiB 2^20.
// The last line, starting with "RESULT", is meant for scripts.
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/extraction.h"
#include "engine/run_reporter.h"

namespace {

// Counts the result list's lines and keeps only the summary, as a front
// end that shows nothing while the run goes would.
class CountingReporter : public tubral::RunReporter {
 public:
  void ClearResultList() override {
    lines_ = 0;
    summary_.clear();
  }
  void AppendResultLine(std::string_view line) override {
    ++lines_;
    if (line.substr(0, 6) == "Zeile ") {
      summary_.clear();
    } else {
      summary_.append(line).append("\n");
    }
  }
  void SetInputStatus(std::string_view text, tubral::StatusHighlight) override {
    summary_.append("input status: ").append(text).append("\n");
  }
  void SetOutputStatus(std::string_view text, tubral::StatusHighlight) override {
    summary_.append("output status: ").append(text).append("\n");
  }

  uint64_t lines() const { return lines_; }
  const std::string& summary() const { return summary_; }

 private:
  uint64_t lines_ = 0;
  std::string summary_;
};

struct RunFigures {
  double wall_s;
  double cpu_s;
  uint64_t records;
  long peak_kib;
};

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

long PeakKib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Linux lets a process reset its peak resident size, so that ru_maxrss
// shows each run's own peak. Without that the figures are the peak so far.
bool ResetPeak() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  clear.close();
  return static_cast<bool>(clear);
}

uint64_t RecordCount(const tubral::RunCounters& counters) {
  uint64_t records = counters.VertexCount;
  for (size_t k = 0; k < tubral::kElementKindCount; ++k) {
    if (k != static_cast<size_t>(tubral::ElementKind::kPolylines)) records += counters.Counts[k];
  }
  return records;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

[[noreturn]] void Usage() {
  std::fprintf(stderr,
               "usage: engine_bench [--runs N] [--out PATH] [--digits-xy N] [--digits-z N]\n"
               "                    [--decimal-mark C] FILE\n");
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 5;
  std::string input, output = "/dev/null";
  tubral::RunSettings settings;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    bool has_value = i + 1 < argc;
    if (arg == "--runs" && has_value) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--out" && has_value) {
      output = argv[++i];
    } else if (arg == "--digits-xy" && has_value) {
      settings.DigitsXY = static_cast<uint8_t>(std::clamp(std::atoi(argv[++i]), 0, 6));
    } else if (arg == "--digits-z" && has_value) {
      settings.DigitsZ = static_cast<uint8_t>(std::clamp(std::atoi(argv[++i]), 0, 6));
    } else if (arg == "--decimal-mark" && has_value && argv[i + 1][0] != '\0') {
      settings.DecimalMark = argv[++i][0];
    } else if (!arg.empty() && arg[0] != '-' && input.empty()) {
      input = arg;
    } else {
      Usage();
    }
  }
  if (input.empty()) Usage();
  struct stat info {};
  if (stat(input.c_str(), &info) != 0) {
    std::perror(input.c_str());
    return 1;
  }
  double mb = static_cast<double>(info.st_size) / 1e6;
  std::printf("%s: %.1f MB, peak before the runs %.1f MiB\n", input.c_str(), mb,
              PeakKib() / 1024.0);

  tubral::ExtractionState state;
  CountingReporter reporter;
  std::vector<RunFigures> figures;
  bool per_run_peak = true;
  for (int run = 1; run <= runs; ++run) {
    per_run_peak = ResetPeak() && per_run_peak;
    state.InFileName = input;
    state.OutFileName = output;
    double cpu_start = CpuSeconds();
    auto start = std::chrono::steady_clock::now();
    try {
      tubral::ExtractionRun(state, settings, reporter);
    } catch (const std::exception& error) {
      std::printf("run %d: the run ended with an error: %s\n", run, error.what());
      return 1;
    }
    std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    RunFigures f{wall.count(), CpuSeconds() - cpu_start, RecordCount(state), PeakKib()};
    figures.push_back(f);
    std::printf("run %d: %.3f s (cpu %.3f s), %.1f MB/s, %.2f M records/s, %llu records, "
                "peak %.1f MiB\n",
                run, f.wall_s, f.cpu_s, mb / f.wall_s, f.records / f.wall_s / 1e6,
                static_cast<unsigned long long>(f.records), f.peak_kib / 1024.0);
  }
  std::printf("result list: %llu lines; summary:\n%s",
              static_cast<unsigned long long>(reporter.lines()), reporter.summary().c_str());
  if (!per_run_peak) std::printf("(peak memory could not be reset: figures are peaks so far)\n");

  std::vector<double> walls, cpus;
  long peak = 0;
  for (const RunFigures& f : figures) {
    walls.push_back(f.wall_s);
    cpus.push_back(f.cpu_s);
    peak = std::max(peak, f.peak_kib);
  }
  double wall = Median(walls), cpu = Median(cpus);
  uint64_t records = figures.back().records;
  std::printf("median of %d: %.3f s (cpu %.3f s), %.1f MB/s, %.2f M records/s, peak %.1f MiB\n",
              runs, wall, cpu, mb / wall, records / wall / 1e6, peak / 1024.0);
  std::printf("RESULT wall_s=%.4f cpu_s=%.4f mb_s=%.1f cpu_mb_s=%.1f records_s=%.0f "
              "records=%llu peak_kib=%ld\n",
              wall, cpu, mb / wall, mb / cpu, records / wall,
              static_cast<unsigned long long>(records), peak);
  return 0;
}
