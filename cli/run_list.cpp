/*
 * Keeps one run's list text in memory up to kMemoryLimit and appends the excess to a temporary
 * spool file; StartPrinting hands over that file, and later text stays in memory for Take.
 */
#include "cli/run_list.h"

#include <cerrno>

namespace tubral::cli {

bool RunList::Add(std::string_view text) {
  if (lost_ != 0) return true;
  memory_ += text;
  if (printing_ || memory_.size() <= kMemoryLimit) return true;
  return Spool();
}

bool RunList::Spool() {
  // tmpfile is tried only once: no_spool_ stops a failure from being retried on every later Add.
  if (!spool_ && !no_spool_) {
    spool_.reset(std::tmpfile());
    no_spool_ = !spool_;
  }
  if (!spool_) return false;
  errno = 0;
  if (std::fwrite(memory_.data(), 1, memory_.size(), spool_.get()) != memory_.size()) {
    lost_ = errno != 0 ? errno : EIO;
  }
  memory_.clear();
  return true;
}

std::unique_ptr<std::FILE, int (*)(std::FILE*)> RunList::StartPrinting() {
  printing_ = true;
  if (spool_) {
    errno = 0;
    if (std::fflush(spool_.get()) != 0 && lost_ == 0) lost_ = errno != 0 ? errno : EIO;
    std::rewind(spool_.get());
  }
  return std::move(spool_);
}

void RunList::Take(std::string& text) {
  text.clear();
  text.swap(memory_);
}

}  // namespace tubral::cli
