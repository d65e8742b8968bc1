#include <windows.h>

#include <new>

#include "window/page_memory.h"

// Windows gives huge ("large") pages only to accounts with a privilege
// that users seldom have; the buffer takes ordinary pages.
void* AllocatePages(size_t& bytes) {
  SYSTEM_INFO system;
  GetSystemInfo(&system);
  const size_t page = system.dwPageSize;
  bytes = (bytes + page - 1) / page * page;
  void* pages = VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (pages == nullptr) throw std::bad_alloc();
  return pages;
}

void FreePages(void* pages, size_t) { VirtualFree(pages, 0, MEM_RELEASE); }
