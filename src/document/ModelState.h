// The plain parts of a model besides its bodies: the section's bounds, the display units, the View marks
// and the ambient field.
#pragma once

namespace veltrano {

// The stations of one kind, or of both, gravity first.
enum class Stations { Both, Gravity, Magnetic };

// What changed of the stations of one kind as their views show them: their observed values
// (the section redraws their observed profile and marks); their calculated values alone, as a
// body computed anew there changes them (their window shows them again, the section its
// profiles); or more (the
// calculated values, the positions, the stations themselves, the offset, the component or the
// columns their window shows: the section reloads every profile).
enum class StationChange { Observed, Calculated, Everything };

// The section's bounds in metres; depths positive down.
struct SectionEdges {
    double leftEdge = 0;
    double rightEdge = 0;
    double topEdge = 0; // negative above the surface
    double bottom = 0;
    bool operator==(const SectionEdges&) const = default;
};

// The units the lists and files show. Vertices are held in the display distance unit.
struct DisplayUnits {
    double distanceUnit = 0;       // metres per display distance unit (1 or 1000)
    double densityUnit = 0;        // g/cc per display density unit (1 or 0.001)
    double susceptibilityUnit = 0; // display susceptibility unit in cgs (1, or 1/(4 pi) for SI)
    // Susceptibility in cgs and remanence in emu/cc; else both in SI (remanence in A/m).
    bool cgs() const { return susceptibilityUnit == 1; }
    // A density in g/cc in the display unit, and one in the display unit in g/cc: where the
    // unit is a power of ten (kg/m^3) the decimal point of the value's shortest text moved
    // (decimalShifted), so that -0.35 g/cc is -350 kg/m^3 and what is typed in either unit
    // shows again as typed in both.
    double densityShown(double gPerCc) const;
    double densityStored(double shown) const;
    // The same for the susceptibility (cgs) and the remanence (emu/cc; A/m is the power of ten
    // 0.001 emu/cc). A unit that is no power of ten (SI susceptibility, 1/(4 pi) cgs) stores
    // the shown value times the unit, and shows the shortest decimal that stores the value
    // again (convertedShown).
    double susceptibilityShown(double cgsValue) const;
    double susceptibilityStored(double shown) const;
    double remanenceUnit() const { return cgs() ? 1 : 0.001; }
    double remanenceShown(double emuPerCc) const;
    double remanenceStored(double shown) const;
    bool operator==(const DisplayUnits&) const = default;
};

// Which anomalies are computed and shown: gravity, induced and remanent magnetics.
struct ViewMarks {
    bool useGravity = false;
    bool useInduced = false;
    bool useRemanent = false;
    bool operator==(const ViewMarks&) const = default;
};

// The ambient field the magnetic stations are computed in, and the profile's azimuth. In
// latitude mode (useMagDecInc false) the field is the dipole field of the latitude.
struct AmbientField {
    double latitude = 0;       // degrees
    double MagDeclination = 0; // radians
    double MagInclination = 0; // radians
    double MagIntensity = 0;   // nT
    double ProfileAzimuth = 0; // radians
    bool useMagDecInc = false; // the inclination, intensity and declination given directly
    bool operator==(const AmbientField&) const = default;
};

} // namespace veltrano
