// What a gravity station and a magnetic station differ in, as the station windows see it:
// one StationKind per station type, each the single place of its window's differences
// that follow from the station alone (what the window's other differences are: the
// virtual functions its class overrides).
#pragma once

#include "modelwindow/WindowLinks.h"

#include "model/MagMeasurement.h"
#include "model/MagneticSettings.h"
#include "model/Measurement.h"
#include "model/OneBased.h"

#include <QString>

#include <cstdint>
#include <string>

namespace veltrano {

class ModelTable;

template <class Station>
struct StationKind;

// A gravity station: one value in mGal.
template <>
struct StationKind<Measurement> {
    // The interface the model, section and application reach the window through.
    using Link = DataWindowLink;
    // What its stations compute.
    static constexpr FailedCalculation::Anomaly anomaly = FailedCalculation::Anomaly::Gravity;
    // The model window's link to the window and the frame it keeps of it.
    static Link*& link(ModelTable& mt);
    static OneBased<int32_t>& frame(ModelTable& mt);
    // A new station of the window: no observed value, no error.
    static Measurement newStation(StationOwner* owner);
    // Every body recomputed at a station; false on a failure, for the caller to report.
    // The function is made once for a loop over many stations (Settled: the caller
    // settled every body, see settleBodies). The model's field and View marks, which the
    // window hands to each, are the magnetic stations' alone.
    static auto recomputation(const MagneticSettings& /*field*/, BodyOrientation orientation = BodyOrientation::Settle)
    {
        return [orientation](Measurement& s) { return s.updateAll(orientation); };
    }
    static bool recompute(Measurement& s, const MagneticSettings& field) { return recomputation(field)(s); }
    // Body b's entry dropped and the rest recomputed; false on a failure.
    static auto bodyRemoval(int32_t b, const MagneticSettings& /*field*/, BodyOrientation orientation)
    {
        return [b, orientation](Measurement& s) { return s.deleteBody(b, orientation); };
    }
    // Body b recomputed at a station, its orientation settled by the caller.
    static auto bodyRecalculation(int32_t b, const MagneticSettings& /*field*/)
    {
        return [b](Measurement& s) { s.recalculateBody(b, BodyOrientation::Settled); };
    }
    // The same with the edge terms kept at station k (prepared for the body's walk and
    // the sums the station needs).
    static body::Walk walk(const body& b) { return b.gravityWalk(); }
    static constexpr KeptEdges::Sums keptSums = KeptEdges::Sums::Pull;
    static auto keptRecalculation(int32_t b, KeptEdges& edges, const MagneticSettings& /*field*/)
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
    static Link*& link(ModelTable& mt);
    static OneBased<int32_t>& frame(ModelTable& mt);
    // Every observed component and every error missing, a zero calculated total.
    static MagMeasurement newStation(StationOwner* owner);
    // The field and the View marks are copied once, when the function is made: a station
    // then reads only its own values, the bodies and these (stations may be recomputed on
    // several threads).
    static auto recomputation(const MagneticSettings& field, BodyOrientation orientation = BodyOrientation::Settle)
    {
        return [field, orientation](MagMeasurement& s) { return s.updateAll(field, orientation); };
    }
    static bool recompute(MagMeasurement& s, const MagneticSettings& field) { return recomputation(field)(s); }
    static auto bodyRemoval(int32_t b, const MagneticSettings& field, BodyOrientation orientation)
    {
        return [b, field, orientation](MagMeasurement& s) { return s.deleteBody(b, field, orientation); };
    }
    static auto bodyRecalculation(int32_t b, const MagneticSettings& field)
    {
        return [b, field](MagMeasurement& s) { s.recalculateBody(b, field, BodyOrientation::Settled); };
    }
    static body::Walk walk(const body& b) { return b.magWalk(); }
    static constexpr KeptEdges::Sums keptSums = KeptEdges::Sums::Field;
    static auto keptRecalculation(int32_t b, KeptEdges& edges, const MagneticSettings& field)
    {
        return [b, &edges, field](MagMeasurement& s, int32_t k) { s.recalculateBody(b, field, edges, k); };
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
