/*
 * Picks the pairs and probes to return from a search's results and tallies what became of the
 * combinations of its primers. Choose filters the probe list, then walks the pairs in their order
 * until enough are kept; Count tests the combinations of accepted primers afresh, and Explain
 * turns its tally into text. Both paths share the cached verdicts on primers, and Explain also
 * reads the probe list and the flag that Choose sets, so Choose has to run first.
 */
#include "cli/PBoulderPairChoice.h"

#include "cli/PBoulderRequest.h"
#include "platform/collect/RWSortedVector.h"
#include "primer/PCPrimer.h"
#include "primer/PPair.h"
#include "search/PResultRowFigures.h"
#include "search/PSearchResults.h"

#include <set>
#include <utility>

namespace {

// One past the last base: an oligo at 10 with 20 letters ends at 30.
int EndOf(const PCPrimer& oligo)
{
    return oligo.GetPosition() + static_cast<int>(oligo.GetSequence().length());
}

}  // namespace

PBoulderPairChoice::PBoulderPairChoice(const PBoulderRequest& request, std::function<bool(const PCPrimer&)> accepts)
    : itsRequest(request), itsAccepts(std::move(accepts))
{
}

bool PBoulderPairChoice::Accepted(const PCPrimer& primer) const
{
    // The verdict is asked for once and kept under the primer's address for the life of this
    // object, so no other primer may take that address meanwhile.
    const auto [found, added] = itsAccepted.try_emplace(&primer, false);
    if (added)
        found->second = itsAccepts(primer);
    return found->second;
}

std::vector<const PCPrimer*> PBoulderPairChoice::AcceptedOf(const RWSortedVector* list) const
{
    std::vector<const PCPrimer*> kept;
    if (list != nullptr)
        for (const RWCollectable* item : *list)
            if (const auto* primer = static_cast<const PCPrimer*>(item); Accepted(*primer))
                kept.push_back(primer);
    return kept;
}

void PBoulderPairChoice::Choose(const PSearchResults& results, const RWSortedVector* probes)
{
    itsWithProbes = probes != nullptr;
    itsProbeList.clear();
    if (probes != nullptr)
        for (const RWCollectable* item : *probes)
            if (const auto* probe = static_cast<const PCPrimer*>(item); itsRequest.AcceptsProbe(*probe))
                itsProbeList.push_back(probe);
    itsPairs.clear();
    itsProbes.clear();
    const auto wanted = static_cast<std::size_t>(itsRequest.numReturn);
    if (results.pairs == nullptr)
        return;
    for (const RWCollectable* item : *results.pairs) {
        // Tested before a pair is looked at, so a record that wants 0 pairs gets none.
        if (itsPairs.size() >= wanted)
            break;
        const auto* pair = static_cast<const PPair*>(item);
        if (!Keeps(itsRequest, *pair, [this](const PCPrimer& primer) { return Accepted(primer); }))
            continue;
        // A pair with no probe between its primers is passed over, which keeps itsProbes in step
        // with itsPairs, index for index.
        const PCPrimer* probe = itsWithProbes ? ProbeBetween(*pair->GetSense(), *pair->GetAntisense()) : nullptr;
        if (itsWithProbes && probe == nullptr)
            continue;
        itsPairs.push_back(pair);
        if (probe != nullptr)
            itsProbes.push_back(probe);
    }
}

bool PBoulderPairChoice::Keeps(const PBoulderRequest& request, const PPair& pair,
                               const std::function<bool(const PCPrimer&)>& accepts)
{
    return accepts(*pair.GetSense()) && accepts(*pair.GetAntisense()) &&
           request.AcceptsProductSize(PResultRowFigures::ProductSize(pair));
}

// The list is best first, so the first fit wins. Touching is allowed: between a left primer ending
// at 30 and a right one starting at 60, a probe of 30 letters at 30 fits and one of 31 does not.
const PCPrimer* PBoulderPairChoice::ProbeBetween(const PCPrimer& left, const PCPrimer& right) const
{
    for (const PCPrimer* probe : itsProbeList)
        if (probe->GetPosition() >= EndOf(left) && EndOf(*probe) <= right.GetPosition())
            return probe;
    return nullptr;
}

PBoulderPairChoice::Counts PBoulderPairChoice::Count(const PSearchResults& results) const
{
    std::set<std::pair<const PCPrimer*, const PCPrimer*>> paired;
    if (results.pairs != nullptr)
        for (const RWCollectable* item : *results.pairs) {
            const auto* pair = static_cast<const PPair*>(item);
            // Matched by address: a combination counts as paired when a pair holds these very
            // objects.
            paired.emplace(pair->GetSense(), pair->GetAntisense());
        }
    Counts counts;
    const std::vector<const PCPrimer*> rights = AcceptedOf(results.antisense.get());
    for (const PCPrimer* left : AcceptedOf(results.sense.get())) {
        for (const PCPrimer* right : rights) {
            ++counts.considered;
            // The first test that fails claims the combination, so the four outcomes add up to
            // considered. A left primer at 10 and a right one ending at 210 make a product of 200.
            if (!itsRequest.AcceptsProductSize(EndOf(*right) - left->GetPosition()))
                ++counts.productSize;
            else if (paired.count({left, right}) == 0)
                ++counts.notPaired;
            else if (itsWithProbes && ProbeBetween(*left, *right) == nullptr)
                ++counts.noProbe;
            else
                ++counts.ok;
        }
    }
    return counts;
}

std::string PBoulderPairChoice::Explain(const PSearchResults& results) const
{
    const Counts counts = Count(results);
    std::string text = "considered " + std::to_string(counts.considered) + ", unacceptable product size " +
                       std::to_string(counts.productSize) + ", not paired " + std::to_string(counts.notPaired);
    if (itsWithProbes)
        text += ", no internal oligo " + std::to_string(counts.noProbe);
    return text + ", ok " + std::to_string(counts.ok);
}
