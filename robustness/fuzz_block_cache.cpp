// Global operator new and delete for the run fuzzer: large blocks are kept
// for the next run instead of going back to the system.
//
// Every run takes two buffers of a few hundred KiB. Under AddressSanitizer
// each is a fresh mapping whose pages fault in one at a time, which made a
// run cost ten times what the engine itself does. A freed large block waits
// here poisoned, so a use after free is still reported, and is handed out
// again for a request of exactly its size; its redzones stay as they were.
#include <sanitizer/allocator_interface.h>
#include <sanitizer/asan_interface.h>

#include <cstdlib>
#include <new>

namespace {

constexpr size_t kLargeBlock = 64 * 1024;
constexpr int kSlots = 8;

struct Slot {
  void* block = nullptr;
  size_t size = 0;
  bool waiting = false;
};
Slot slots[kSlots];

void* Allocate(size_t size) {
  if (size >= kLargeBlock) {
    for (Slot& slot : slots) {
      if (slot.waiting && slot.size == size) {
        slot.waiting = false;
        ASAN_UNPOISON_MEMORY_REGION(slot.block, size);
        return slot.block;
      }
    }
  }
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void Release(void* block) noexcept {
  if (block == nullptr) return;
  size_t size = __sanitizer_get_allocated_size(block);
  if (size >= kLargeBlock) {
    Slot* free_slot = nullptr;
    for (Slot& slot : slots) {
      if (slot.block == block) free_slot = &slot;  // handed out before
    }
    for (Slot& slot : slots) {
      if (free_slot == nullptr && !slot.waiting && slot.block == nullptr) free_slot = &slot;
    }
    if (free_slot != nullptr) {
      *free_slot = {block, size, true};
      ASAN_POISON_MEMORY_REGION(block, size);
      return;
    }
  }
  std::free(block);
}

}  // namespace

void* operator new(size_t size) { return Allocate(size); }
void* operator new[](size_t size) { return Allocate(size); }
void operator delete(void* block) noexcept { Release(block); }
void operator delete[](void* block) noexcept { Release(block); }
void operator delete(void* block, size_t) noexcept { Release(block); }
void operator delete[](void* block, size_t) noexcept { Release(block); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
void operator delete(void* block, const std::nothrow_t&) noexcept { Release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { Release(block); }
