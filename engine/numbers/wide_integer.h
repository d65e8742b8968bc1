// The 128-bit unsigned integer of the exact number routes, where the
// compiler has one (GCC and Clang on 64-bit targets; MSVC has none). Code
// takes the routes that need it under `if constexpr (kHasWideInteger)` and
// keeps its portable route for the rest.
#ifndef TUBRAL_ENGINE_WIDE_INTEGER_H_
#define TUBRAL_ENGINE_WIDE_INTEGER_H_

#include <cstdint>

namespace tubral {

#if defined(__SIZEOF_INT128__)
inline constexpr bool kHasWideInteger = true;
using WideUnsigned = unsigned __int128;
#else
/// Without one, the code under `if constexpr (kHasWideInteger)` still has
/// to compile outside a template: it sees a 64-bit stand-in that never runs.
inline constexpr bool kHasWideInteger = false;
using WideUnsigned = uint64_t;
#endif

}  // namespace tubral

#endif  // TUBRAL_ENGINE_WIDE_INTEGER_H_
