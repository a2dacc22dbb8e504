// The gravity window's mean offset and RMS misfit, and the misfit's label text.
#pragma once

#include "model/Measurement.h"
#include "model/OneBased.h"

#include <string>

namespace veltrano {

// The mean of observed minus calculated over the stations with an observed value
// (a station without a position counts with its calculated value, its observed
// one); 0 when none has an observed value.
double gravityMeanOffset(const OneBased<Measurement>& stations);

// The RMS of observed minus (calculated + offset) over the stations with an
// observed value, the running sum held in single precision; 0 when none has one.
float gravityRms(const OneBased<Measurement>& stations, double offset);

// A single-precision number as the shortest text that reads back to it.
std::string strSingle(float value);

// "RMS Misfit = " rms " mGal".
std::string gravityRmsText(float rms);

} // namespace veltrano
