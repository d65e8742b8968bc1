/*
 * Writes the drawing as in.dxf into a fresh test folder and runs the extraction on it, with
 * out.txt beside it as the output.
 */
#include "engine/test_support.h"

#include <string>

namespace tubral::testing {

RunOutcome RunOn(std::string_view drawing, const RunSettings& settings) {
  std::string dir = MakeTempDir();
  ExtractionState state;
  state.InFileName = dir + "/in.dxf";
  state.OutFileName = dir + "/out.txt";
  WriteFile(state.InFileName, drawing);
  return RunWith(state, settings);
}

}  // namespace tubral::testing
