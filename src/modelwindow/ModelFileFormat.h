// Pieces of the model file format shared by its writer and its reader.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace veltrano::modelfile {

// The comma-separated fields of a line, empty ones included; a line without a
// comma is one field.
inline std::vector<std::string> splitFields(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(',', start);
        if (comma == std::string::npos) {
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, comma - start));
        start = comma + 1;
    }
}

// A line's key against a key of the format, ignoring letter case.
inline bool isKey(const std::string& field, const char* key)
{
    std::size_t i = 0;
    for (; i < field.size() && key[i]; ++i) {
        char a = field[i];
        char b = key[i];
        if (a >= 'A' && a <= 'Z')
            a = static_cast<char>(a - 'A' + 'a');
        if (b >= 'A' && b <= 'Z')
            b = static_cast<char>(b - 'A' + 'a');
        if (a != b)
            return false;
    }
    return i == field.size() && key[i] == 0;
}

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
