/*
 * Keeps a round number and an optional pixel change for each kind of check; a new round tells
 * callers that their kept results are stale.
 */
#include "platform/PixelChecks.h"

#include <QImage>

#include <array>
#include <cstddef>
#include <utility>

namespace veltrano {

namespace {

// Must cover every PixelCheck value, because stateOf uses the enum's number as an index without a
// range check: TextLines is 2.
constexpr std::size_t kPixelCheckKinds = 3;

struct PixelCheckState {
    uint64_t round = 0;
    std::function<void(QImage&)> alter;
};
std::array<PixelCheckState, kPixelCheckKinds> pixelCheckStates;

PixelCheckState& stateOf(PixelCheck which)
{
    return pixelCheckStates[static_cast<std::size_t>(which)];
}

} // namespace

uint64_t pixelCheckRound(PixelCheck which)
{
    return stateOf(which).round;
}

bool pixelsAlike(PixelCheck which, const QImage& byQt, QImage& fast)
{
    if (const std::function<void(QImage&)>& alter = stateOf(which).alter)
        alter(fast);
    return byQt == fast;
}

void checkPixelsAgain(PixelCheck which, std::function<void(QImage&)> alter)
{
    PixelCheckState& state = stateOf(which);
    ++state.round;
    state.alter = std::move(alter);
}

} // namespace veltrano
