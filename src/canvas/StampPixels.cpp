// Opaque stamps written straight into an image's pixels.
#include "canvas/StampPixels.h"

#include <algorithm>
#include <cstring>

// Where the processor has AVX, the loops in their VEX form: the painter's vector code may
// leave the upper halves of the vector registers in use, and older SSE instructions then
// wait on them (see PixelRounding.cpp). The version is chosen once, when the program is loaded.
#if defined(__SSE2__) && defined(__x86_64__) && defined(__linux__) && defined(__GLIBC__)
#define VELTRANO_VEX_VERSION __attribute__((target_clones("avx", "default")))
#else
#define VELTRANO_VEX_VERSION
#endif

namespace veltrano {

namespace {

// The span's part inside the clip, in target pixels: its row, first column and length (0: none).
struct Placed {
    int32_t row, column, length, skipped;
};

inline Placed place(const QRect& clip, const StampSpan& s, int32_t x, int32_t y)
{
    const int64_t row = int64_t{y} + s.y;
    const int64_t first = int64_t{x} + s.x;
    const int64_t from = std::max<int64_t>(first, clip.left());
    const int64_t to = std::min<int64_t>(first + s.length - 1, clip.right());
    if (row < clip.top() || row > clip.bottom() || from > to)
        return {0, 0, 0, 0};
    return {static_cast<int32_t>(row), static_cast<int32_t>(from), static_cast<int32_t>(to - from + 1),
        static_cast<int32_t>(from - first)};
}

} // namespace

VELTRANO_VEX_VERSION void copySpans(uchar* target, qsizetype targetStride, const QRect& clip, const uchar* stamp,
    qsizetype stampStride, const StampSpan* spans, std::size_t count, int32_t x, int32_t y)
{
    for (std::size_t k = 0; k < count; ++k) {
        const StampSpan& s = spans[k];
        const Placed p = place(clip, s, x, y);
        if (p.length == 0)
            continue;
        auto* out = reinterpret_cast<QRgb*>(target + p.row * targetStride) + p.column;
        const auto* in = reinterpret_cast<const QRgb*>(stamp + s.y * stampStride) + s.x + p.skipped;
        for (int32_t i = 0; i < p.length; ++i)
            out[i] = in[i];
    }
}

VELTRANO_VEX_VERSION void fillSpans(uchar* target, qsizetype targetStride, const QRect& clip, QRgb colour,
    const StampSpan* spans, std::size_t count, int32_t x, int32_t y)
{
    for (std::size_t k = 0; k < count; ++k) {
        const Placed p = place(clip, spans[k], x, y);
        if (p.length == 0)
            continue;
        auto* out = reinterpret_cast<QRgb*>(target + p.row * targetStride) + p.column;
        for (int32_t i = 0; i < p.length; ++i)
            out[i] = colour;
    }
}

} // namespace veltrano
