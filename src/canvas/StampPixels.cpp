// Stamps of one opaque colour and lines written straight into an image's pixels.
#include "canvas/StampPixels.h"

#include "canvas/VexVersion.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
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

// n pixels of one colour, four at a time where it can (the last four overlapping the ones before).
inline void fillRun(QRgb* out, int32_t n, QRgb colour)
{
#if defined(__SSE2__)
    if (n >= 4) {
        const __m128i c = _mm_set1_epi32(static_cast<int>(colour));
        int32_t i = 0;
        for (; i + 4 <= n; i += 4)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), c);
        if (i < n)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + n - 4), c);
        return;
    }
#endif
    for (int32_t i = 0; i < n; ++i)
        out[i] = colour;
}

// Whether the clip holds the whole stamp of that size with its top-left at (x, y).
inline bool holds(const QRect& clip, QSize size, int32_t x, int32_t y)
{
    return x >= clip.left() && y >= clip.top() && int64_t{x} + size.width() - 1 <= clip.right()
        && int64_t{y} + size.height() - 1 <= clip.bottom();
}

} // namespace

std::optional<ImagePixels> opaquePixels(QPainter& p)
{
    if (p.testRenderHint(QPainter::Antialiasing))
        return std::nullopt;
    return ImagePixels::of(p);
}

VELTRANO_VEX_VERSION void fillSpans(const ImagePixels& target, QRgb colour, QSize size, const StampSpan* spans,
    std::size_t count, int32_t x, int32_t y)
{
    if (holds(target.clip, size, x, y)) {
        for (std::size_t k = 0; k < count; ++k) {
            const StampSpan& s = spans[k];
            fillRun(reinterpret_cast<QRgb*>(target.bits + (y + s.y) * target.stride) + x + s.x, s.length, colour);
        }
        return;
    }
    for (std::size_t k = 0; k < count; ++k) {
        const Placed p = place(target.clip, spans[k], x, y);
        if (p.length == 0)
            continue;
        fillRun(reinterpret_cast<QRgb*>(target.bits + p.row * target.stride) + p.column, p.length, colour);
    }
}

VELTRANO_VEX_VERSION void fillPixels(const ImagePixels& target, QRgb colour, int left, int top, int right, int bottom)
{
    left = std::max(left, target.clip.left());
    right = std::min(right, target.clip.right());
    top = std::max(top, target.clip.top());
    bottom = std::min(bottom, target.clip.bottom());
    for (int row = top; row <= bottom && left <= right; ++row)
        fillRun(reinterpret_cast<QRgb*>(target.bits + row * target.stride) + left, right - left + 1, colour);
}

bool writesLine(const ImagePixels& target, int x1, int y1, int x2, int y2)
{
    // 26.6 coordinates shifted into 16.16 must stay within an int.
    constexpr int kLargestSide = 1 << 15;
    return target.image.width() < kLargestSide && target.image.height() < kLargestSide
        && target.clip.contains(x1, y1) && target.clip.contains(x2, y2);
}

namespace {

// Steps along the longer side: `along` from a to b (a < b), the other coordinate from `from`
// towards `to`; put(along, across) for each pixel. Coordinates in 26.6, the position across
// in 16.16; the start is extended half a pixel back and the end half a pixel on (square ends).
template <class Put>
inline void stepLine(int a, int from, int b, int to, Put put)
{
    const int a6 = a * 64 - 32;
    const int b6 = b * 64 + 32;
    const int inc = static_cast<int>((int64_t{to - from} * 64 * 65536) / ((b - a) * 64));
    int across = from * 64 * 1024 - (inc >> 1);
    int along = (a6 + 32) >> 6;
    const int end = (b6 + 32) >> 6;
    const int round = inc > 0 ? 32 : 0;
    across += ((along * 64) + round - a6) * inc >> 6;
    for (; along < end; ++along) {
        put(along, across >> 16);
        across += inc;
    }
}

} // namespace

void writeLine(const ImagePixels& target, QRgb colour, int x1, int y1, int x2, int y2)
{
    const auto pixel = [&](int x, int y) -> QRgb& {
        return reinterpret_cast<QRgb*>(target.bits + static_cast<qsizetype>(y) * target.stride)[x];
    };
    if (x1 == x2 && y1 == y2) {
        pixel(x1, y1) = colour;
        return;
    }
    if (std::abs(x2 - x1) < std::abs(y2 - y1)) {
        if (y1 > y2) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        stepLine(y1, x1, y2, x2, [&](int y, int x) { pixel(x, y) = colour; });
    } else {
        if (x1 > x2) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        stepLine(x1, y1, x2, y2, [&](int x, int y) { pixel(x, y) = colour; });
    }
}

} // namespace veltrano
