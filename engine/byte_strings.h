// Small helpers for the engine's byte strings.
#ifndef TUBRAL_ENGINE_BYTE_STRINGS_H_
#define TUBRAL_ENGINE_BYTE_STRINGS_H_

#include <string>
#include <string_view>

namespace tubral {

/// Replaces `target` with `bytes`. The engine's strings are reused for
/// short texts all the time; appending to the emptied string copies them
/// without the general replace path of assign.
inline void AssignBytes(std::string& target, std::string_view bytes) {
  target.clear();
  target.append(bytes.data(), bytes.size());
}

}  // namespace tubral

#endif  // TUBRAL_ENGINE_BYTE_STRINGS_H_
