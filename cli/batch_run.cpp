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
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "cli/file_identity.h"
#include "cli/progress_line.h"
#include "cli/run_list.h"
#include "cli/run_messages.h"
#include "cli/staged_output.h"
#include "cli/stop_signals.h"
#include "cli/terminal.h"
#include "common/utf8_paths.h"
#include "engine/errors.h"

namespace tubral::cli {
namespace {

// Result lines go to the batch in pieces of about this size.
constexpr size_t kPiece = 16 * 1024;
// How far beyond the list being printed the runs may go, in drawings; this
// bounds the lists waiting.
constexpr size_t kLookahead = 32;

// Thrown through a run when a stop signal came: the run ends where it is.
// Not an std::exception, so that nothing takes it for the run's error.
struct Stopped {};

// A job's fields are guarded by the batch's lock, except `item` and
// `bytes_read`, and except that `list`'s spool file is the printer's alone
// once handed out.
struct Job {
  explicit Job(const BatchItem& item) : item(item) {}
  const BatchItem& item;
  RunList list;
  bool started = false;
  bool ended = false;
  bool failed = false;
  bool stopped = false;  // by a stop signal, its output left as it was
  bool headed = false;   // its header is on stdout (the printer's alone)
  std::string message;   // for stderr at the drawing's turn
  std::condition_variable printing;  // for a run that waits for room
  std::atomic<uint64_t> bytes_read{0};
};

class Batch {
 public:
  Batch(const BatchPlan& plan, const BatchSettings& settings, BatchFileAccess& files);
  int Run(StopSignals& stops);
  // A worker hands on the lines in `piece` (emptied); throws Stopped.
  void Deliver(Job& job, std::string& piece);
  bool stopping() const { return stop_signal_ != 0; }

 private:
  void Stop(int number);
  void Work();
  void Convert(Job& job, size_t index);
  bool Publish(const BatchItem& item, const std::string& temporary);
  bool Print(size_t index);
  void WriteList(Job& job, std::string_view text);
  void WriteOut(std::string_view text);
  void Message(const std::string& text);
  void ShowProgress();
  std::string StopReport() const;

