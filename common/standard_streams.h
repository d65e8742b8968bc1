// Start-up care for the three standard descriptors.
#ifndef TUBRAL_COMMON_STANDARD_STREAMS_H_
#define TUBRAL_COMMON_STANDARD_STREAMS_H_

namespace tubral {

/// Opens the null device on each of descriptors 0, 1 and 2 that is closed,
/// so that a file the program opens later never takes a standard stream's
/// number (a drawing read as stdin, records mixed into the result list).
/// On Windows, where files are opened by handle, a missing standard
/// stream gets the null device too, so that its writes do not fail.
/// Call first thing in main.
void OpenClosedStandardStreams();

}  // namespace tubral

#endif  // TUBRAL_COMMON_STANDARD_STREAMS_H_
