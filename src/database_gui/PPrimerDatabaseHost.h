#pragma once
// What the Primer Database window needs of the primer design it serves: the design's current
// pair, the primers checked in its search results, the sequence they lie on and the conditions
// of its stability figures, a place for a database primer taken back into the design, and its
// order form.

#include "primer/PCPrimer.h"
#include "primer/POligoTmProfile.h"

class POrderFormDocument;

#include <string>
#include <vector>

class PPrimerDatabaseHost {
public:
    virtual ~PPrimerDatabaseHost() = default;

    // Copies of the current sense and anti-sense primer, in that order; none without a design.
    virtual std::vector<PCPrimer> GetCurrentPairPrimers() const = 0;
    // Copies of the checked search results: sense primers, anti-sense primers, then the sense
    // and anti-sense primer of each checked pair.
    virtual std::vector<PCPrimer> GetMarkedResultPrimers() const = 0;
    virtual long GetFirstBaseNumber() const = 0;
    // The conditions of the design's stability figures, for the exported rows.
    virtual POligoTmProfile::Conditions GetProfileConditions() const = 0;
    // The number of bases primers are designed on.
    virtual long GetSequenceLength() const = 0;
    // Puts the primer in its strand's place of the current pair and shows the pair; the text of
    // the note when it cannot (a gap under the primer), empty when it could.
    virtual std::string TakeIntoCurrentPair(const PCPrimer& primer) = 0;
    virtual bool IsCommandAvailable(long command) const = 0;
    // The design's synthesis order form, made on first use.
    virtual POrderFormDocument& GetOrderForm() = 0;
    // While the program closes, the order form saves without asking.
    virtual bool IsShuttingDown() const = 0;
};
