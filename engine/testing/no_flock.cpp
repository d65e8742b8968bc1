// Loaded ahead of the C library (LD_PRELOAD) by one run of the tests of the
// system's files: flock fails as on the network file systems that lack it,
// so that those tests show the lock that takes its place.
#include <sys/file.h>

#include <cerrno>

extern "C" int flock(int, int) {
  errno = EOPNOTSUPP;
  return -1;
}
