// The one line on a terminal's stderr that shows how far a batch is, redrawn
// in place at most ten times a second and cleared at the end.
#ifndef TUBRAL_CLI_PROGRESS_LINE_H_
#define TUBRAL_CLI_PROGRESS_LINE_H_

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace tubral::cli {

/// How far a batch is.
struct BatchProgress {
  size_t done = 0;  // drawings ended
  size_t total = 0;
  uint64_t bytes_read = 0;
  uint64_t bytes_total = 0;
  std::vector<std::string> current;  // the drawings being converted
};

/// The line for `progress`, at most `columns` - 1 columns wide (so that the
/// cursor stays on the line): "3/200 drawings, 12.3/456.7 MB: a.dxf b.dxf".
/// MB are 10^6 bytes; a cut-off line ends in "...". Control characters and
/// bytes that are not UTF-8 in a name are shown as "\033" (backslash, three
/// octal digits); wide characters count two columns, combining marks none.
std::string ProgressText(const BatchProgress& progress, size_t columns);

/// The columns `text` takes on a terminal, counted as ProgressText counts.
size_t DisplayWidth(std::string_view text);

class ProgressLine {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kInterval{100};

  /// Draws on `terminal`, or nowhere when it is null.
  explicit ProgressLine(std::FILE* terminal) : terminal_(terminal) {}

  /// Whether an Update at `now` would draw.
  bool Due(Clock::time_point now) const {
    return terminal_ != nullptr && (!drawn_once_ || now - last_ >= kInterval);
  }
  /// Shows `text` unless the last drawing was less than kInterval before
  /// `now`; returns whether it drew.
  bool Update(const std::string& text, Clock::time_point now);
  /// Wipes the line, so that other output can follow on a clean line. The
  /// next Update draws it again, as soon as kInterval allows.
  void Clear();

 private:
  std::FILE* terminal_;
  size_t shown_ = 0;  // characters on the line now
  bool drawn_once_ = false;
  Clock::time_point last_{};
};

}  // namespace tubral::cli

#endif  // TUBRAL_CLI_PROGRESS_LINE_H_
