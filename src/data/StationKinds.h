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

namespace veltrano {

template <class Station>
struct StationKind;

// A gravity station: one value in mGal.
template <>
struct StationKind<Measurement> {
    // The interface the model, section and application reach the window through.
    using Link = DataWindowLink;
    // What its stations compute.
    static constexpr FailedCalculation::Anomaly anomaly = FailedCalculation::Anomaly::Gravity;
    // The window as the model window keeps its frame.
    static constexpr ModelTable::OtherWindow frame = ModelTable::OtherWindow::Gravity;
    // A new station of the window: no observed value, no error.
    static Measurement newStation(StationOwner* owner);
    // Every body recomputed at a station; false on a failure, for the caller to report.
    // The function is made once for a loop over many stations (Settled: the caller
    // settled every body, see settleBodies).
    static auto recomputation(BodyOrientation orientation = BodyOrientation::Settle)
    {
        return [orientation](Measurement& s) { return s.updateAll(orientation); };
    }
    static bool recompute(Measurement& s) { return recomputation()(s); }
    // Body b's entry dropped and the rest recomputed; false on a failure.
    static auto bodyRemoval(int32_t b, BodyOrientation orientation)
    {
        return [b, orientation](Measurement& s) { return s.deleteBody(b, orientation); };
    }
    // Body b recomputed at a station, its orientation settled by the caller.
    static auto bodyRecalculation(int32_t b)
    {
        return [b](Measurement& s) { s.recalculateBody(b, BodyOrientation::Settled); };
    }
    // The same with the edge terms kept at station k (prepared for the body's walk and
    // the sums the station needs).
    static body::Walk walk(const body& b) { return b.gravityWalk(); }
    static constexpr KeptEdges::Sums keptSums = KeptEdges::Sums::Pull;
    static auto keptRecalculation(int32_t b, KeptEdges& edges)
    {
        return [b, &edges](Measurement& s, int32_t k) { s.recalculateBody(b, edges, k); };
    }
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
struct StationKind<MagMeasurement> {
    using Link = MagWindowLink;
    static constexpr FailedCalculation::Anomaly anomaly = FailedCalculation::Anomaly::Magnetic;
    static constexpr ModelTable::OtherWindow frame = ModelTable::OtherWindow::Magnetic;
    // Every observed component and every error missing, a zero calculated total.
    static MagMeasurement newStation(StationOwner* owner);
    // The field and the View marks are read once, when the function is made (recompute:
    // at the call).
    static auto recomputation(BodyOrientation orientation = BodyOrientation::Settle)
    {
        return [field = currentMagneticSettings(), orientation](
                   MagMeasurement& s) { return s.updateAll(field, orientation); };
    }
    static bool recompute(MagMeasurement& s) { return recomputation()(s); }
    static auto bodyRemoval(int32_t b, BodyOrientation orientation)
    {
        return [b, field = currentMagneticSettings(), orientation](
                   MagMeasurement& s) { return s.deleteBody(b, field, orientation); };
    }
    // The field and the View marks are read once, here: a station then reads only its
    // own values, the bodies and these (stations may be recomputed on several threads).
    static auto bodyRecalculation(int32_t b)
    {
        return [b, field = currentMagneticSettings()](
                   MagMeasurement& s) { s.recalculateBody(b, field, BodyOrientation::Settled); };
    }
    static body::Walk walk(const body& b) { return b.magWalk(); }
    static constexpr KeptEdges::Sums keptSums = KeptEdges::Sums::Field;
    static auto keptRecalculation(int32_t b, KeptEdges& edges)
    {
        return [b, &edges, field = currentMagneticSettings()](
                   MagMeasurement& s, int32_t k) { s.recalculateBody(b, field, edges, k); };
    }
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
