// Which file a name or an open file is: its device (on Windows its volume)
// and its number there, so that links and other spellings of one name are
// seen through.
#ifndef TUBRAL_ENGINE_FILE_IDENTITY_H_
#define TUBRAL_ENGINE_FILE_IDENTITY_H_

#include <cstdint>

namespace tubral {

struct FileIdentity {
  uint64_t device = 0;
  uint64_t number = 0;
  bool character_device = false;  // a terminal, /dev/null and the like
  bool operator==(const FileIdentity& other) const {
    return device == other.device && number == other.number;
  }
};

}  // namespace tubral

#endif  // TUBRAL_ENGINE_FILE_IDENTITY_H_
