#include "cli/progress_line.h"

namespace tubral::cli {
namespace {

std::string Megabytes(uint64_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(bytes) / 1e6);
  return text;
}

// Characters, not bytes: a UTF-8 continuation byte starts none.
size_t Width(const std::string& text) {
  size_t width = 0;
  for (unsigned char c : text) width += (c & 0xC0) != 0x80;
  return width;
}

// `text` cut to at most `width` characters, "..." marking the cut.
std::string Cut(const std::string& text, size_t width) {
  if (Width(text) <= width) return text;
  if (width < 3) return std::string(width, '.');
  size_t keep = width - 3, end = 0;
  for (size_t chars = 0; end < text.size(); ++end) {
    if ((static_cast<unsigned char>(text[end]) & 0xC0) != 0x80 && chars++ == keep) break;
  }
  return text.substr(0, end) + "...";
}

}  // namespace

std::string ProgressText(const BatchProgress& progress, size_t columns) {
  std::string text = std::to_string(progress.done) + "/" + std::to_string(progress.total) +
                     " drawings, " + Megabytes(progress.bytes_read) + "/" +
                     Megabytes(progress.bytes_total) + " MB";
  for (size_t i = 0; i < progress.current.size(); ++i) {
    text += i == 0 ? ": " : " ";
    text += progress.current[i];
  }
  return Cut(text, columns > 0 ? columns - 1 : 0);
}

bool ProgressLine::Update(const std::string& text, Clock::time_point now) {
  if (!Due(now)) return false;
  drawn_once_ = true;
  last_ = now;
  const size_t width = Width(text);
  std::fputc('\r', terminal_);
  std::fwrite(text.data(), 1, text.size(), terminal_);
  // Blanks over the rest of a longer line drawn before.
  if (width < shown_) {
    std::fprintf(terminal_, "%*s\r", static_cast<int>(shown_ - width), "");
    std::fwrite(text.data(), 1, text.size(), terminal_);
  }
  std::fflush(terminal_);
  shown_ = width;
  return true;
}

void ProgressLine::Clear() {
  if (terminal_ == nullptr) return;
  if (shown_ > 0) {
    std::fprintf(terminal_, "\r%*s\r", static_cast<int>(shown_), "");
    std::fflush(terminal_);
  }
  shown_ = 0;
}

}  // namespace tubral::cli
