// Loops that run after Qt's drawing, in their VEX form where the processor has AVX.
#pragma once

// The painter's own vector code may leave the upper halves of the vector registers in use,
// and the older form of an SSE instruction then waits on them (the point mapping ran five
// times slower after a paint's first fill). A function marked VELTRANO_VEX_VERSION comes in
// an AVX version too, chosen once, when the program is loaded.
#if defined(__SSE2__) && defined(__x86_64__) && defined(__linux__) && defined(__GLIBC__)
#define VELTRANO_VEX_VERSION __attribute__((target_clones("avx", "default")))
#else
#define VELTRANO_VEX_VERSION
#endif
