#pragma once

#include "platform/collect/RWSortedVector.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class PCPrimer;

// The three result lists of one search, each absent until a search builds it. The lists own
// their items; a pair refers to primers of the two primer lists, so the lists always change
// hands together and the pairs go first.
class PSearchResults {
public:
    PSearchResults() = default;
    PSearchResults(PSearchResults&& other) noexcept = default;
    PSearchResults& operator=(PSearchResults&& other) noexcept;
    ~PSearchResults();

    bool IsEmpty() const { return !sense && !antisense && !pairs; }
    static std::size_t Count(const std::unique_ptr<RWSortedVector>& list) { return list ? list->entries() : 0; }
    void Clear();
    // The primers whose rows the user ticked in the search results: the marked sense primers,
    // the marked anti-sense primers, then the sense and the anti-sense primer of each marked
    // pair, each list in its order. The lists keep owning them.
    std::vector<PCPrimer*> GetMarkedPrimers() const;

    std::unique_ptr<RWSortedVector> sense;
    std::unique_ptr<RWSortedVector> antisense;
    std::unique_ptr<RWSortedVector> pairs;
    // The stringency level the search ended at.
    int32_t stringency = 0;
    // The pairs were checked against a background and carry their off-target products.
    bool offTargetsCounted = false;
    // Why the search went on without the background its criteria name; empty otherwise.
    std::string offTargetNote;
};
