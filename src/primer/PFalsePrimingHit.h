#pragma once

#include <type_traits>

// One false priming site as the scan finds it: a run of equal letters of
// the primer (direct) or of its reverse complement against the template.
// A trivial type, so that lists of sites are copied as plain memory: make
// one with all its fields.
struct PFalsePrimingHit {
    PFalsePrimingHit() = default;
    PFalsePrimingHit(int start, bool reverseComplement, int end, int run, bool threePrime)
        : start(start), reverseComplement(reverseComplement), end(end), run(run), threePrime(threePrime)
    {
    }

    int start;               // template start j of the comparison
    bool reverseComplement;  // orientation of the comparison
    int end;                 // primer place k at which the run ended
    int run;                 // letters in the run
    bool threePrime;         // the run ends at the primer's 3' end

    bool operator==(const PFalsePrimingHit&) const = default;
};

static_assert(std::is_trivial_v<PFalsePrimingHit>);
