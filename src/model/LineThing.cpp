/*
 * Serves a line from two sets of ends: the pixel ends place the handles and shift with a move,
 * while the raw ends alone give slope and intercept.
 */
#include "model/LineThing.h"

#include "model/NumberText.h"

namespace veltrano {

namespace {
std::shared_ptr<EditHandle> handleAt(int32_t x, int32_t y)
{
    auto handle = std::make_shared<EditHandle>();
    handle->x = x;
    handle->y = y;
    handle->width = 5;
    handle->height = 5;
    return handle;
}

// Shifts a pixel coordinate, clamped into the Int32 range.
int32_t shifted(int32_t value, int64_t by)
{
    return toInt32(static_cast<double>(static_cast<int64_t>(value) + by));
}
} // namespace

std::shared_ptr<EditHandle> LineThing::leftHandle() const
{
    return handleAt(x_left, y_left);
}

std::shared_ptr<EditHandle> LineThing::rightHandle() const
{
    return handleAt(x_right, y_right);
}

double LineThing::trueSlope() const
{
    return (y_raw_right - y_raw_left) / (x_raw_right - x_raw_left);
}

// Raw ends (0, 1) and (4, 3) give slope 0.5, so atX 2 gives 2.
double LineThing::TrueIntercept(double atX) const
{
    return trueSlope() * (atX - x_raw_left) + y_raw_left;
}

void LineThing::moveTo(int32_t newX, int32_t newY)
{
    // Taken before x and y are overwritten, and in 64 bits, as two int32 values can differ by more
    // than an int32 holds.
    const int64_t dx = static_cast<int64_t>(newX) - x;
    const int64_t dy = static_cast<int64_t>(newY) - y;
    x_left = shifted(x_left, dx);
    x_right = shifted(x_right, dx);
    y_left = shifted(y_left, dy);
    y_right = shifted(y_right, dy);
    x = newX;
    y = newY;
}

std::vector<std::pair<std::string, double>> LineThing::makeMessage(double atX) const
{
    // A final F keeps the slope's sign and ignores atX; back() needs the label not empty.
    const bool fixed = !label.empty() && label.back() == 'F';
    if (fixed)
        return {{"App Vel", 1 / trueSlope()}, {"Intercept", TrueIntercept(0)}};
    return {{"App Vel", -1 / trueSlope()}, {"Intercept", TrueIntercept(atX)}};
}

} // namespace veltrano
