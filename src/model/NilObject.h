// The failure of a computation that reaches for an object that is missing.
#pragma once

#include <stdexcept>
#include <string>

namespace veltrano {

// Thrown where a needed object is missing, as the framework's nil-object failure.
class NilObject : public std::runtime_error {
public:
    explicit NilObject(const std::string& what) : std::runtime_error(what) {}
};

} // namespace veltrano
