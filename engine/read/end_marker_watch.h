// The drawing's end marker, group 0 with the value EOF: a drawing whose
// entities section was found but whose marker never comes was cut short.
#ifndef TUBRAL_ENGINE_END_MARKER_WATCH_H_
#define TUBRAL_ENGINE_END_MARKER_WATCH_H_

#include <string_view>

#include "engine/extraction.h"
#include "engine/read/line_operations.h"

namespace tubral {

/// Notices the drawing's end marker: a line "EOF" right after a line that
/// holds 0 (with or without blanks around it). Shown the lines in order,
/// it sets state.EndMarkerSeen.
class EndMarkerWatch {
 public:
  /// Starts behind the line read last, state.LastRead.
  explicit EndMarkerWatch(const LineCursor& cursor)
      : after_zero_(HoldsCode(*cursor.LastRead, kCode0)) {}
  void See(LineCursor& cursor, std::string_view line) {
    if (after_zero_ && line.size() == 3 && line == "EOF") cursor.EndMarkerSeen = true;
    after_zero_ = HoldsCode(line, kCode0);
  }

 private:
  bool after_zero_;
};

}  // namespace tubral

#endif  // TUBRAL_ENGINE_END_MARKER_WATCH_H_
