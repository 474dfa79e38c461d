#pragma once

#include <stdexcept>
#include <string>

// Thrown for an index outside a string or collection.
class RWBoundsErr : public std::out_of_range {
public:
    explicit RWBoundsErr(const std::string& message) : std::out_of_range(message) {}
};
