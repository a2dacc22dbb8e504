// The checks that a faster way of drawing gives Qt's own pixels: lines and stamps written
// straight into an image, list cells and text lines drawn from kept layouts. Each check draws a
// few cases both ways once and is kept for the run; where any pixel differs, Qt draws.
// A test can have the checks of a kind made anew, with the faster way's pixels changed so that
// they differ: the drawing code compares through here and keeps its checks for one round.
#pragma once

#include <cstdint>
#include <functional>

class QImage;

namespace veltrano {

enum class PixelCheck : uint8_t { DirectPixels, PlainCells, TextLines };

// The round of the checks of `which`: a check kept from another round is made anew.
uint64_t pixelCheckRound(PixelCheck which);
// Whether the faster way drew `fast` as Qt drew `byQt`, every pixel (`fast` first changed as a
// test asked, where one did).
bool pixelsAlike(PixelCheck which, const QImage& byQt, QImage& fast);

// For tests: the checks of `which` made anew at their next use, the faster way's drawing passed
// to `alter` before it is compared (a test makes it differ; none leaves it as drawn).
void checkPixelsAgain(PixelCheck which, std::function<void(QImage&)> alter = {});

} // namespace veltrano
