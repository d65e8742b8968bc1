/*
 * Serves an in-memory drawing to a run and collects its output in the shared MemoryFiles object.
 * Each MemoryInput keeps its own position and read count over the shared drawing, and it calls the
 * before_read hook ahead of every Read so the drawing can change mid-run. MemoryOutput appends to
 * written until disk_capacity is reached. CreateOutput empties written first.
 */
#include "robustness/memory_files.h"

#include <algorithm>

#include "engine/errors.h"

namespace tubral::robustness {
namespace {

class MemoryInput : public InputFile {
 public:
  explicit MemoryInput(MemoryFiles& files) : files_(files), size_(files.drawing.size()) {}

  size_t Read(char* buffer, size_t size) override {
    // The hook sees the count before this Read is counted, so the first Read passes 0.
    if (files_.before_read) files_.before_read(reads_, files_.drawing);
    ++reads_;
    // Like a file offset: a drawing cut below the position reads as ended.
    const std::string& data = files_.drawing;
    if (position_ >= data.size()) return 0;
    size_t n = std::min({size, files_.read_piece, data.size() - position_});
    data.copy(buffer, n, position_);
    position_ += n;
    return n;
  }
  // This is the length at opening, so it stays the same even after before_read cuts or grows the
  // drawing.
  uint64_t Size() const override { return size_; }

 private:
  MemoryFiles& files_;
  uint64_t size_;
  size_t position_ = 0;
  int reads_ = 0;
};

class MemoryOutput : public OutputFile {
 public:
  explicit MemoryOutput(MemoryFiles& files) : files_(files) {}

  void Write(const char* data, size_t size) override {
    // min keeps room at 0 instead of wrapping. For example, with capacity 10, 8 bytes written and
    // 5 to write, room is 2, so 2 bytes are stored and then error 101 is thrown.
    size_t room = files_.disk_capacity - std::min(files_.disk_capacity, files_.written.size());
    files_.written.append(data, std::min(size, room));
    if (size > room) throw InOutError(101);
  }
  void Close() override {
    if (files_.close_errno != 0) throw IoErrorFromErrno(files_.close_errno);
  }

 private:
  MemoryFiles& files_;
};

}  // namespace

std::unique_ptr<InputFile> MemoryFiles::OpenInput(const std::string&) {
  return std::make_unique<MemoryInput>(*this);
}

std::unique_ptr<OutputFile> MemoryFiles::CreateOutput(const std::string&, const InputFile&) {
  written.clear();
  return std::make_unique<MemoryOutput>(*this);
}

}  // namespace tubral::robustness
