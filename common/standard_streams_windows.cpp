// Windows opens files by handle, not by the lowest free number: a file the
// program opens later never takes the place of a missing standard stream.
// (A stream the program was started without cannot be given the null device
// either: the C runtime's freopen() fails on a stream without a handle.)
#include "common/standard_streams.h"

namespace tubral {

void OpenClosedStandardStreams() {}

}  // namespace tubral
