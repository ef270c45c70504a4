#pragma once

// The one place that decides which instructions the lane types (Lanes.h) are built from: SSE2
// wherever the compiler targets it (every x86-64 build), plain C++ elsewhere. Both give the same
// bits, lane for lane; nothing beyond SSE2 is assumed at build time, and fused multiply-adds are
// never used (they would round differently from machine to machine).
#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#define SINEWHORL_HAS_SSE2 1
#include <emmintrin.h>
#else
#define SINEWHORL_HAS_SSE2 0
#endif

// Inlined into the per-sample loops whatever the compiler's size estimate: a call there spills
// every live lane register.
#if defined(__GNUC__)
#define SINEWHORL_INLINE inline __attribute__((always_inline))
#else
#define SINEWHORL_INLINE inline
#endif
