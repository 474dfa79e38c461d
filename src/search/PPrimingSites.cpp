#include "search/PPrimingSites.h"

#include "common/PSeqNumbering.h"
#include "platform/collect/RWSortedVector.h"
#include "primer/CalcDuplexStability.h"
#include "primer/IupacLetterTable.h"
#include "primer/PStructure.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

char PairedBase(char base)
{
    switch (base) {
    case 'A': return 'T';
    case 'C': return 'G';
    case 'G': return 'C';
    case 'T': return 'A';
    default: return '&';
    }
}

const PStructure& SiteAt(const RWSortedVector& sites, std::size_t index)
{
    return static_cast<const PStructure&>(*sites.at(index));
}

} // namespace

std::optional<long> PPrimingSites::SiteNumber(const PStructure& site)
{
    std::istringstream words(site.GetLine2().str());
    std::string word;
    if (!(words >> word) || !(words >> word) || word.size() < 3)
        return std::nullopt;
    const std::string digits = word.substr(1, word.size() - 2);
    char* end = nullptr;
    const long number = std::strtol(digits.c_str(), &end, 10);
    if (end == digits.c_str() || *end != '\0')
        return std::nullopt;
    return number;
}

long PPrimingSites::PrimerStart(std::int32_t position, std::int32_t length, bool sense, long firstBaseNumber)
{
    long start = position + firstBaseNumber;
    if (!sense)
        start += length - 1;
    if (firstBaseNumber < 0)
        ++start;
    return start;
}

std::int32_t PPrimingSites::PositionOfNumber(long number, long firstBaseNumber)
{
    return static_cast<std::int32_t>(PSeqNumbering::PositionOf(firstBaseNumber, number));
}

float PPrimingSites::Rounded(float freeEnergy)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(freeEnergy));
    return std::strtof(text, nullptr);
}

std::size_t PPrimingSites::ChooseSite(const RWSortedVector& sites, long start, bool rounded, long slack)
{
    if (sites.isEmpty())
        return 0;
    const auto energy = [&](std::size_t index) {
        const float value = SiteAt(sites, index).GetFreeEnergy();
        return rounded ? Rounded(value) : value;
    };
    const float most = energy(0);
    for (std::size_t index = 0; index < sites.entries() && energy(index) == most; ++index) {
        const std::optional<long> number = SiteNumber(SiteAt(sites, index));
        if (number && *number - slack > start)
            return index;
    }
    return 0;
}

float PPrimingSites::OwnBinding(std::string_view fivePrime, bool sense, std::int32_t position,
                                std::string_view senseStrand)
{
    const auto n = static_cast<std::int32_t>(fivePrime.size());
    const auto matches = [&](std::int32_t column) {
        const char expected = sense ? (IupacLetterTable::IsPlainBase(fivePrime[std::size_t(column)]) ? fivePrime[std::size_t(column)] : '*')
                                    : PairedBase(fivePrime[std::size_t(n - 1 - column)]);
        const std::int64_t at = std::int64_t(position) + column;
        return at >= 0 && std::size_t(at) < senseStrand.size() && senseStrand[std::size_t(at)] == expected;
    };
    float own = 0;
    std::int32_t run = 0;
    for (std::int32_t column = 0; column <= n; ++column) {
        if (column < n && matches(column)) {
            ++run;
            continue;
        }
        const bool atThreePrime = sense ? column == n : column - run == 0;
        if (run >= kBindingRun || (run == kEndRun && atThreePrime)) {
            const std::int32_t first = sense ? column - run : n - column;
            own = -CalcDuplexStability(fivePrime.substr(std::size_t(first), std::size_t(run)));
        }
        run = 0;
    }
    return Rounded(own);
}
