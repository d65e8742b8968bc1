#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <new>

#include "window/page_memory.h"

namespace {

void* MapPages(size_t bytes) {
  void* pages = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (pages == MAP_FAILED) throw std::bad_alloc();
  return pages;
}

}  // namespace

void* AllocatePages(size_t& bytes) {
  const size_t page = size_t(sysconf(_SC_PAGESIZE));
  bytes = (bytes + page - 1) / page * page;
#ifdef MADV_HUGEPAGE
  if (bytes % kHugePageBytes == 0) {
    // Huge pages lie on their own boundaries: a huge page more is mapped,
    // and what lies outside the aligned buffer is given back at once.
    char* wide = static_cast<char*>(MapPages(bytes + kHugePageBytes));
    const uintptr_t slack = uintptr_t(wide) % kHugePageBytes;
    const size_t head = slack == 0 ? 0 : kHugePageBytes - slack;
    if (head > 0) munmap(wide, head);
    munmap(wide + head + bytes, kHugePageBytes - head);
    // Only advice: without huge pages the buffer works all the same.
    madvise(wide + head, bytes, MADV_HUGEPAGE);
    return wide + head;
  }
#endif
  return MapPages(bytes);
}

void FreePages(void* pages, size_t bytes) { munmap(pages, bytes); }
