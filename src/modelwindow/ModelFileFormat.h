// Pieces of the model file format shared by its writer and its reader.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

namespace veltrano::modelfile {

// A colour component as the file holds it: 0 to 255.
inline int32_t colourComponent(int32_t value)
{
    return std::clamp<int32_t>(value, 0, 255);
}

// A label as one field: commas, and line ends that would split the line, become "_".
inline std::string labelField(std::string label)
{
    std::replace_if(label.begin(), label.end(), [](char c) { return c == ',' || c == '\n' || c == '\r'; }, '_');
    return label;
}

} // namespace veltrano::modelfile
