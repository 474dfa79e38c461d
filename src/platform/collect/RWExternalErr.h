#pragma once

#include <stdexcept>
#include <string>

// Thrown when a store or stream cannot be read or written: damaged or truncated input,
// unknown class ids, failed writes. The text names the file where one is known.
class RWExternalErr : public std::runtime_error {
public:
    explicit RWExternalErr(const std::string& message) : std::runtime_error(message) {}
};
