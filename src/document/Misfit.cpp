#include "document/Misfit.h"

#include "model/MissingValue.h"

#include <algorithm>
#include <cmath>

namespace veltrano {

namespace {

// A residual of the kind's form; at a quarter of every value it is a quarter of the residual,
// and cannot overflow.
double residual(double observed, double calculated, double offset, Residual form)
{
    return form == Residual::OffsetFromObserved ? (observed - offset) - calculated
                                                : observed - (calculated + offset);
}

// Whether station k's calculated value was not computed.
bool skipped(NotComputed notComputed, int32_t k)
{
    return notComputed && static_cast<std::size_t>(k) < notComputed->size() && (*notComputed)[static_cast<std::size_t>(k)];
}

// The gravity stations with an observed value and a computed one: their observed and calculated values.
ObservedStations observedStations(const OneBased<Measurement>& stations, NotComputed notComputed)
{
    return [&stations, notComputed](const std::function<void(double, double)>& visit) {
        int32_t n = 0;
        for (int32_t k = 1; k <= stations.ubound(); ++k) {
            const Measurement& s = stations(k);
            if (isMissingValue(s.ObsAnomaly) || skipped(notComputed, k))
                continue;
            visit(s.ObsAnomaly, s.totalCalcAnomaly);
            ++n;
        }
        return n;
    };
}

// The stations with an observed value of the component and a computed one: their observed and
// calculated values.
ObservedStations observedStations(const OneBased<MagMeasurement>& stations, MagComponent c, NotComputed notComputed)
{
    return [&stations, c, notComputed](const std::function<void(double, double)>& visit) {
        int32_t n = 0;
        for (int32_t k = 1; k <= stations.ubound(); ++k) {
            const MagMeasurement& s = stations(k);
            const double o = componentValue(s.ObsAnomaly, c);
            if (isMissingValue(o) || skipped(notComputed, k))
                continue;
            visit(o, componentValue(s.totalCalcAnomaly, c));
            ++n;
        }
        return n;
    };
}

} // namespace

double componentValue(const Vector3dRef& v, MagComponent c)
{
    return v ? componentOf(*v, c) : kMissingValue;
}

double meanOffset(const ObservedStations& stations)
{
    double sum = 0;
    const int32_t n = stations([&](double o, double c) { sum = (sum + o) - c; });
    if (n < 1)
        return 0;
    if (std::isfinite(sum))
        return sum / n;
    // Each quarter difference over n is at most half the largest double: the sum of them stays
    // finite, and only the true mean, four times it, may not be.
    double quarter = 0;
    stations([&](double o, double c) { quarter += (o / 4 - c / 4) / n; });
    return 4 * quarter;
}

double rmsMisfit(const ObservedStations& stations, double offset, Residual form)
{
    double sum = 0;
    const int32_t n = stations([&](double o, double c) {
        const double d = residual(o, c, offset, form);
        sum += d * d;
    });
    if (n < 1)
        return 0;
    if (std::isfinite(sum))
        return std::sqrt(sum / n);
    double largest = 0;
    stations([&](double o, double c) { largest = std::max(largest, std::abs(residual(o / 4, c / 4, offset / 4, form))); });
    double ratios = 0;
    stations([&](double o, double c) {
        const double r = residual(o / 4, c / 4, offset / 4, form) / largest;
        ratios += r * r / n;
    });
    return 4 * (largest * std::sqrt(ratios));
}

double gravityMeanOffset(const OneBased<Measurement>& stations, NotComputed notComputed)
{
    return meanOffset(observedStations(stations, notComputed));
}

double gravityRms(const OneBased<Measurement>& stations, double offset, NotComputed notComputed)
{
    return rmsMisfit(observedStations(stations, notComputed), offset, Residual::OffsetFromObserved);
}

double magneticMeanOffset(const OneBased<MagMeasurement>& stations, MagComponent c, NotComputed notComputed)
{
    return meanOffset(observedStations(stations, c, notComputed));
}

double magneticRms(const OneBased<MagMeasurement>& stations, MagComponent c, double offset, NotComputed notComputed)
{
    return rmsMisfit(observedStations(stations, c, notComputed), offset, Residual::OffsetOnCalculated);
}

int32_t gravityObservedCount(const OneBased<Measurement>& stations, NotComputed notComputed)
{
    return observedStations(stations, notComputed)([](double, double) {});
}

int32_t magneticObservedCount(const OneBased<MagMeasurement>& stations, MagComponent c, NotComputed notComputed)
{
    return observedStations(stations, c, notComputed)([](double, double) {});
}

} // namespace veltrano
