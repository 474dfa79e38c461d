#include "primer/PFalsePrimingScan.h"

#include "primer/PPrimerStrings.h"
#include "primer/PPrimerTemplate.h"

#include <algorithm>
#include <tuple>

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
    const int lastStart = primerTemplate.Length() - int(direct.size());
    for (int start = 0; start <= lastStart; ++start)
        if (start != ownPosition)
            ScanStart(primerTemplate.Text(), start, hits);
    return hits;
}

std::vector<PFalsePrimingHit> PFalsePrimingScan::Find(const PPrimerTemplate& primerTemplate) const
{
    if (!primerTemplate.IsIndexed())
        return FindByFullScan(primerTemplate);
    std::vector<PFalsePrimingHit> hits;
    if (scanDirect)
        FindRunsByIndex(primerTemplate, false, hits);
    if (scanReverseComplement)
        FindRunsByIndex(primerTemplate, true, hits);
    std::sort(hits.begin(), hits.end(), [](const PFalsePrimingHit& left, const PFalsePrimingHit& right) {
        return std::tie(left.start, left.end, left.reverseComplement) <
               std::tie(right.start, right.end, right.reverseComplement);
    });
    return hits;
}

// Every recorded run is a maximal run of six or more equal letters that
// is eight long or ends at the 3' end, so it holds a word of the index at
// a sampled place: every third place, and the last place (a direct run
// that ends at the 3' end) or place 0 (a reverse-complement one). Each
// run is taken from the first sampled place it holds.
void PFalsePrimingScan::FindRunsByIndex(const PPrimerTemplate& primerTemplate, bool reverse,
                                        std::vector<PFalsePrimingHit>& hits) const
{
    const std::string_view letters = reverse ? reverseComplement : direct;
    const int lastPlace = int(letters.size()) - PPrimerTemplate::wordLength;
    for (int place = 0; place <= lastPlace; ++place) {
        if (place % sampleStep != 0 && place != lastPlace)
            continue;
        const int code = PPrimerTemplate::WordCode(letters.substr(std::size_t(place), PPrimerTemplate::wordLength));
        if (code >= 0)
            FindRunsThrough(primerTemplate, letters, place, code, reverse, hits);
    }
}

void PFalsePrimingScan::FindRunsThrough(const PPrimerTemplate& primerTemplate, std::string_view letters, int place,
                                        int code, bool reverse, std::vector<PFalsePrimingHit>& hits) const
{
    const char* text = primerTemplate.Text().data();
    const int n = int(letters.size());
    const int lastStart = primerTemplate.Length() - n;
    for (int wordStart : primerTemplate.WordStarts(code)) {
        const int start = wordStart - place;
        if (start > lastStart)
            break;
        if (start < 0 || start == ownPosition)
            continue;
        int first = place;
        while (first > 0 && letters[std::size_t(first - 1)] == text[start + first - 1])
            --first;
        // An earlier sampled place in the run has taken it already.
        const int firstSampled = (first + sampleStep - 1) / sampleStep * sampleStep;
        if (firstSampled < place)
            continue;
        int end = place + PPrimerTemplate::wordLength;
        while (end < n && letters[std::size_t(end)] == text[start + end])
            ++end;
        const bool threePrime = reverse ? first == 0 : end == n;
        if (end - first >= shortestInnerSite || threePrime)
            hits.push_back({start, reverse, end, end - first, threePrime});
    }
}
