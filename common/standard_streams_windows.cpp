// A program started without a standard stream has no handle for it, and
// the C runtime's stream fails every write. The null device takes its place,
// as on POSIX, so that a run without a result list to show still succeeds.
// (Windows opens files by handle: a file the program opens later never
// takes the place of a missing standard stream.)
#include <windows.h>

#include <cstdio>

#include "common/standard_streams.h"

namespace tubral {

void OpenClosedStandardStreams() {
  struct Standard {
    DWORD id;
    std::FILE* stream;
    const char* mode;
  };
  for (const Standard& standard : {Standard{STD_INPUT_HANDLE, stdin, "rb"},
                                   Standard{STD_OUTPUT_HANDLE, stdout, "wb"},
                                   Standard{STD_ERROR_HANDLE, stderr, "wb"}}) {
    HANDLE handle = GetStdHandle(standard.id);
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE) continue;
    if (std::freopen("NUL", standard.mode, standard.stream) != nullptr) {
      SetStdHandle(standard.id, reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(standard.stream))));
    }
  }
}

}  // namespace tubral
