#pragma once

// One false priming site as the scan finds it: a run of equal letters of
// the primer (direct) or of its reverse complement against the template.
struct PFalsePrimingHit {
    int start = 0;                   // template start j of the comparison
    bool reverseComplement = false;  // orientation of the comparison
    int end = 0;                     // primer place k at which the run ended
    int run = 0;                     // letters in the run
    bool threePrime = false;         // the run ends at the primer's 3' end

    bool operator==(const PFalsePrimingHit&) const = default;
};
