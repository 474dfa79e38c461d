#pragma once

#include "primer/PPrimerLengthError.h"

#include <cstdint>
#include <type_traits>

// One false priming site as the scan finds it: a run of equal letters of
// the primer (direct) or of its reverse complement against the template.
// A trivial type, so that lists of sites are copied as plain memory: make
// one with all its fields. Places within a primer fit a byte, so that a
// site takes 8 bytes: a search keeps the sites of thousands of primers.
struct PFalsePrimingHit {
    PFalsePrimingHit() = default;
    PFalsePrimingHit(int start, bool reverseComplement, int end, int run, bool threePrime)
        : start(start),
          end(std::uint8_t(end)),
          run(std::uint8_t(run)),
          reverseComplement(reverseComplement),
          threePrime(threePrime)
    {
    }

    std::int32_t start;      // template start j of the comparison
    std::uint8_t end;        // primer place k at which the run ended
    std::uint8_t run;        // letters in the run
    bool reverseComplement;  // orientation of the comparison
    bool threePrime;         // the run ends at the primer's 3' end

    bool operator==(const PFalsePrimingHit&) const = default;
};

static_assert(std::is_trivial_v<PFalsePrimingHit>);
static_assert(PPrimerLengthError::maximumLength <= UINT8_MAX, "a primer's places fit a byte");
static_assert(sizeof(PFalsePrimingHit) == 8);
