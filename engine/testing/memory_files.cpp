/*
 * Carries out the in-memory fakes the header describes. Reads may run a hook first, hand out
 * limited pieces and fail at a set offset. Writes store what fits under the capacity before
 * failing. The batch operations keep a set of names as the files that exist.
 */
#include "engine/testing/memory_files.h"

#include <algorithm>

#include "engine/errors.h"

namespace tubral::testing {

size_t MemoryInput::Read(char* buffer, size_t size) {
  // The hook runs before the position checks and sees the number of earlier Reads, so it can grow
  // or cut the drawing for this very Read.
  if (files_.before_read) files_.before_read(reads_, files_.drawing);
  ++reads_;
  if (position_ >= files_.fail_read_after) throw InOutError(files_.read_error);
  const std::string& data = files_.drawing;
  // A drawing cut below the position reads as ended, instead of computing a size that wraps
  // around.
  if (position_ >= data.size()) return 0;
  uint64_t left = data.size() - position_;
  uint64_t allowed = files_.fail_read_after - position_;
  size_t n = static_cast<size_t>(std::min<uint64_t>({size, files_.piece, left, allowed}));
  data.copy(buffer, n, static_cast<size_t>(position_));
  position_ += n;
  return n;
}

void MemoryOutput::Write(const char* data, size_t size) {
  if (files_.fail_write) throw InOutError(files_.write_error);
  // The min keeps room at 0 when written already holds more than the capacity. With capacity 10, 8
  // bytes stored and a 5-byte Write, 2 bytes are stored and then the Write throws.
  size_t room = files_.disk_capacity - std::min(files_.disk_capacity, files_.written.size());
  files_.written.append(data, std::min(size, room));
  if (size > room) throw InOutError(files_.write_error);
}

void MemoryOutput::Close() {
  files_.output_closed = true;
  // When both are set, fail_close is checked first and wins.
  if (files_.fail_close) throw InOutError(files_.write_error);
  if (files_.close_errno != 0) throw IoErrorFromErrno(files_.close_errno);
}

std::unique_ptr<InputFile> MemoryFiles::OpenInput(const std::string&) {
  return std::make_unique<MemoryInput>(*this);
}

std::unique_ptr<OutputFile> MemoryFiles::CreateOutput(const std::string&, const InputFile&) {
  output_created = true;
  written.clear();
  return std::make_unique<MemoryOutput>(*this);
}

std::unique_ptr<OutputFile> MemoryFiles::CreateNewFile(const std::string& path) {
  if (create_error != 0) throw InOutError(create_error);
  // A name that already exists gives null and leaves written untouched.
  if (!names.insert(path).second) return nullptr;
  output_created = true;
  written.clear();
  return std::make_unique<MemoryOutput>(*this);
}

bool MemoryFiles::RenameFile(const std::string& from, const std::string& to, bool replace) {
  if (rename_error != 0) throw InOutError(rename_error);
  // A missing source throws, even with replace set, after rename_error has been checked.
  if (names.count(from) == 0) throw InOutError(2);
  // Without replace, an existing target leaves both names as they were and returns false.
  if (!replace && names.count(to) != 0) return false;
  names.erase(from);
  names.insert(to);
  return true;
}

bool MemoryFiles::RemoveFile(const std::string& path) { return names.erase(path) != 0; }

bool MemoryFiles::RemoveAbandoned(const std::string& path, uint64_t writer) {
  // Files written by this process are never removed. Any other writer's file is removed only if
  // its name exists.
  return writer != process_id && RemoveFile(path);
}

}  // namespace tubral::testing
