// The lines a run is expected to write, built from their rules: records of
// the output file and progress lines of the result list.
#ifndef TUBRAL_ENGINE_TESTING_EXPECTED_LINES_H_
#define TUBRAL_ENGINE_TESTING_EXPECTED_LINES_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace tubral::testing {

/// One expected output record, padded by the record rules.
std::string Record(std::string_view label, std::string_view layer, std::string_view x,
                   std::string_view y, std::string_view z, std::string_view trailer = "");

/// The result line that reports reading line `line_number`, `text`.
std::string Progress(uint64_t line_number, const std::string& text);

}  // namespace tubral::testing

#endif  // TUBRAL_ENGINE_TESTING_EXPECTED_LINES_H_
