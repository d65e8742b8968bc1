// A drawing's bytes, read in large blocks into one buffer: the storage that
// the text and the binary reader both cut their lines from.
#ifndef TUBRAL_ENGINE_BLOCK_BUFFER_H_
#define TUBRAL_ENGINE_BLOCK_BUFFER_H_

#include <cstddef>
#include <string_view>

#include "engine/files/file_access.h"
#include "engine/read/read_progress.h"

namespace tubral {

/// Holds the bytes [0, end()) of a window onto the file. A reader keeps its
/// place as an offset and says from where on it still needs the bytes when
/// it asks for more. The buffer grows with the longest piece kept, by an
/// eighth at a time, so a long line costs little more than its length, and
/// shrinks again on request.
class BlockBuffer {
 public:
  static constexpr size_t kBlockSize = 256 * 1024;
  static constexpr size_t kUsualCapacity = 2 * kBlockSize;
  /// Zero bytes behind the data that may be loaded (not used) by wide reads.
  static constexpr size_t kPadding = 64;

  /// An empty buffer for `file`, which must outlive it; `progress` counts
  /// every read.
  BlockBuffer(InputFile& file, const ReadProgress& progress);
  ~BlockBuffer();
  BlockBuffer(const BlockBuffer&) = delete;
  BlockBuffer& operator=(const BlockBuffer&) = delete;

  char* data() const { return data_; }
  size_t end() const { return end_; }
  size_t capacity() const { return capacity_; }
  /// True once a read has found the end of the file.
  bool eof() const { return eof_; }

  /// Moves the bytes from `keep` on to the front (offsets drop by `keep`),
  /// grows the buffer when they nearly fill it, and reads up to one block
  /// behind them; sets eof() when the file has no more. Throws InOutError,
  /// or std::bad_alloc.
  void Refill(size_t keep);

  /// Moves the bytes from `keep` on to the front, as Refill does, and gives
  /// the buffer back its usual size when they leave a block of room there.
  void Shrink(size_t keep);

  /// Starts an empty buffer with bytes another reader read from the same
  /// file (and counted), `at_eof` when that read found the file's end.
  /// `bytes` must fit the usual capacity.
  void Preload(std::string_view bytes, bool at_eof);

  /// The progress so far, for a reader that goes on with the same file.
  const ReadProgress& progress() const { return progress_; }

 private:
  void MoveToFront(size_t keep);
  void Grow();

  InputFile& file_;
  ReadProgress progress_;
  char* data_ = nullptr;  // capacity_ bytes, then kPadding
  size_t capacity_ = 0;
  size_t end_ = 0;
  bool eof_ = false;
};

}  // namespace tubral

#endif  // TUBRAL_ENGINE_BLOCK_BUFFER_H_
