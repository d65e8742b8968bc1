/*
 * Turns one group's value into the watch's fields: codes 70, 66 and 71 are read as whole numbers,
 * and any other taken code as a coordinate that is stored, by its code, in the insert groups or
 * the extrusion direction.
 */
#include "engine/entities/entity_group_watch.h"

#include "engine/errors.h"
#include "engine/read/line_operations.h"
#include "engine/numbers/numbers.h"

namespace tubral {

void EntityGroupWatch::Take(ExtractionState& state, int code, std::string_view line,
                            uint64_t number) {
  if (code == 70 || code == 66 || code == 71) {
    // A whole number with blanks around it; anything else leaves the
    // polyline as read.
    size_t i = line.find_first_not_of(' ');
    int64_t value = 0;
    bool digits = false;
    // The cap at 2^40 stops the loop before the value can overflow; any further digits then leave
    // i short of the line's end, so the value becomes -1.
    while (i < line.size() && line[i] >= '0' && line[i] <= '9' && value < (int64_t{1} << 40)) {
      value = value * 10 + (line[i++] - '0');
      digits = true;
    }
    while (i < line.size() && line[i] == ' ') ++i;
    const int64_t whole = digits && i == line.size() ? value : -1;
    (code == 70 ? flags_ : code == 66 ? attributes_follow_ : insert_.rows) = whole;
    return;
  }
  try {
    const double number = ParseCoordinate(FullLine(state, line), state.DecimalMark);
    switch (code) {
      case 41: case 42: case 43: insert_.scale[code - 41] = number; return;
      case 44: insert_.column_spacing = number; return;
      case 45: insert_.row_spacing = number; return;
      case 50: insert_.rotation = number; return;
      default: break;
    }
    // Only 210, 220 and 230 reach this line, giving the direction's indices 0, 1 and 2.
    direction_.n[code / 10 - 21] = number;
  } catch (RunError& error) {
    error.SetLine(number);
    throw;
  }
}

}  // namespace tubral
