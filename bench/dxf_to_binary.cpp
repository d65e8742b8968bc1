// Writes the binary twin of an ASCII drawing, so that the engine's speed on
// both forms of the same drawing can be compared.
//
//   dxf_to_binary [--r12] INPUT.dxf OUTPUT.dxf
//
// The input must be pairs of group code and value lines ending in CR LF.
// Codes are written in two bytes, or with --r12 in one byte (escape 255).
// Every group is kept, comments (999) too, so the twin has the same lines:
// the same output file and the same result list.
// Streams: memory stays small whatever the size of the drawing.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/read/binary_dxf.h"
#include "engine/read/binary_dxf_writer.h"

int main(int argc, char** argv) {
  tubral::BinaryCodes codes = tubral::BinaryCodes::kTwoBytes;
  int first = 1;
  if (argc > 1 && std::string_view(argv[1]) == "--r12") {
    codes = tubral::BinaryCodes::kOneByte;
    first = 2;
  }
  if (argc - first != 2) {
    std::fprintf(stderr, "usage: dxf_to_binary [--r12] INPUT.dxf OUTPUT.dxf\n");
    return 2;
  }
  std::ifstream in(argv[first], std::ios::binary);
  std::FILE* out = std::fopen(argv[first + 1], "wb");
  if (!in || out == nullptr) {
    std::fprintf(stderr, "dxf_to_binary: cannot open the files\n");
    return 1;
  }
  std::string buffer(tubral::kBinaryDxfMarker);
  std::string code_line, value_line;
  uint64_t line = 0;
  auto read_line = [&](std::string& target) {
    if (!std::getline(in, target)) return false;
    if (!target.empty() && target.back() == '\r') target.pop_back();
    ++line;
    return true;
  };
  try {
    while (read_line(code_line)) {
      if (!read_line(value_line)) throw std::invalid_argument("a code without a value");
      int code = std::stoi(code_line);
      tubral::AppendBinaryGroup(code, value_line, codes, buffer);
      if (buffer.size() >= (1u << 20)) {
        std::fwrite(buffer.data(), 1, buffer.size(), out);
        buffer.clear();
      }
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "dxf_to_binary: line %llu: %s\n", static_cast<unsigned long long>(line),
                 error.what());
    return 1;
  }
  std::fwrite(buffer.data(), 1, buffer.size(), out);
  return std::fclose(out) == 0 ? 0 : 1;
}
