// Many values mapped to whole pixels at once, four or two at a time in vector registers where
// the processor has them.
#include "canvas/CanvasMapping.h"
#include "canvas/VexVersion.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__SSE2__) && defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define VELTRANO_FOUR_AT_A_TIME 1
#endif

namespace veltrano {

#if defined(VELTRANO_FOUR_AT_A_TIME)
namespace {

// roundedPixels's steps four values at a time, on a processor with AVX; returns how many it mapped.
__attribute__((target("avx"))) std::size_t fourAtATime(
    const double* values, std::size_t n, double scale, double origin, double offset, int32_t* pixels)
{
    const __m256d s = _mm256_set1_pd(scale);
    const __m256d o = _mm256_set1_pd(origin);
    const __m256d d = _mm256_set1_pd(offset);
    const __m256d lowest = _mm256_set1_pd(-2147483648.0);
    const __m256d highest = _mm256_set1_pd(2147483647.0);
    const __m256d half = _mm256_set1_pd(0.5);
    const __m256d minusHalf = _mm256_set1_pd(-0.5);
    const __m256d one = _mm256_set1_pd(1.0);
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        __m256d v = _mm256_add_pd(_mm256_mul_pd(s, _mm256_sub_pd(_mm256_loadu_pd(values + i), o)), d);
        v = _mm256_and_pd(v, _mm256_cmp_pd(v, v, _CMP_ORD_Q));
        v = _mm256_min_pd(_mm256_max_pd(v, lowest), highest);
        const __m128i whole = _mm256_cvttpd_epi32(v);
        const __m256d fraction = _mm256_sub_pd(v, _mm256_cvtepi32_pd(whole));
        // A step of +1, -1 or 0: exact as a double and back.
        const __m256d step = _mm256_sub_pd(_mm256_and_pd(_mm256_cmp_pd(fraction, half, _CMP_GE_OS), one),
            _mm256_and_pd(_mm256_cmp_pd(fraction, minusHalf, _CMP_LE_OS), one));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + i), _mm_add_epi32(whole, _mm256_cvttpd_epi32(step)));
    }
    return i;
}

} // namespace
#endif

VELTRANO_VEX_VERSION void roundedPixels(const double* values, std::size_t n, double scale, double origin, double offset, int32_t* pixels)
{
    std::size_t i = 0;
#if defined(VELTRANO_FOUR_AT_A_TIME)
    if (__builtin_cpu_supports("avx"))
        i = fourAtATime(values, n, scale, origin, offset, pixels);
#endif
#if defined(__SSE2__)
    // roundedPixel's steps, two values at a time: NaN to 0, saturated into the Int32 range
    // (so that the conversion truncates exactly as the one of a 64-bit whole part), the
    // whole part, its fraction (exact), and a step away from zero where the fraction
    // reaches a half.
    const __m128d s = _mm_set1_pd(scale);
    const __m128d o = _mm_set1_pd(origin);
    const __m128d d = _mm_set1_pd(offset);
    const __m128d lowest = _mm_set1_pd(-2147483648.0);
    const __m128d highest = _mm_set1_pd(2147483647.0);
    const __m128d half = _mm_set1_pd(0.5);
    const __m128d minusHalf = _mm_set1_pd(-0.5);
    for (; i + 2 <= n; i += 2) {
        __m128d v = _mm_add_pd(_mm_mul_pd(s, _mm_sub_pd(_mm_loadu_pd(values + i), o)), d);
        v = _mm_and_pd(v, _mm_cmpord_pd(v, v));
        v = _mm_min_pd(_mm_max_pd(v, lowest), highest);
        const __m128i whole = _mm_cvttpd_epi32(v);
        const __m128d fraction = _mm_sub_pd(v, _mm_cvtepi32_pd(whole));
        // The comparisons give all ones (-1) for true, one 64-bit lane each: their low halves.
        const __m128i up = _mm_shuffle_epi32(_mm_castpd_si128(_mm_cmpge_pd(fraction, half)), 0x08);
        const __m128i down = _mm_shuffle_epi32(_mm_castpd_si128(_mm_cmple_pd(fraction, minusHalf)), 0x08);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(pixels + i), _mm_add_epi32(_mm_sub_epi32(whole, up), down));
    }
#endif
    for (; i < n; ++i)
        pixels[i] = roundedPixel(scale * (values[i] - origin) + offset);
}

} // namespace veltrano
