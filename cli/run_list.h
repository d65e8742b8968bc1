// One run's result list on its way to stdout in batch mode. The lists come
// out in the order of the drawings; a list that is not printed yet waits in
// memory up to a limit and beyond it in a temporary file, so that memory
// does not grow with the lists waiting.
//
// Not locked: the batch calls every member under its one lock, except
// that the spool file handed out by StartPrinting is the printer's alone.
#ifndef TUBRAL_CLI_RUN_LIST_H_
#define TUBRAL_CLI_RUN_LIST_H_

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace tubral::cli {

class RunList {
 public:
  /// Lists waiting in memory beyond this size move to their spool file.
  static constexpr size_t kMemoryLimit = 256 * 1024;

  /// Adds `text` (whole lines) after what the list holds. Returns false when
  /// the list is over its limit and no spool file could be made: then the
  /// caller waits until the list is printing before it adds more.
  bool Add(std::string_view text);
  /// Marks the list complete.
  void Finish() { finished_ = true; }
  bool finished() const { return finished_; }
  bool printing() const { return printing_; }

  /// Starts printing: returns the spooled beginning of the list (rewound;
  /// null when there is none), which the caller copies out before Take.
  /// From now on, Add keeps everything in memory for Take.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> StartPrinting();
  /// Moves the text held in memory into `text` (emptied first).
  void Take(std::string& text);
  bool has_text() const { return !memory_.empty(); }

  /// The errno of a failed spool write, 0 if none; the text then is lost.
  int lost() const { return lost_; }

 private:
  bool Spool();

  std::string memory_;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> spool_{nullptr, &std::fclose};
  bool no_spool_ = false;
  bool printing_ = false;
  bool finished_ = false;
  int lost_ = 0;
};

}  // namespace tubral::cli

#endif  // TUBRAL_CLI_RUN_LIST_H_
