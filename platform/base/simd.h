#pragma once
// Which vector paths this build compiles. Every x86-64 machine has SSE2, so
// its paths are built in; the AVX2 (and wider) paths are built beside them
// and chosen at run time. A build configured with -DVEX_SIMD=OFF defines
// VEX_NO_SIMD and keeps only the portable paths, which are all that other
// machines (WebAssembly among them) run, so the suite can prove them here.

#if defined(__SSE2__) && !defined(VEX_NO_SIMD)
#define VEX_SSE2 1
#include <immintrin.h>
#else
#define VEX_SSE2 0
#endif

#if VEX_SSE2 && defined(__GNUC__) && defined(__x86_64__)
#define VEX_AVX2_AT_RUN_TIME 1
#else
#define VEX_AVX2_AT_RUN_TIME 0
#endif
