#pragma once

#include <stdexcept>
#include <string>

// A primer longer than the record and its analysis hold; the windows and the search that
// make primers keep them to 70 letters.
class PPrimerLengthError : public std::length_error {
public:
    static constexpr std::size_t maximumLength = 71;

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
