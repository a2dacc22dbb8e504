#include "model/FieldProjection.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <deque>
#include <mutex>

namespace veltrano {

namespace {

struct KnownField {
    std::uint64_t inclination = 0;
    std::uint64_t azimuth = 0;
    FieldProjection projection;
};

} // namespace

const FieldProjection* fieldProjection(const MagneticSettings& field)
{
    const double azimuth = field.azimuth - field.declination;
    const auto inclinationBits = std::bit_cast<std::uint64_t>(field.inclination);
    const auto azimuthBits = std::bit_cast<std::uint64_t>(azimuth);
    // A pass over the stations asks for the same field at every station.
    thread_local const KnownField* last = nullptr;
    if (last && last->inclination == inclinationBits && last->azimuth == azimuthBits)
        return &last->projection;
    // The fields seen so far: a handful in a run (the user sets the field by hand). A
    // deque keeps its elements in place as it grows.
    static std::mutex mutex;
    static std::deque<KnownField> known;
    const std::lock_guard lock(mutex);
    for (const KnownField& k : known) {
        if (k.inclination == inclinationBits && k.azimuth == azimuthBits) {
            last = &k;
            return &k.projection;
        }
    }
    KnownField& k = known.emplace_back();
    k.inclination = inclinationBits;
    k.azimuth = azimuthBits;
    k.projection.cosInclination = std::cos(field.inclination);
    k.projection.cosAzimuth = std::cos(azimuth);
    k.projection.sinInclination = std::sin(field.inclination);
    last = &k;
    return &k.projection;
}

} // namespace veltrano
