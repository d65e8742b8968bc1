// The shortest decimal text of a double, the text std::to_chars writes for
// it: a binary drawing's doubles become the lines an ASCII drawing of the
// same values holds. Most doubles of a drawing's magnitudes are done here by
// exact integer arithmetic, faster than to_chars; the rest go to to_chars.
#ifndef TUBRAL_ENGINE_SHORTEST_DECIMAL_H_
#define TUBRAL_ENGINE_SHORTEST_DECIMAL_H_

#include <cstdint>

namespace tubral {

/// The shortest decimal that reads back as `magnitude`, when that is easy to
/// tell exactly: 1e-4 <= magnitude < 1e15, and 15 to 17 significant digits
/// cover it, as they do every double there but a few ties and bound cases.
/// Gives `count` digits in `digits`, with `places` of them after the point;
/// false where it cannot tell (std::to_chars decides those).
bool ShortestDecimal(double magnitude, uint64_t& digits, int& count, int& places);

/// Writes the shortest text that reads back as `value`, in the form
/// std::to_chars chooses (fixed unless the scientific one is shorter),
/// "nan" for any NaN. `out` has room for 48 bytes; returns the end.
char* WriteDoubleText(double value, char* out);

}  // namespace tubral

#endif  // TUBRAL_ENGINE_SHORTEST_DECIMAL_H_
