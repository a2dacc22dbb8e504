// Lines of comma-separated fields led by a key, as the model file, the preferences file and the data files hold them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace veltrano {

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

// A field against a key (or a word such as "true"), ignoring letter case.
inline bool isKey(std::string_view field, const char* key)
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

} // namespace veltrano