  const BatchSettings& settings_;
  BatchFileAccess& files_;
  std::vector<std::unique_ptr<Job>> jobs_;
  std::mutex mutex_;
  // Each waits for its own kind of change, so that a change wakes only who
  // can go on: a worker for a free place, the printer for its list.
  std::condition_variable place_free_;
  std::condition_variable printer_;
  size_t next_ = 0;  // the next job a worker takes
  size_t head_ = 0;  // the job being printed
  size_t runs_ = 0, runs_ended_ = 0, converted_ = 0, stopped_ = 0, not_started_ = 0;
  uint64_t bytes_total_ = 0, bytes_before_head_ = 0;
  std::atomic<int> stop_signal_{0};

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
  // A long run's lines reach the screen at least every few MB read, and a
  // stop signal ends it there.
  void ReportProgress(uint64_t bytes_read, uint64_t) override {
    if (batch_.stopping()) throw Stopped{};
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

// The message of a run's error; one that concerns neither file (out of
// memory) is put under the drawing's name, so that it is clear which run
// it ended.
std::string BatchErrorMessage(const std::exception& error, const BatchItem& item) {
  const auto* run_error = dynamic_cast<const RunError*>(&error);
  if (run_error != nullptr && run_error->file() != ErrorFile::kNone)
    return RunErrorMessage(error, item.drawing, item.output);
  return item.drawing + ": " + ErrorText(error);
}

const char* SignalName(int number) {
  switch (number) {
    case 1:
      return "SIGHUP";
    case 2:
      return "SIGINT";
    case 15:
      return "SIGTERM";
    default:
      return "a signal";
  }
}

Batch::Batch(const BatchPlan& plan, const BatchSettings& settings, BatchFileAccess& files)
    : settings_(settings),
      files_(files),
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

int Batch::Run(StopSignals& stops) {
  // A signal that came before (in planning) stops the batch here, at once.
  stops.Listen([this](int number) { Stop(number); });
  struct Unlisten {
    StopSignals& stops;
    ~Unlisten() { stops.Listen(nullptr); }
  } unlisten{stops};
  std::vector<std::string> outputs;
  for (const auto& job : jobs_) {
    if (!job->ended) outputs.push_back(job->item.output);
  }
  if (!stopping()) RemoveAbandonedTemporaries(outputs, files_);
  std::vector<std::thread> workers;
  // No more threads than drawings, nor than may run ahead of the printer:
  // more would only wait.
  const size_t count = std::min({size_t{settings_.jobs}, runs_, kLookahead});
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
    if (Print(i)) status = 1;
  }
  for (std::thread& worker : workers) worker.join();
  progress_.Clear();
  if (std::fflush(stdout) != 0 && stdout_errno_ == 0) stdout_errno_ = errno != 0 ? errno : EIO;
  if (stdout_errno_ != 0) {
    Message("standard output: " + ErrorText(IoErrorFromErrno(stdout_errno_)));
    status = 1;
  }
  if (stop_signal_ != 0) {
    Message(StopReport());
    status = StatusAfterSignal(stop_signal_);
  }
  return status;
}

void Batch::Stop(int number) {
  std::lock_guard lock(mutex_);
  if (stop_signal_ != 0) return;
  stop_signal_ = number;
  place_free_.notify_all();
  printer_.notify_all();
  for (const auto& job : jobs_) job->printing.notify_all();
}

std::string Batch::StopReport() const {
  return std::string("stopped by ") + SignalName(stop_signal_) + ": " +
         std::to_string(converted_) + " of " + std::to_string(runs_) +
         " drawings converted, " + std::to_string(stopped_) + " stopped, " +
         std::to_string(not_started_) + " not started";
}

void Batch::Work() {
  for (;;) {
    std::unique_lock lock(mutex_);
    place_free_.wait(lock, [&] {
      return stop_signal_ != 0 || next_ >= jobs_.size() || next_ < head_ + kLookahead;
    });
    if (stop_signal_ != 0 || next_ >= jobs_.size()) return;
    const size_t index = next_++;
    // The workers still waiting have nothing left to wait for.
    if (next_ == jobs_.size()) place_free_.notify_all();
    Job& job = *jobs_[index];
    if (job.ended) continue;
    job.started = true;
    lock.unlock();
    Convert(job, index);
  }
}

void Batch::Convert(Job& job, size_t index) {
  const BatchItem& item = job.item;
  bool failed = false, stopped = false, converted = false;
  std::string message;
  std::error_code error;
  // An output that appeared since the plan is not replaced unasked either.
  const auto output_type = std::filesystem::symlink_status(PathOf(item.output), error).type();
  if (error && output_type != std::filesystem::file_type::not_found) {
    failed = true;
    message = item.output + ": " + ErrorTextOf(error);
  } else if (!settings_.overwrite && output_type != std::filesystem::file_type::not_found) {
    failed = true;
    message = SkipMessage(item);
  } else {
    StagedFiles files(files_, TemporaryName(item.output, index, files_.ThisProcessId()));
    ExtractionState state;
    state.InFileName = item.drawing;
    state.OutFileName = item.output;
    JobReporter reporter(*this, job, settings_.quiet);
    try {
      ExtractionRun(state, settings_.run, reporter, files);
      if (!reporter.status_error().empty()) {
        failed = true;
        message = reporter.status_error();
      } else if (Publish(item, files.temporary())) {
        converted = true;
      } else {
        failed = true;
        message = SkipMessage(item);
      }
    } catch (const Stopped&) {
      stopped = true;
    } catch (const std::exception& run_error) {
      failed = true;
      message = BatchErrorMessage(run_error, item);
    }
    if (files.created() && !converted) files_.RemoveFile(files.temporary());
    try {
      if (!stopped) reporter.Flush();
    } catch (const Stopped&) {
      // The output is complete or gone; the rest of its list stays unsaid.
    }
  }
  std::lock_guard lock(mutex_);
  job.failed = failed || stopped;
  job.stopped = stopped;
  job.message = std::move(message);
  job.list.Finish();
  job.ended = true;
  ++runs_ended_;
  converted_ += converted;
  stopped_ += stopped;
  printer_.notify_one();
}

// Renames the finished temporary file over the output; false when the
// output appeared meanwhile and may not be replaced. Never over the drawing
// itself, even where a link made it the output since the plan.
bool Batch::Publish(const BatchItem& item, const std::string& temporary) {
  try {
    const std::optional<FileIdentity> output = IdentityOf(item.output);
    if (output && output == IdentityOf(item.drawing)) throw InOutError(32);
    return files_.RenameFile(temporary, item.output, settings_.overwrite);
  } catch (RunError& error) {
    error.SetFile(ErrorFile::kOutput);
    throw;
  }
}

void Batch::Deliver(Job& job, std::string& piece) {
  std::unique_lock lock(mutex_);
  const bool room = job.list.Add(piece);
  piece.clear();
  if (job.list.printing()) printer_.notify_one();
  if (room) return;
  job.printing.wait(lock, [&] { return job.list.printing() || stop_signal_ != 0; });
  if (!job.list.printing()) throw Stopped{};
}

// Prints the list and the message of the job `index`; returns whether the
// drawing failed, was skipped or stopped.
bool Batch::Print(size_t index) {
  Job& job = *jobs_[index];
  std::unique_lock lock(mutex_);
  head_ = index;
  auto spool = job.list.StartPrinting();
  job.printing.notify_all();
  lock.unlock();
  const bool lost = job.list.lost() != 0;
  if (spool && !lost) {
    std::string text(64 * 1024, '\0');
    while (size_t n = std::fread(text.data(), 1, text.size(), spool.get()))
      WriteList(job, std::string_view(text.data(), n));
  }
  std::string text;
  bool never_started = false;
  for (bool ended = false; !ended;) {
    lock.lock();
    // A job that no worker took before a stop signal never runs.
    auto over = [&] { return job.ended || (stop_signal_ != 0 && !job.started); };
    printer_.wait_for(lock, ProgressLine::kInterval, [&] { return job.list.has_text() || over(); });
    job.list.Take(text);
    ended = over();
    never_started = !job.ended;
    lock.unlock();
    if (!lost) WriteList(job, text);
    ShowProgress();
  }
  lock.lock();
  bool failed = job.failed || lost;
  const bool stopped = job.stopped;
  std::string message = job.message;
  if (never_started) ++not_started_;
  lock.unlock();
  if (lost) {
    Message(job.item.drawing + ": result list lost in its temporary file: " +
            ErrorText(IoErrorFromErrno(job.list.lost())));
  }
  if (!message.empty()) Message(message);
  if (stopped) Message(job.item.drawing + ": stopped; " + job.item.output + " left as it was");
  lock.lock();
  bytes_before_head_ += job.bytes_read;
  head_ = index + 1;
  place_free_.notify_one();
  return failed || never_started;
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

int RunBatch(const BatchPlan& plan, const BatchSettings& settings, StopSignals& stops) {
  return RunBatch(plan, settings, stops, SystemFiles());
}

int RunBatch(const BatchPlan& plan, const BatchSettings& settings, StopSignals& stops,
             BatchFileAccess& files) {
  Batch batch(plan, settings, files);
  return batch.Run(stops);
}

}  // namespace tubral::cli
