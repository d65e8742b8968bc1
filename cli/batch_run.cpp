#include "cli/batch_run.h"

#include <atomic>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "cli/progress_line.h"
#include "cli/run_list.h"
#include "cli/run_messages.h"
#include "cli/terminal.h"
#include "cli/utf8_paths.h"
#include "engine/errors.h"

namespace tubral::cli {
namespace {

// Result lines go to the batch in pieces of about this size.
constexpr size_t kPiece = 16 * 1024;
// How far beyond the list being printed the runs may go, in drawings; this
// bounds the lists waiting.
constexpr size_t kLookahead = 32;

struct Job {
  explicit Job(const BatchItem& item) : item(item) {}
  const BatchItem& item;
  RunList list;
  bool started = false;
  bool ended = false;
  bool failed = false;
  bool headed = false;  // its header is on stdout
  std::string message;  // for stderr at the drawing's turn
  std::atomic<uint64_t> bytes_read{0};
};

class Batch {
 public:
  Batch(const BatchPlan& plan, const BatchSettings& settings);
  int Run();
  // A worker hands on the lines in `piece` (emptied).
  void Deliver(Job& job, std::string& piece);

 private:
  void Work();
  void Convert(Job& job);
  void Print(size_t index);
  void WriteList(Job& job, std::string_view text);
  void WriteOut(std::string_view text);
  void Message(const std::string& text);
  void ShowProgress();

  const BatchSettings& settings_;
  std::vector<std::unique_ptr<Job>> jobs_;
  std::mutex mutex_;
  std::condition_variable changed_;
  size_t next_ = 0;  // the next job a worker takes
  size_t head_ = 0;  // the job being printed
  size_t runs_ = 0, runs_ended_ = 0;
  uint64_t bytes_total_ = 0, bytes_before_head_ = 0;

  ProgressLine progress_;
  const bool stdout_is_terminal_;
  bool header_written_ = false;
  int stdout_errno_ = 0;
};

class JobReporter : public RunReporter {
 public:
  JobReporter(Batch& batch, Job& job, bool quiet) : batch_(batch), job_(job), quiet_(quiet) {}

  void ClearResultList() override {}
  void AppendResultLine(std::string_view line) override {
    if (quiet_) return;
    piece_ += line;
    piece_ += '\n';
    if (piece_.size() >= kPiece) batch_.Deliver(job_, piece_);
  }
  void SetInputStatus(std::string_view text, StatusHighlight highlight) override {
    if (highlight == StatusHighlight::kError) status_error_ = text;
  }
  void SetOutputStatus(std::string_view text, StatusHighlight highlight) override {
    if (highlight == StatusHighlight::kError) status_error_ = text;
  }
  // A long run's lines reach the screen at least every few MB read.
  void ReportProgress(uint64_t bytes_read, uint64_t) override {
    job_.bytes_read = bytes_read;
    Flush();
  }
  void Flush() {
    if (!piece_.empty()) batch_.Deliver(job_, piece_);
  }
  const std::string& status_error() const { return status_error_; }

 private:
  Batch& batch_;
  Job& job_;
  bool quiet_;
  std::string piece_;
  std::string status_error_;
};

Batch::Batch(const BatchPlan& plan, const BatchSettings& settings)
    : settings_(settings),
      progress_(settings.progress ? stderr : nullptr),
      stdout_is_terminal_(IsTerminal(stdout)) {
  for (const BatchItem& item : plan.items) {
    auto job = std::make_unique<Job>(item);
    if (item.fate == BatchItem::Fate::kRun) {
      ++runs_;
      bytes_total_ += item.size;
    } else {
      job->ended = true;
      job->failed = true;
      job->message = item.message;
    }
    jobs_.push_back(std::move(job));
  }
}

int Batch::Run() {
  std::vector<std::thread> workers;
  const size_t count = std::min<size_t>(settings_.jobs, runs_);
  for (size_t i = 0; i < count; ++i) {
    try {
      workers.emplace_back(&Batch::Work, this);
    } catch (const std::system_error&) {
      break;  // fewer threads do the same work
    }
  }
  if (count > 0 && workers.empty()) {
    Message(std::string("cannot start a thread: ") + std::strerror(EAGAIN));
    return 1;
  }
  int status = 0;
  for (size_t i = 0; i < jobs_.size(); ++i) {
    Print(i);
    if (jobs_[i]->failed) status = 1;
  }
  for (std::thread& worker : workers) worker.join();
  progress_.Clear();
  if (std::fflush(stdout) != 0 && stdout_errno_ == 0) stdout_errno_ = errno != 0 ? errno : EIO;
  if (stdout_errno_ != 0) {
    Message("standard output: " + ErrorText(IoErrorFromErrno(stdout_errno_)));
    status = 1;
  }
  return status;
}

void Batch::Work() {
  for (;;) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return next_ >= jobs_.size() || next_ < head_ + kLookahead; });
    if (next_ >= jobs_.size()) return;
    Job& job = *jobs_[next_++];
    if (job.ended) continue;
    job.started = true;
    lock.unlock();
    Convert(job);
  }
}

