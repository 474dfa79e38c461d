#pragma once
// The products of a primer pair as FASTA records: each product's bases taken from the background
// index and read as the forward primer reads them (the minus strand's products reverse
// complemented), under a header of the record's name, the span on its plus strand, the strand
// and the length.

#include "background/PBackgroundIndex.h"
#include "background/POffTargetProduct.h"

#include <ostream>
#include <string>
#include <vector>

class PProductFasta {
public:
    static constexpr std::size_t kLettersPerLine = 60;

    // "name:start-end strand=+ length=N", without the '>'.
    static std::string HeaderOf(const POffTargetProduct& product);
    // N for a base that is not A, C, G or T; empty when no record of the index bears the name.
    static std::string BasesOf(const PBackgroundIndex& index, const POffTargetProduct& product);
    static void Write(std::ostream& out, const PBackgroundIndex& index, const std::vector<POffTargetProduct>& products);

    // The plus-strand bases of the index from first on, N for a base that is not A, C, G or T.
    static std::string PlusStrand(const PBackgroundIndex& index, std::uint64_t first, std::uint64_t length);
};
