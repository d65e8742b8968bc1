// What the processor offers, for the readers that come in several
// implementations and choose one at run time (line ends, plain decimals).
//
// The implementations for x86 processors use GCC's and Clang's target
// attribute; with another compiler, or on another processor, only the
// portable ones are built and TUBRAL_X86_VARIANTS stays undefined.
#ifndef TUBRAL_ENGINE_CPU_FEATURES_H_
#define TUBRAL_ENGINE_CPU_FEATURES_H_

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#define TUBRAL_X86_VARIANTS 1
#endif

// A hot path that keeps its rare branch out of line, or a small helper that
// must be inlined into its loop, says so through these; a compiler that
// knows neither attribute decides for itself.
#if defined(__GNUC__)
#define TUBRAL_NOINLINE [[gnu::noinline]]
#define TUBRAL_ALWAYS_INLINE [[gnu::always_inline]] inline
#elif defined(_MSC_VER)
#define TUBRAL_NOINLINE __declspec(noinline)
#define TUBRAL_ALWAYS_INLINE __forceinline
#else
#define TUBRAL_NOINLINE
#define TUBRAL_ALWAYS_INLINE inline
#endif

namespace tubral {

/// The instruction sets the x86 implementations need; all false where
/// there are none.
struct CpuFeatures {
  bool sse2 = false;
  bool ssse3 = false;
  bool avx2 = false;
};

/// This processor's features, asked once on the first call. Safe to call
/// from any thread.
inline const CpuFeatures& ProcessorFeatures() {
  static const CpuFeatures features = [] {
    CpuFeatures found;
#if defined(TUBRAL_X86_VARIANTS)
    // Fills what __builtin_cpu_supports reads; needed when this runs
    // before the runtime's own constructors did so.
    __builtin_cpu_init();
    found.sse2 = __builtin_cpu_supports("sse2") != 0;
    found.ssse3 = __builtin_cpu_supports("ssse3") != 0;
    found.avx2 = __builtin_cpu_supports("avx2") != 0;
#endif
    return found;
  }();
  return features;
}

}  // namespace tubral

#endif  // TUBRAL_ENGINE_CPU_FEATURES_H_
