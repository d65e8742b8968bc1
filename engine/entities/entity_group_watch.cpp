#include "engine/entities/entity_group_watch.h"

#include "engine/errors.h"
#include "engine/read/line_operations.h"
#include "engine/numbers/numbers.h"

namespace tubral {

void EntityGroupWatch::Take(ExtractionState& state, int code, std::string_view line,
                            uint64_t number) {
  if (code == 70 || code == 66) {
    // A whole number with blanks around it; anything else leaves the
    // polyline as read.
    size_t i = line.find_first_not_of(' ');
    int64_t value = 0;
    bool digits = false;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9' && value < (int64_t{1} << 40)) {
      value = value * 10 + (line[i++] - '0');
      digits = true;
    }
    while (i < line.size() && line[i] == ' ') ++i;
    (code == 70 ? flags_ : attributes_follow_) = digits && i == line.size() ? value : -1;
    return;
  }
  try {
    direction_.n[code / 10 - 21] = ParseCoordinate(FullLine(state, line), state.DecimalMark);
  } catch (RunError& error) {
    error.SetLine(number);
    throw;
  }
}

}  // namespace tubral
