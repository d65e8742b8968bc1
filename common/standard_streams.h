// Start-up care for the three standard descriptors.
#ifndef TUBRAL_COMMON_STANDARD_STREAMS_H_
#define TUBRAL_COMMON_STANDARD_STREAMS_H_

namespace tubral {

/// Opens the null device on each of descriptors 0, 1 and 2 that is closed,
/// so that a file the program opens later never takes a standard stream's
/// number (a drawing read as stdin, records mixed into the result list).
/// Call first thing in main. Does nothing where descriptors are not numbered
/// (Windows): there a missing stdout fails its writes.
void OpenClosedStandardStreams();

}  // namespace tubral

#endif  // TUBRAL_COMMON_STANDARD_STREAMS_H_
