/*
 * Lists backgrounds with primer sites planted at known places, each with the products a search
 * under the default limits must find. Sites are copies of the two primers, some with mismatches,
 * set between stretches of filler, so each expected start, end and length follows from adding up
 * the parts. Both primers have 20 bases, and changing their length would shift nearly every
 * figure.
 */
#include "background/PlantedCases.h"

#include "background/BackgroundText.h"

#include <algorithm>
#include <cctype>

namespace PlantedCases {

namespace {

using BackgroundText::Filler;
using BackgroundText::ReverseComplement;
using BackgroundText::WithMismatches;

std::string Lower(std::string bases)
{
    std::transform(bases.begin(), bases.end(), bases.begin(), [](char c) { return char(std::tolower(c)); });
    return bases;
}

// filler 100, one site, filler 200, the other site, filler 100: a product from 101 to 340.
std::string Spaced(const std::string& plusSite, const std::string& minusSite)
{
    // Both sites are passed as the primer reads, 5' to 3'; the second is turned round here. With
    // 20 bases each they cover 101 to 120 and 321 to 340, so the product has 20 + 200 + 20 = 240
    // bases.
    return Filler(100, 1) + plusSite + Filler(200, 2) + ReverseComplement(minusSite) + Filler(100, 3);
}

} // namespace

// The finder's tests take the records of the first case as a plain exact pair on the plus strand,
// so that case must stay in front. Products are compared in order, so those of one case are listed
// by start, then end.
std::vector<PlantedCase> All()
{
    const std::string& f = kForward;
    const std::string& r = kReverse;
    std::string n100(100, 'N');
    std::string fWithN = f;
    fWithN[1] = 'N';  // an A: N must not read as the A it is stored as
    // Mismatch indexes count from 0 at the primer's 5' end, also for a site that is then turned
    // round: 18 and 19 are the two bases that must match, and 17 is the nearest place where a
    // mismatch is allowed. For two reverse sites, 20 of filler puts the start at 21; the first end
    // is 20 + 20 + 30 + 20 = 90, and 30 + 20 more give 140.
    return {
        {"exact pair, plus strand", {{"s", Spaced(f, r)}}, {{"s", 101, 340, '+', 240, 0, 0}}},
        {"exact pair, minus strand", {{"s", Spaced(r, f)}}, {{"s", 101, 340, '-', 240, 0, 0}}},
        {"three and one mismatches", {{"s", Spaced(WithMismatches(f, {0, 6, 12}), WithMismatches(r, {3}))}},
         {{"s", 101, 340, '+', 240, 3, 1}}},
        {"two and two mismatches, minus strand, one next to the 3' end",
         {{"s", Spaced(WithMismatches(r, {1, 17}), WithMismatches(f, {5, 9}))}}, {{"s", 101, 340, '-', 240, 2, 2}}},
        {"four mismatches is one too many", {{"s", Spaced(WithMismatches(f, {0, 3, 6, 9}), r)}}, {}},
        {"a mismatch in the forward primer's last two bases", {{"s", Spaced(WithMismatches(f, {18}), r)}}, {}},
        {"a mismatch at the reverse primer's 3' end", {{"s", Spaced(f, WithMismatches(r, {19}))}}, {}},
        {"sites at both ends of the record", {{"s", f + Filler(50, 4) + ReverseComplement(r)}},
         {{"s", 1, 90, '+', 90, 0, 0}}},
        {"across a run of N", {{"s", Filler(30, 5) + f + n100 + ReverseComplement(r) + Filler(30, 6)}},
         {{"s", 31, 170, '+', 140, 0, 0}}},
        {"an N in a site is a mismatch", {{"s", Filler(30, 5) + fWithN + Filler(60, 7) + ReverseComplement(r) + Filler(30, 6)}},
         {{"s", 31, 130, '+', 100, 1, 0}}},
        {"several records, none across them",
         {{"a", Filler(40, 8) + f + Filler(40, 9)},
          {"b", Filler(40, 10) + ReverseComplement(r) + Filler(40, 11)},
          {"c", Filler(10, 12) + f + Filler(20, 13) + ReverseComplement(r) + Filler(10, 14)}},
         {{"c", 11, 70, '+', 60, 0, 0}}},
        {"lower case", {{"s", Lower(Spaced(f, r))}}, {{"s", 101, 340, '+', 240, 0, 0}}},
        {"two reverse sites downstream", {{"s", Filler(20, 15) + f + Filler(30, 16) + ReverseComplement(r) + Filler(30, 17)
                                                   + ReverseComplement(r) + Filler(20, 18)}},
         {{"s", 21, 90, '+', 70, 0, 0}, {"s", 21, 140, '+', 120, 0, 0}}},
        {"a product of 3000 bases, the limit", {{"s", f + Filler(2960, 19) + ReverseComplement(r)}},
         {{"s", 1, 3000, '+', 3000, 0, 0}}},
        {"a product of 3001 bases, one over", {{"s", f + Filler(2961, 19) + ReverseComplement(r)}}, {}},
    };
}

} // namespace PlantedCases
