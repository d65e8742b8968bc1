// The number grammar and the fixed-point formatting checked against a
// second, deliberately plain reading of their rules. Shared by the number
// fuzz target and the test that replays its corpus.
#ifndef TUBRAL_ROBUSTNESS_NUMBER_CHECK_H_
#define TUBRAL_ROBUSTNESS_NUMBER_CHECK_H_

#include <cstddef>
#include <cstdint>
#include <string>

namespace tubral::robustness {

/// Checks one case given as raw bytes:
///   byte 0: the decimal mark, "." "," or "#" (byte % 3);
///   byte 1: the places, byte % 7;
///   byte 2: the precision, byte % 30 - 2 (so -2 to 27: the clamp is tried);
///   the rest: a coordinate text; its first 8 bytes are also taken as a
///   double.
/// The text must be accepted by ParseCoordinate exactly when the plain
/// reading of the grammar accepts it, with the value strtod gives and the
/// overflow error where strtod overflows. The parsed value and the double
/// are formatted and parsed back, which must give the value rounded as the
/// formatting rule says (see CheckRoundTrip in the .cpp). Returns what went
/// wrong, or "" when nothing did.
std::string CheckNumberCase(const uint8_t* data, size_t size);

}  // namespace tubral::robustness

#endif  // TUBRAL_ROBUSTNESS_NUMBER_CHECK_H_
