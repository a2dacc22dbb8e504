// What a gravity station and a magnetic station differ in, as the station windows see it:
// one StationKind per station type, each the single place of its window's differences
// that follow from the station alone (what the window's other differences are: the
// virtual functions its class overrides).
#pragma once

#include "common/ModelContext.h"
#include "modelwindow/ModelTable.h"
#include "modelwindow/WindowLinks.h"

#include "model/MagMeasurement.h"
#include "model/Measurement.h"
#include "model/OneBased.h"

#include <QString>

#include <cstdint>
#include <string>
#include <tuple>

namespace veltrano {

template <class Station>
struct StationKind;

// What a station computes, made once for a loop over many stations; the same for both
// kinds but for what their stations read besides themselves and the bodies
// (StationKind::reads(): nothing, or the field and the View marks), taken once, when the
// function is made, so that a station then reads only its own values, the bodies and these
// (stations may be recomputed on several threads).
template <class Station>
struct StationComputations {
    // Every body recomputed at a station; false on a failure, for the caller to report
    // (Settled: the caller settled every body, see settleBodies).
    static auto recomputation(BodyOrientation orientation = BodyOrientation::Settle)
    {
        return [read = StationKind<Station>::reads(), orientation](Station& s) {
            return std::apply([&](const auto&... r) { return s.updateAll(r..., orientation); }, read);
        };
    }
    static bool recompute(Station& s) { return recomputation()(s); }
    // Body b's entry dropped and the rest recomputed; false on a failure.
    static auto bodyRemoval(int32_t b, BodyOrientation orientation)
    {
        return [b, read = StationKind<Station>::reads(), orientation](Station& s) {
            return std::apply([&](const auto&... r) { return s.deleteBody(b, r..., orientation); }, read);
        };
    }
    // Body b recomputed at a station, its orientation settled by the caller.
    static auto bodyRecalculation(int32_t b)
    {
        return [b, read = StationKind<Station>::reads()](Station& s) {
            std::apply([&](const auto&... r) { s.recalculateBody(b, r..., BodyOrientation::Settled); }, read);
        };
    }
    // The same with the edge terms kept at station k (prepared for the body's walk and
    // the sums the station needs: StationKind::walk, keptSums).
    static auto keptRecalculation(int32_t b, KeptEdges& edges)
    {
        return [b, &edges, read = StationKind<Station>::reads()](Station& s, int32_t k) {
            std::apply([&](const auto&... r) { s.recalculateBody(b, r..., edges, k); }, read);
        };
    }
};

// A gravity station: one value in mGal.
template <>
struct StationKind<Measurement> : StationComputations<Measurement> {
    // The interface the model, section and application reach the window through.
    using Link = DataWindowLink;
    // What its stations compute.
    static constexpr FailedCalculation::Anomaly anomaly = FailedCalculation::Anomaly::Gravity;
    // The window as the model window keeps its frame.
    static constexpr ModelTable::OtherWindow frame = ModelTable::OtherWindow::Gravity;
    // What a station reads besides itself and the bodies: nothing.
    static std::tuple<> reads() { return {}; }
    static body::Walk walk(const body& b) { return b.gravityWalk(); }
    static constexpr KeptEdges::Sums keptSums = KeptEdges::Sums::Pull;
    // A new station of the window: no observed value, no error.
    static Measurement newStation(StationOwner* owner);
    // A station without a position: its calculated value is its observed one.
    static void takeObservedAsCalculated(Measurement& s) { s.totalCalcAnomaly = s.ObsAnomaly; }
    // Paste Model Values at a station with a position: the calculated value plus the offset observed.
    static bool pasteCalculated(Measurement& s, double offset);
    // The data file's text.
    static std::string fileText(const OneBased<Measurement>& stations, bool withErrors);
    // What the questions call the stations, the name a save question proposes, and the
    // name File > Save proposes.
    static QString dataName() { return QStringLiteral("gravity data"); }
    static QString proposedFileName() { return QStringLiteral("myGravityData"); }
    static QString saveFileName() { return QStringLiteral("myGravityData.txt"); }
};

// A magnetic station: vectors in nT, of which the window shows one component.
template <>
struct StationKind<MagMeasurement> : StationComputations<MagMeasurement> {
    using Link = MagWindowLink;
    static constexpr FailedCalculation::Anomaly anomaly = FailedCalculation::Anomaly::Magnetic;
    static constexpr ModelTable::OtherWindow frame = ModelTable::OtherWindow::Magnetic;
    // The field and the View marks, as they are now (recompute: at the call).
    static std::tuple<MagneticSettings> reads() { return {currentMagneticSettings()}; }
    static body::Walk walk(const body& b) { return b.magWalk(); }
    static constexpr KeptEdges::Sums keptSums = KeptEdges::Sums::Field;
    // Every observed component and every error missing, a zero calculated total.
    static MagMeasurement newStation(StationOwner* owner);
    // A copy, not the observed vector itself.
    static void takeObservedAsCalculated(MagMeasurement& s) { s.totalCalcAnomaly = s.ObsAnomaly->copy(); }
    // All three components; nothing at a station never computed.
    static bool pasteCalculated(MagMeasurement& s, double offset);
    static std::string fileText(const OneBased<MagMeasurement>& stations, bool withErrors);
    static QString dataName() { return QStringLiteral("magnetics data"); }
    static QString proposedFileName() { return QStringLiteral("myMagneticData"); }
    static QString saveFileName() { return QStringLiteral("myMagneticsData.txt"); }
};

} // namespace veltrano
