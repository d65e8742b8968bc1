// Buffers taken from the system in whole pages, for the result list of a
// huge drawing. A buffer whose size is a whole number of huge pages asks
// for huge pages where the system has them: a million lines then cost a
// handful of page faults instead of thousands, and in a virtual machine a
// page fault can cost tens of microseconds.
#ifndef TUBRAL_WINDOW_PAGE_MEMORY_H_
#define TUBRAL_WINDOW_PAGE_MEMORY_H_

#include <cstddef>
#include <utility>

// The size of a huge page, 2 MiB on x86-64 and on most ARM64 systems.
inline constexpr size_t kHugePageBytes = size_t(2) << 20;

// At least `bytes` (> 0) bytes of zeroed memory, rounded up to whole pages in
// `bytes`; throws std::bad_alloc when the system has none.
void* AllocatePages(size_t& bytes);
// Gives back what AllocatePages returned, with the size it set.
void FreePages(void* pages, size_t bytes);

// A buffer of pages, given back when it is destroyed.
class PageBuffer {
 public:
  PageBuffer() = default;
  explicit PageBuffer(size_t bytes) : m_size(bytes) {
    m_data = static_cast<char*>(AllocatePages(m_size));
  }
  ~PageBuffer() {
    if (m_data != nullptr) FreePages(m_data, m_size);
  }
  PageBuffer(PageBuffer&& other) noexcept
      : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0)) {}
  PageBuffer& operator=(PageBuffer&& other) noexcept {
    std::swap(m_data, other.m_data);
    std::swap(m_size, other.m_size);
    return *this;
  }

  char* data() const { return m_data; }
  size_t size() const { return m_size; }

 private:
  char* m_data = nullptr;
  size_t m_size = 0;
};

#endif  // TUBRAL_WINDOW_PAGE_MEMORY_H_
