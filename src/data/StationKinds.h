// What a gravity station and a magnetic station differ in, as the station windows see it:
// one StationKind per station type, each the single place of its window's differences
// that follow from the station alone (what they compute: StationTraits, beside the
// stations in the document; the window's other differences: the virtual functions its
// class overrides).
#pragma once

#include "document/StationTraits.h"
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
struct StationKind<Measurement> : StationTraits<Measurement> {
    // The interface the model, section and application reach the window through.
    using Link = DataWindowLink;
    // The window as the model window keeps its frame.
    static constexpr ModelTable::OtherWindow frame = ModelTable::OtherWindow::Gravity;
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
struct StationKind<MagMeasurement> : StationTraits<MagMeasurement> {
    using Link = MagWindowLink;
    static constexpr ModelTable::OtherWindow frame = ModelTable::OtherWindow::Magnetic;
    static std::string fileText(const OneBased<MagMeasurement>& stations, bool withErrors);
    static QString dataName() { return QStringLiteral("magnetics data"); }
    static QString proposedFileName() { return QStringLiteral("myMagneticData"); }
    static QString saveFileName() { return QStringLiteral("myMagneticsData.txt"); }
};

} // namespace veltrano
