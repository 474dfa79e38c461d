#include "enzyme/PEnzymeFilter.h"

#include "enzyme/ComplementSite.h"
#include "enzyme/PEnzyme.h"
#include "platform/collect/RWCollection.h"

#include <algorithm>

bool PEnzymeFilter::Passes(const PEnzyme& enzyme) const
{
    return PassesLength(enzyme) && PassesEnd(enzyme) && (!heatOn || enzyme.IsHeatInactivated() != 0);
}

// Every letter counts as a base, N included; the cut mark does not.
bool PEnzymeFilter::PassesLength(const PEnzyme& enzyme) const
{
    if (!lengthOn)
        return true;
    const int bases = static_cast<int>(enzyme.GetSite().length()) - 1;
    return bases >= shortestSite && bases <= longestSite && lengths[static_cast<std::size_t>(bases - shortestSite)];
}

bool PEnzymeFilter::PassesEnd(const PEnzyme& enzyme) const
{
    if (!endOn)
        return true;
    if (end == End::Blunt) {
        RWCString site = enzyme.GetSite();
        const RWCString complement = ComplementSite(site);
        return site.first('^') != RW_NPOS && site.first('^') == complement.first('^');
    }
    const RWCString found = end == End::ThreePrime ? enzyme.GetThreePrimeOverhang() : enzyme.GetFivePrimeOverhang();
    if (!overhangOn)
        return !found.isNull();
    return !overhang.empty() && found.str() == overhang;
}

std::vector<PEnzyme*> PEnzymeFilter::Apply(const RWCollection& items) const
{
    std::vector<PEnzyme*> passed;
    for (RWCollectable* item : items) {
        auto* enzyme = static_cast<PEnzyme*>(item);
        if (Passes(*enzyme))
            passed.push_back(enzyme);
    }
    std::stable_sort(passed.begin(), passed.end(),
                     [](const PEnzyme* a, const PEnzyme* b) { return a->GetName().str() < b->GetName().str(); });
    return passed;
}
