#pragma once

#include <stdexcept>
#include <string>

// A primer longer than the analysis handles.
class PPrimerLengthError : public std::length_error {
public:
    static constexpr std::size_t maximumLength = 70;

    explicit PPrimerLengthError(std::size_t length)
        : std::length_error("A primer can have at most " + std::to_string(maximumLength) + " letters; this one has " +
                            std::to_string(length) + ".")
    {
    }

    static void Check(std::size_t length)
    {
        if (length > maximumLength)
            throw PPrimerLengthError(length);
    }
};
