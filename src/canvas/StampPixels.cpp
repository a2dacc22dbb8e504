// Stamps of one opaque colour and lines written straight into an image's pixels.
#include "canvas/StampPixels.h"

#include "canvas/VexVersion.h"
#include "platform/PixelChecks.h"

#include <QImage>
#include <QPainter>
#include <QPen>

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
    if (p.testRenderHint(QPainter::Antialiasing) || !directPixelsMatchQt())
        return std::nullopt;
    return ImagePixels::of(p);
}

std::vector<StampSpan> spansOf(const QImage& image)
{
    std::vector<StampSpan> spans;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width();) {
            if (qAlpha(line[x]) == 0) {
                ++x;
                continue;
            }
            const int first = x;
            while (x < image.width() && qAlpha(line[x]) != 0)
                ++x;
            spans.push_back({first, y, x - first});
        }
    }
    return spans;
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

bool writeOpaqueLine(const ImagePixels& target, QRgb colour, const QLine& l)
{
    if ((l.x1() == l.x2()) != (l.y1() == l.y2())) {
        if (!target.image.contains(l.p1()) || !target.image.contains(l.p2()))
            return false;
        fillPixels(target, colour, std::min(l.x1(), l.x2()), std::min(l.y1(), l.y2()), std::max(l.x1(), l.x2()),
            std::max(l.y1(), l.y2()));
        return true;
    }
    if (!writesLine(target, l.x1(), l.y1(), l.x2(), l.y2()))
        return false;
    writeLine(target, colour, l.x1(), l.y1(), l.x2(), l.y2());
    return true;
}

namespace {

// Whether they agree, and the round of the checks that found it.
std::optional<bool> directPixelsAgree;
uint64_t directPixelsRound = 0;

// Lines from a centre to every pixel of a square around it and back, straight ones, points and
// long ones, some reaching out of the clip, and a stamp at places inside, across and outside
// the clip, drawn by Qt and written straight into the pixels where they can be: alike?
bool drawnAlike(QImage::Format format, const QRect& clip, int pen)
{
    constexpr int kSide = 48;
    QImage byQt(kSide, kSide, QImage::Format_RGB32);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            byQt.setPixel(x, y, qRgb((x * 37) % 256, (y * 23) % 256, ((x + y) * 11) % 256));
    byQt = byQt.convertToFormat(format);
    QImage direct = byQt.copy();
    const QColor colour(20, 90, 30);
    QPen qpen(colour);
    qpen.setWidth(pen);
    qpen.setCapStyle(Qt::SquareCap);
    qpen.setJoinStyle(Qt::MiterJoin);
    QPainter q(&byQt);
    QPainter d(&direct);
    for (QPainter* p : {&q, &d}) {
        if (!clip.isNull())
            p->setClipRect(clip);
        p->setPen(qpen);
        p->setBrush(Qt::NoBrush);
    }
    const std::optional<ImagePixels> pixels = ImagePixels::of(d);
    if (!pixels)
        return false;
    std::vector<QLine> lines;
    const QPoint centre(24, 22);
    constexpr int kReach = 9;
    for (int i = -kReach; i <= kReach; ++i)
        for (const QPoint to : {QPoint(i, -kReach), QPoint(i, kReach), QPoint(-kReach, i), QPoint(kReach, i)}) {
            lines.emplace_back(centre, centre + to);
            lines.emplace_back(centre + to + QPoint(1, 1), centre + QPoint(1, 1));
        }
    for (const QLine& l : {QLine(centre, centre), QLine(1, 2, 46, 9), QLine(45, 1, 2, 40), QLine(3, 46, 5, 1),
             QLine(2, 30, 40, 30), QLine(30, 45, 30, 3), QLine(0, 0, 47, 47), QLine(-4, 10, 60, 12)})
        lines.push_back(l);
    for (const QLine& l : lines) {
        q.drawLine(l);
        if (!writeOpaqueLine(*pixels, colour.rgba(), l))
            d.drawLine(l);
    }
    QImage stamp(9, 9, QImage::Format_ARGB32_Premultiplied);
    stamp.fill(Qt::transparent);
    {
        QPainter s(&stamp);
        s.setPen(Qt::NoPen);
        s.setBrush(colour);
        s.drawEllipse(0, 0, 8, 8);
    }
    const std::vector<StampSpan> spans = spansOf(stamp);
    for (const QPoint at : {QPoint(5, 6), QPoint(20, 33), QPoint(3, 5), QPoint(34, 30), QPoint(43, 41), QPoint(-4, 20)}) {
        q.drawImage(at, stamp);
        fillSpans(*pixels, colour.rgba(), stamp.size(), spans.data(), spans.size(), at.x(), at.y());
    }
    q.end();
    d.end();
    return pixelsAlike(PixelCheck::DirectPixels, byQt, direct);
}

} // namespace

bool directPixelsMatchQt()
{
    if (!directPixelsAgree || directPixelsRound != pixelCheckRound(PixelCheck::DirectPixels)) {
        directPixelsRound = pixelCheckRound(PixelCheck::DirectPixels);
        bool alike = true;
        for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied})
            for (const QRect& clip : {QRect(), QRect(7, 9, 30, 27)})
                for (const int pen : {1, 0})
                    alike = alike && drawnAlike(format, clip, pen);
        directPixelsAgree = alike;
    }
    return *directPixelsAgree;
}

} // namespace veltrano
