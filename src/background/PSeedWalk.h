#pragma once
// The look-ups of many primers' PSeedSearch plans, made in the table's own order: each look-up
// is filed under the part of the table it reads (parts small enough to stay in a core's cache),
// and the parts are then walked one after another, on all cores. Read at random, each look-up
// would wait for memory and for the mapping of its page; read in order, most find both at hand.

#include "background/PSeedSearch.h"

#include <cstdint>
#include <memory>
#include <vector>

class PSeedTable;

class PSeedWalk {
public:
    // Files the look-ups of every search, on all cores.
    PSeedWalk(const PSeedTable& table, const std::vector<PSeedSearch>& searches);

    std::size_t PartCount() const { return itsPartsWalked.size(); }
    // Reads the look-ups of one part; parts may be walked at once on different threads.
    void WalkPart(std::size_t part);
    // Once every part is walked: where a site of each search may start, some more than once.
    std::vector<std::vector<std::uint64_t>> Candidates() const;

private:
    struct Filed {
        PSeedSearch::Lookup lookup;
        std::uint32_t search;
    };
    struct Found {
        std::uint32_t search;
        std::uint64_t start;
    };

    std::size_t FilingOf(const Filed& filed) const;
    void File();

    const PSeedTable& itsTable;
    const std::vector<PSeedSearch>& itsSearches;
    int itsFilingShift = 0;  // of a look-up's first run, to the filing it goes under
    std::size_t itsFilings = 0;
    std::unique_ptr<Filed[]> itsFiled;
    std::vector<std::uint64_t> itsFilingStart;
    std::vector<std::vector<Found>> itsPartsWalked;
};
