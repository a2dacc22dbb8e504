// What a delimited import must make of a file, worked out apart from the reader: the lines split
// with plain string searches and every chosen field read with strtod, so that a station the
// window holds can be checked against the text it came from (a value that came out 0 from a
// number that is not 0 is a failure).
#pragma once

#include "FuzzSupport.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace veltrano::fuzz {

struct ExpectedStation {
    double x = 0;
    double z = 0;
    double values[3] = {-9999, -9999, -9999};
};

// The number a field holds: blanks around it allowed, nothing but a decimal number in it, and
// that number within the range of a double (no overflow, no nonzero number that comes out 0).
inline std::optional<double> referenceNumber(std::string field)
{
    while (!field.empty() && (field.front() == ' ' || field.front() == '\t'))
        field.erase(field.begin());
    while (!field.empty() && (field.back() == ' ' || field.back() == '\t'))
        field.pop_back();
    if (field.empty() || field.find_first_not_of("0123456789+-.eE") != std::string::npos)
        return std::nullopt;
    // strtod takes "1e" as 1 and ".e1" as nothing; a sign only leads the number or its exponent.
    const char* start = field.c_str();
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(start, &end);
    if (end != start + field.size())
        return std::nullopt;
    if (errno == ERANGE && (std::isinf(value) || value == 0))
        return std::nullopt;
    return value;
}

// The fields of a line cut at every occurrence of the delimiter.
inline std::vector<std::string> referenceFields(const std::string& line, const std::string& delimiter)
{
    if (delimiter.empty())
        return {line};
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = line.find(delimiter, start);
        if (at == std::string::npos) {
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, at - start));
        start = at + delimiter.size();
    }
}

// The stations of the lines after the skipped ones, at most `most` of them. Gravity: columns x,
// z and data each hold a number; magnetic: x, and z when above 0, hold a number, and a component
// column (data, horizontal, vertical) that is missing or empty gives no value.
inline std::vector<ExpectedStation> expectedStations(const std::vector<std::string>& lines, const std::string& delimiter,
    long long skip, const int32_t columns[5], bool magnetic, double distanceFactor, double elevationFactor,
    std::size_t most)
{
    std::vector<ExpectedStation> stations;
    for (std::size_t i = skip > 0 ? static_cast<std::size_t>(skip) : 0; i < lines.size(); ++i) {
        if (lines[i].find_first_not_of(" \t") == std::string::npos)
            continue;
        const std::vector<std::string> f = referenceFields(lines[i], delimiter);
        auto at = [&f](int32_t column) -> const std::string* {
            return column >= 1 && static_cast<std::size_t>(column) <= f.size() ? &f[column - 1] : nullptr;
        };
        auto number = [&at](int32_t column) -> std::optional<double> {
            const std::string* field = at(column);
            return field ? referenceNumber(*field) : std::nullopt;
        };
        ExpectedStation s;
        const std::optional<double> x = number(columns[0]);
        const bool hasZ = !magnetic || columns[1] >= 1;
        const std::optional<double> z = hasZ ? number(columns[1]) : std::optional<double>(0.0);
        if (!x || !z)
            continue;
        bool good = true;
        if (magnetic) {
            for (int k = 0; k < 3; ++k) {
                const std::string* field = at(columns[2 + k]);
                if (!field || field->find_first_not_of(" \t") == std::string::npos)
                    continue;
                const std::optional<double> v = referenceNumber(*field);
                if (!v)
                    good = false;
                else
                    s.values[k] = *v;
            }
        } else {
            const std::optional<double> v = number(columns[2]);
            if (!v)
                good = false;
            else
                s.values[0] = *v;
        }
        if (!good)
            continue;
        if (*x == -9999 && *z == -9999) {
            s.x = s.z = -9999;
        } else {
            s.x = distanceFactor * *x;
            s.z = elevationFactor * -*z;
            if (!std::isfinite(s.x) || !std::isfinite(s.z))
                continue;
        }
        if (stations.size() == most)
            break;
        stations.push_back(s);
    }
    return stations;
}

} // namespace veltrano::fuzz
