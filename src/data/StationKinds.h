// What a gravity station and a magnetic station differ in, as the station windows see it:
// one StationKind per station type, each the single place of its window's differences
// that follow from the station alone (what the window's other differences are: the
// virtual functions its class overrides).
#pragma once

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
// (StationKind::reads(field): nothing, or the model's field and View marks that the window
// hands in), copied once, when the function is made, so that a station then reads only its
// own values, the bodies and these (stations may be recomputed on several threads).
template <class Station>
struct StationComputations {
    // Every body recomputed at a station; false on a failure, for the caller to report
    // (Settled: the caller settled every body, see settleBodies).
    static auto recomputation(const MagneticSettings& field, BodyOrientation orientation = BodyOrientation::Settle)
    {
        return [read = StationKind<Station>::reads(field), orientation](Station& s) {
            return std::apply([&](const auto&... r) { return s.updateAll(r..., orientation); }, read);
        };
    }
    static bool recompute(Station& s, const MagneticSettings& field) { return recomputation(field)(s); }
    // Body b's entry dropped and the rest recomputed; false on a failure.
    static auto bodyRemoval(int32_t b, const MagneticSettings& field, BodyOrientation orientation)
    {
        return [b, read = StationKind<Station>::reads(field), orientation](Station& s) {
            return std::apply([&](const auto&... r) { return s.deleteBody(b, r..., orientation); }, read);
        };
    }
    // Body b recomputed at a station, its orientation settled by the caller.
    static auto bodyRecalculation(int32_t b, const MagneticSettings& field)
    {
        return [b, read = StationKind<Station>::reads(field)](Station& s) {
            std::apply([&](const auto&... r) { s.recalculateBody(b, r..., BodyOrientation::Settled); }, read);
        };
    }
    // The same with the edge terms kept at station k (prepared for the body's walk and
    // the sums the station needs: StationKind::walk, keptSums).
    static auto keptRecalculation(int32_t b, KeptEdges& edges, const MagneticSettings& field)
    {
        return [b, &edges, read = StationKind<Station>::reads(field)](Station& s, int32_t k) {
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
    static std::tuple<> reads(const MagneticSettings& /*field*/) { return {}; }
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
    // The model's field and View marks.
    static std::tuple<MagneticSettings> reads(const MagneticSettings& field) { return {field}; }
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
