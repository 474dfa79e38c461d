#pragma once

#include <cstddef>

// One edit of a record's letters: `removed` letters from the 0-based `start` replaced by
// `inserted` new ones (an insert removes none, a deletion inserts none).
struct PLetterEdit {
    std::size_t start = 0;
    std::size_t removed = 0;
    std::size_t inserted = 0;

    // Letters overtyped one for one: every other letter keeps its place.
    bool IsSubstitution() const { return removed == inserted; }
};
