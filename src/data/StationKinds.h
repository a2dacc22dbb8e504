// What a gravity station and a magnetic station differ in, as the station windows see it:
// StationKind, the single place of a window's differences that follow from its station
// type alone (what they compute: StationTraits, beside the
// stations in the document; the window's other differences: the virtual functions its
// class overrides).
#pragma once

#include "document/StationTraits.h"
#include "modelwindow/ModelTable.h"
#include "modelwindow/WindowLinks.h"

#include "model/MagMeasurement.h"
#include "model/Measurement.h"
#include "model/OneBased.h"

#include <cstdint>
#include <string>
#include <type_traits>

namespace veltrano {

// What the questions call a kind's stations, the name a save question proposes, and the
// name File > Save proposes.
struct StationNames {
    const char* data;
    const char* proposed;
    const char* save;
};

// The window of a kind of station: gravity (one value in mGal) or magnetics (vectors in nT, of
// which the window shows one component).
template <class Station>
struct StationKind : StationTraits<Station> {
    static constexpr bool gravity = StationTraits<Station>::kind == Stations::Gravity;
    // The interface the model, section and application reach the window through.
    using Link = std::conditional_t<gravity, DataWindowLink, MagWindowLink>;
    // The window as the model window keeps its frame.
    static constexpr ModelTable::OtherWindow frame = gravity ? ModelTable::OtherWindow::Gravity
                                                             : ModelTable::OtherWindow::Magnetic;
    static constexpr StationNames names = gravity
        ? StationNames{"gravity data", "myGravityData", "myGravityData.txt"}
        : StationNames{"magnetics data", "myMagneticData", "myMagneticsData.txt"};
    // The data file's text.
    static std::string fileText(const OneBased<Station>& stations, bool withErrors);
};

template <>
std::string StationKind<Measurement>::fileText(const OneBased<Measurement>& stations, bool withErrors);
template <>
std::string StationKind<MagMeasurement>::fileText(const OneBased<MagMeasurement>& stations, bool withErrors);

} // namespace veltrano
