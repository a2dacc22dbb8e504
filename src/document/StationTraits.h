// What a gravity station and a magnetic station differ in, as their station sets compute
// them: one StationTraits per station type, and the computations both kinds share
// (StationComputations), made once for a loop over many stations.
#pragma once

#include "document/Misfit.h"
#include "document/ModelState.h"

#include "model/Body.h"
#include "model/KeptEdges.h"
#include "model/MagMeasurement.h"
#include "model/MagneticSettings.h"
#include "model/Measurement.h"
#include "model/OneBased.h"
#include "model/Station.h"

#include <cstdint>
#include <tuple>

namespace veltrano {

template <class Station>
struct StationTraits;

// A gravity station: one value in mGal.
template <>
struct StationTraits<Measurement> {
    static constexpr Stations kind = Stations::Gravity;
    static constexpr FailedCalculation::Anomaly anomaly = FailedCalculation::Anomaly::Gravity;
    // What a station reads besides itself and the bodies: nothing.
    static std::tuple<> reads(const MagneticSettings& /*field*/) { return {}; }
    static body::Walk walk(const body& b) { return b.gravityWalk(); }
    static constexpr KeptEdges::Sums keptSums = KeptEdges::Sums::Pull;
    // A new station: no observed value, no error.
    static Measurement newStation(StationOwner* owner);
    // A station without a position: its calculated value is its observed one.
    static void takeObservedAsCalculated(Measurement& s) { s.totalCalcAnomaly = s.ObsAnomaly; }
    // The calculated total, as a value.
    using Total = double;
    static Total totalOf(const Measurement& s) { return s.totalCalcAnomaly; }
    // Paste Model Values at a station with a position: the calculated value plus the offset observed.
    static bool pasteCalculated(Measurement& s, double offset);
    // The mean of observed minus calculated, and the RMS misfit with the offset as (o - f) - c:
    // one value a station, whatever the component asked for.
    // The stations whose values were not computed count in neither (notComputed).
    static double meanOffset(const OneBased<Measurement>& stations, MagComponent /*shown*/, NotComputed notComputed)
    {
        return gravityMeanOffset(stations, notComputed);
    }
    static double misfit(const OneBased<Measurement>& stations, MagComponent /*shown*/, double offset, NotComputed notComputed)
    {
        return gravityRms(stations, offset, notComputed);
    }
    static int32_t observedCount(const OneBased<Measurement>& stations, MagComponent /*shown*/, NotComputed notComputed)
    {
        return gravityObservedCount(stations, notComputed);
    }
};

// A magnetic station: vectors in nT.
template <>
struct StationTraits<MagMeasurement> {
    static constexpr Stations kind = Stations::Magnetic;
    static constexpr FailedCalculation::Anomaly anomaly = FailedCalculation::Anomaly::Magnetic;
    // The model's field and View marks.
    static std::tuple<MagneticSettings> reads(const MagneticSettings& field) { return {field}; }
    static body::Walk walk(const body& b) { return b.magWalk(); }
    static constexpr KeptEdges::Sums keptSums = KeptEdges::Sums::Field;
    // No position yet (0, 0), every observed component and every error missing, a zero
    // calculated total.
    static MagMeasurement newStation(StationOwner* owner);
    // A copy, not the observed vector itself.
    static void takeObservedAsCalculated(MagMeasurement& s) { s.totalCalcAnomaly = s.ObsAnomaly->copy(); }
    // The calculated total, as a value; (0, 0, 0) where there is none.
    using Total = myVector3d;
    static Total totalOf(const MagMeasurement& s) { return s.totalCalcAnomaly ? *s.totalCalcAnomaly : myVector3d{}; }
    // All three components; nothing at a station never computed.
    static bool pasteCalculated(MagMeasurement& s, double offset);
    // The same in the component shown, with the offset as o - (c + f).
    static double meanOffset(const OneBased<MagMeasurement>& stations, MagComponent shown, NotComputed notComputed)
    {
        return magneticMeanOffset(stations, shown, notComputed);
    }
    static double misfit(const OneBased<MagMeasurement>& stations, MagComponent shown, double offset, NotComputed notComputed)
    {
        return magneticRms(stations, shown, offset, notComputed);
    }
    static int32_t observedCount(const OneBased<MagMeasurement>& stations, MagComponent shown, NotComputed notComputed)
    {
        return magneticObservedCount(stations, shown, notComputed);
    }
};

// Gives a magnetic station its observed vector and its errors, both in one allocation.
void setObserved(MagMeasurement& s, const myVector3d& observed, const myVector3d& error);

// What a station computes, made once for a loop over many stations; the same for both
// kinds but for what their stations read besides themselves and the bodies
// (StationTraits::reads(field): nothing, or the model's field and View marks), copied
// once, when the function is made, so that a station then reads only its own values, the
// bodies and these (stations may be recomputed on several threads).
template <class Station>
struct StationComputations {
    // Every body recomputed at a station; false on a failure, for the caller to report
    // (Settled: the caller settled every body, see settleBodies).
    static auto recomputation(const MagneticSettings& field, BodyOrientation orientation = BodyOrientation::Settle)
    {
        return [read = StationTraits<Station>::reads(field), orientation](Station& s) {
            return std::apply([&](const auto&... r) { return s.updateAll(r..., orientation); }, read);
        };
    }
    static bool recompute(Station& s, const MagneticSettings& field) { return recomputation(field)(s); }
    // Body b's entry dropped and the rest recomputed; false on a failure.
    static auto bodyRemoval(int32_t b, const MagneticSettings& field, BodyOrientation orientation)
    {
        return [b, read = StationTraits<Station>::reads(field), orientation](Station& s) {
            return std::apply([&](const auto&... r) { return s.deleteBody(b, r..., orientation); }, read);
        };
    }
    // Body b recomputed at a station, its orientation settled by the caller.
    static auto bodyRecalculation(int32_t b, const MagneticSettings& field)
    {
        return [b, read = StationTraits<Station>::reads(field)](Station& s) {
            std::apply([&](const auto&... r) { s.recalculateBody(b, r..., BodyOrientation::Settled); }, read);
        };
    }
    // The same with the edge terms kept at station k (prepared for the body's walk and
    // the sums the station needs: StationTraits::walk, keptSums).
    static auto keptRecalculation(int32_t b, StationEdgeSums& edges, const MagneticSettings& field)
    {
        return [b, &edges, read = StationTraits<Station>::reads(field)](Station& s, int32_t k) {
            std::apply([&](const auto&... r) { s.recalculateBody(b, r..., edges, k); }, read);
        };
    }
};

} // namespace veltrano
