#include "primer/PFalsePrimingScan.h"

#include "primer/PPrimerStrings.h"
#include "primer/PPrimerTemplate.h"

#include <algorithm>
#include <cstdint>

namespace {

// One orientation's run of equal letters at one template start.
struct RunCounter {
    int run = 0;

    // Returns true when the run ended at this place and is long enough.
    bool Step(bool equal, bool endsAtThreePrime)
    {
        if (equal) {
            ++run;
            return false;
        }
        const int ended = run;
        run = 0;
        return ended >= PFalsePrimingScan::shortestInnerSite ||
               (ended >= PFalsePrimingScan::shortestSite && endsAtThreePrime);
    }
};

// The plain scan's order: by start, then by end, direct before reverse
// complement (ends are at most 71).
std::uint64_t OrderKey(const PFalsePrimingHit& hit)
{
    return (std::uint64_t(std::uint32_t(hit.start)) << 8 | std::uint64_t(hit.end)) << 1 |
           std::uint64_t(hit.reverseComplement);
}

}  // namespace

PFalsePrimingScan::PFalsePrimingScan(const PPrimerStrings& strings, int position, Orientations orientations)
    : direct(strings.Paired()),
      reverseComplement(strings.ReverseComplement()),
      ownPosition(position),
      scanDirect(orientations != Orientations::reverseComplementOnly),
      scanReverseComplement(orientations != Orientations::directOnly)
{
}

void PFalsePrimingScan::ScanStart(std::string_view text, int start, std::vector<PFalsePrimingHit>& hits) const
{
    const int n = int(direct.size());
    RunCounter directRun;
    RunCounter reverseRun;
    for (int k = 0; k <= n; ++k) {
        if (scanDirect) {
            const int run = directRun.run;
            const bool equal = k < n && direct[k] == text[start + k];
            if (directRun.Step(equal, k == n))
                hits.push_back({start, false, k, run, k == n});
        }
        if (scanReverseComplement) {
            const int run = reverseRun.run;
            const bool equal = k < n && reverseComplement[k] == text[start + k];
            if (reverseRun.Step(equal, k == run))
                hits.push_back({start, true, k, run, k == run});
        }
    }
}

std::vector<PFalsePrimingHit> PFalsePrimingScan::FindByFullScan(const PPrimerTemplate& primerTemplate) const
{
    std::vector<PFalsePrimingHit> hits;
    ScanEveryStart(primerTemplate, hits);
    return hits;
}

void PFalsePrimingScan::ScanEveryStart(const PPrimerTemplate& primerTemplate, std::vector<PFalsePrimingHit>& hits) const
{
    const int lastStart = primerTemplate.Length() - int(direct.size());
    for (int start = 0; start <= lastStart; ++start)
        if (start != ownPosition)
            ScanStart(primerTemplate.Text(), start, hits);
}

std::vector<PFalsePrimingHit> PFalsePrimingScan::Find(const PPrimerTemplate& primerTemplate) const
{
    std::vector<PFalsePrimingHit> hits;
    Collect(primerTemplate, hits);
    Sort(hits);
    return hits;
}

void PFalsePrimingScan::Collect(const PPrimerTemplate& primerTemplate, std::vector<PFalsePrimingHit>& hits) const
{
    hits.clear();
    if (!primerTemplate.IsIndexed()) {
        ScanEveryStart(primerTemplate, hits);
        return;
    }
    for (const bool reverse : {false, true}) {
        if (reverse ? !scanReverseComplement : !scanDirect)
            continue;
        FindLongRuns(primerTemplate, reverse, hits);
        FindShortThreePrimeRuns(primerTemplate, reverse, hits);
    }
}

void PFalsePrimingScan::Sort(std::vector<PFalsePrimingHit>& hits)
{
    std::sort(hits.begin(), hits.end(), [](const PFalsePrimingHit& left, const PFalsePrimingHit& right) {
        return OrderKey(left) < OrderKey(right);
    });
}

// A maximal run of eight or more equal letters holds a long word at its
// first place, where it is taken.
void PFalsePrimingScan::FindLongRuns(const PPrimerTemplate& primerTemplate, bool reverse,
                                     std::vector<PFalsePrimingHit>& hits) const
{
    const std::string_view letters = reverse ? reverseComplement : direct;
    const char* text = primerTemplate.Text().data();
    const int n = int(letters.size());
    const int lastStart = primerTemplate.Length() - n;
    const PWordIndex& words = primerTemplate.LongWords();
    words.ForEachWord(letters, [&](int place, int code) {
        for (int wordStart : words.Starts(code)) {
            const int start = wordStart - place;
            if (!IsComparedStart(start, lastStart) ||
                (place > 0 && letters[std::size_t(place - 1)] == text[start + place - 1]))
                continue;
            int end = place + words.WordLength();
            while (end < n && letters[std::size_t(end)] == text[start + end])
                ++end;
            hits.emplace_back(start, reverse, end, end - place, reverse ? place == 0 : end == n);
        }
    });
}

// A run of six or seven letters counts where it ends at the 3' end: at the end of the direct
// letters, at the start of the reverse complement. From the word there, it grows away from the
// 3' end by at most the one letter that keeps it short; a longer one is a long run.
void PFalsePrimingScan::FindShortThreePrimeRuns(const PPrimerTemplate& primerTemplate, bool reverse,
                                                std::vector<PFalsePrimingHit>& hits) const
{
    const std::string_view letters = reverse ? reverseComplement : direct;
    const char* text = primerTemplate.Text().data();
    const int n = int(letters.size());
    const int lastStart = primerTemplate.Length() - n;
    const PWordIndex& words = primerTemplate.ShortWords();
    const int wordLength = words.WordLength();
    const int place = reverse ? 0 : n - wordLength;
    const int code = place >= 0 ? words.Code(letters.substr(std::size_t(place))) : -1;
    if (code < 0)
        return;
    const int longestGrowth = std::min(shortestInnerSite - wordLength, n - wordLength);
    // The k-th letter beyond the word, counted from 0, away from the 3' end.
    const auto beyond = [&](int k) { return reverse ? wordLength + k : place - 1 - k; };
    for (int wordStart : words.Starts(code)) {
        const int start = wordStart - place;
        if (!IsComparedStart(start, lastStart))
            continue;
        int growth = 0;
        while (growth < longestGrowth && letters[std::size_t(beyond(growth))] == text[start + beyond(growth)])
            ++growth;
        if (wordLength + growth < shortestInnerSite)
            hits.emplace_back(start, reverse, reverse ? wordLength + growth : n, wordLength + growth, true);
    }
}
