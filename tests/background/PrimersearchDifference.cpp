/*
 * Sorts the rows of two product sets into kinds by testing them against the bases of the record
 * they name. Count hands our rows, and those only theirs holds, to RuleLeavingOut, which cuts the
 * product out and checks its length and primer ends. The counts belong to the caller and grow from
 * call to call without being reset.
 */
#include "background/PrimersearchDifference.h"

#include "background/BackgroundText.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <tuple>

namespace PrimersearchDifference {

namespace {

// Whether the primer, read against the bases it anneals to written as the primer reads (upper
// case; an N pairs with nothing), has a mismatch among its last `exact` bases.
bool MismatchAtTheEnd(const std::string& primer, const std::string& site, int exact)
{
    // With 20 bases and exact 2 this is 18, so places 18 and 19 are compared; with exact 0 the
    // loop is empty.
    const std::size_t from = primer.size() > std::size_t(exact) ? primer.size() - std::size_t(exact) : 0;
    for (std::size_t i = from; i < primer.size(); ++i)
        if (i >= site.size() || site[i] != primer[i])
            return true;
    return false;
}

}  // namespace

Kind RuleLeavingOut(const PrimersearchRun::Row& row, const Records& records, const POffTargetFinder::PrimerPair& pair,
                    const POffTargetLimits& limits)
{
    const std::string& name = std::get<0>(row);
    const std::uint64_t start = std::get<1>(row);
    const std::uint64_t length = std::get<2>(row);
    const char strand = std::get<3>(row);
    if (length > limits.maxProductLength)
        return Kind::longerThanTheLimit;
    const auto record = records.find(name);
    // Starts count from 1; refusing 0 first keeps start - 1 from wrapping round.
    if (record == records.end() || start < 1 || start - 1 + length > record->second.size())
        return Kind::unexplained;
    // The primer on the plus strand reads the product's first bases; the other, its last ones
    // reverse-complemented.
    const std::string& onPlus = strand == '+' ? pair.first : pair.second;
    const std::string& onMinus = strand == '+' ? pair.second : pair.first;
    std::string product = record->second.substr(start - 1, length);
    if (onPlus.size() > length || onMinus.size() > length)
        return Kind::unexplained;
    std::transform(product.begin(), product.end(), product.begin(),
                   [](char c) { return char(std::toupper(static_cast<unsigned char>(c))); });
    // The minus primer's last bases pair with the first of its site: in a product of 140 with a
    // primer of 20, at offsets 121 and 120, which the reverse complement puts last.
    if (MismatchAtTheEnd(onPlus, product.substr(0, onPlus.size()), limits.threePrimeExact) ||
        MismatchAtTheEnd(onMinus, BackgroundText::ReverseComplement(product.substr(length - onMinus.size())),
                         limits.threePrimeExact))
        return Kind::mismatchAtAThreePrimeEnd;
    return Kind::same;
}

void Count(const std::set<PrimersearchRun::Row>& ours, const std::set<PrimersearchRun::Row>& theirs,
           const Records& records, const POffTargetFinder::PrimerPair& pair, const POffTargetLimits& limits,
           std::array<int, 4>& counts)
{
    for (const PrimersearchRun::Row& row : ours) {
        const bool kept = RuleLeavingOut(row, records, pair, limits) == Kind::same;
        // Rows match whole, mismatch counts included, so a product found by both with different
        // counts is unexplained here.
        ++counts[std::size_t(kept && theirs.count(row) ? Kind::same : Kind::unexplained)];
    }
    for (const PrimersearchRun::Row& row : theirs) {
        if (ours.count(row))
            continue;
        const Kind rule = RuleLeavingOut(row, records, pair, limits);
        ++counts[std::size_t(rule == Kind::same ? Kind::unexplained : rule)];
    }
}

}  // namespace PrimersearchDifference