void Batch::Convert(Job& job) {
  const BatchItem& item = job.item;
  std::error_code error;
  // An output that appeared since the plan is not replaced unasked either.
  if (!settings_.overwrite &&
      std::filesystem::symlink_status(PathOf(item.output), error).type() !=
          std::filesystem::file_type::not_found) {
    job.failed = true;
    job.message = SkipMessage(item);
  } else {
    ExtractionState state;
    state.InFileName = item.drawing;
    state.OutFileName = item.output;
    JobReporter reporter(*this, job, settings_.quiet);
    try {
      ExtractionRun(state, settings_.run, reporter);
      if (!reporter.status_error().empty()) {
        job.failed = true;
        job.message = reporter.status_error();
      }
    } catch (const std::exception& run_error) {
      job.failed = true;
      job.message = RunErrorMessage(run_error, item.drawing, item.output);
    }
    reporter.Flush();
  }
  std::lock_guard lock(mutex_);
  job.list.Finish();
  job.ended = true;
  ++runs_ended_;
  changed_.notify_all();
}

void Batch::Deliver(Job& job, std::string& piece) {
  std::unique_lock lock(mutex_);
  const bool room = job.list.Add(piece);
  piece.clear();
  if (job.list.printing()) changed_.notify_all();
  if (!room) changed_.wait(lock, [&] { return job.list.printing(); });
}

void Batch::Print(size_t index) {
  Job& job = *jobs_[index];
  std::unique_lock lock(mutex_);
  head_ = index;
  auto spool = job.list.StartPrinting();
  changed_.notify_all();
  lock.unlock();
  const bool lost = job.list.lost() != 0;
  if (spool && !lost) {
    std::string text(64 * 1024, '\0');
    while (size_t n = std::fread(text.data(), 1, text.size(), spool.get()))
      WriteList(job, std::string_view(text.data(), n));
  }
  std::string text;
  for (bool ended = false; !ended;) {
    lock.lock();
    changed_.wait_for(lock, ProgressLine::kInterval,
                      [&] { return job.list.has_text() || job.ended; });
    job.list.Take(text);
    ended = job.ended;
    lock.unlock();
    if (!lost) WriteList(job, text);
    ShowProgress();
  }
  if (lost) {
    job.failed = true;
    Message(job.item.drawing + ": result list lost in its temporary file: " +
            ErrorText(IoErrorFromErrno(job.list.lost())));
  }
  if (!job.message.empty()) Message(job.message);
  lock.lock();
  bytes_before_head_ += job.bytes_read;
  head_ = index + 1;
  changed_.notify_all();
}

void Batch::WriteList(Job& job, std::string_view text) {
  if (text.empty()) return;
  if (!job.headed) {
    job.headed = true;
    WriteOut((header_written_ ? "\n==> " : "==> ") + job.item.drawing + " <==\n");
    header_written_ = true;
  }
  WriteOut(text);
}

void Batch::WriteOut(std::string_view text) {
  if (stdout_errno_ != 0) return;
  if (stdout_is_terminal_) progress_.Clear();
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size())
    stdout_errno_ = errno != 0 ? errno : EIO;
}

void Batch::Message(const std::string& text) {
  progress_.Clear();
  std::fflush(stdout);
  PrintError(text);
}

void Batch::ShowProgress() {
  const auto now = ProgressLine::Clock::now();
  if (!progress_.Due(now)) return;
  BatchProgress progress;
  {
    std::lock_guard lock(mutex_);
    progress.done = runs_ended_;
    progress.total = runs_;
    progress.bytes_total = bytes_total_;
    progress.bytes_read = bytes_before_head_;
    for (size_t i = head_; i < next_ && i < jobs_.size(); ++i) {
      const Job& job = *jobs_[i];
      progress.bytes_read += job.bytes_read;
      if (job.started && !job.ended) progress.current.push_back(job.item.drawing);
    }
  }
  std::fflush(stdout);
  progress_.Update(ProgressText(progress, TerminalColumns(stderr)), now);
}

}  // namespace

int RunBatch(const BatchPlan& plan, const BatchSettings& settings) {
  Batch batch(plan, settings);
  return batch.Run();
}

}  // namespace tubral::cli
