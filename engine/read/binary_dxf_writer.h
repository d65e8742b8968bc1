// Writes a drawing's groups in binary DXF form: the twin of an ASCII drawing,
// for tests and benchmarks (the tools build it as a library of its own; the
// engine only reads binary drawings).
#ifndef TUBRAL_ENGINE_BINARY_DXF_WRITER_H_
#define TUBRAL_ENGINE_BINARY_DXF_WRITER_H_

#include <string>
#include <string_view>

namespace tubral {

/// How group codes are written: one byte with the escape 255 for larger
/// codes (R12), or two bytes (DXF 2000 and later).
enum class BinaryCodes { kOneByte, kTwoBytes };

/// Appends the group (`code`, `value`) to `out`, the value given as its
/// ASCII line: a number's text is read (doubles in C notation, integers with
/// blanks around them), a chunk's text is hex. Throws std::invalid_argument
/// for a value its code's type cannot hold.
void AppendBinaryGroup(int code, std::string_view value, BinaryCodes codes, std::string& out);

/// The binary twin of an ASCII drawing whose lines are pairs of group code
/// and value, lines ending in CR LF: the marker, then every group. Throws
/// std::invalid_argument for a line that is not a group code or a value
/// that does not fit its code.
std::string AsciiDxfToBinary(std::string_view ascii, BinaryCodes codes);

}  // namespace tubral

#endif  // TUBRAL_ENGINE_BINARY_DXF_WRITER_H_
