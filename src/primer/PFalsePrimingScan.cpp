#include "primer/PFalsePrimingScan.h"

#include "primer/PPrimerStrings.h"
#include "primer/PPrimerTemplate.h"
#include "primer/PStartMarks.h"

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
    if (!primerTemplate.IsIndexed() || int(direct.size()) < PPrimerTemplate::wordLength)
        return FindByFullScan(primerTemplate);
    std::vector<PFalsePrimingHit> hits;
    for (int start : CandidateStarts(primerTemplate))
        ScanStart(primerTemplate.Text(), start, hits);
    return hits;
}

// Every recorded run holds at least one whole word of the index, so the
// starts at which some primer word meets the same template word are the
// only ones that can hold a site.
std::vector<int> PFalsePrimingScan::CandidateStarts(const PPrimerTemplate& primerTemplate) const
{
    const int lastStart = primerTemplate.Length() - int(direct.size());
    if (lastStart < 0)
        return {};
    PStartMarks marks(lastStart + 1);
    if (scanDirect)
        MarkWordMatches(primerTemplate, direct, marks);
    if (scanReverseComplement)
        MarkWordMatches(primerTemplate, reverseComplement, marks);
    if (ownPosition >= 0 && ownPosition <= lastStart)
        marks.Clear(ownPosition);
    return marks.MarkedStarts();
}

void PFalsePrimingScan::MarkWordMatches(const PPrimerTemplate& primerTemplate, std::string_view letters,
                                        PStartMarks& marks) const
{
    const int lastStart = marks.Size() - 1;
    const int lastPlace = int(letters.size()) - PPrimerTemplate::wordLength;
    for (int place = 0; place <= lastPlace; ++place) {
        const int code = PPrimerTemplate::WordCode(letters.substr(place, PPrimerTemplate::wordLength));
        if (code < 0)
            continue;
        for (int wordStart : primerTemplate.WordStarts(code)) {
            const int start = wordStart - place;
            if (start > lastStart)
                break;
            if (start >= 0)
                marks.Set(start);
        }
    }
}
