#include "panel/PTileDesigner.h"

#include "panel/PTileLayout.h"
#include "panel/PTilePoolProducts.h"
#include "panel/PTileProgress.h"

#include <algorithm>

PTileDesigner::PTileDesigner(PTileRequest request, const PTileReference& reference, const PPreferences& preferences,
                             const AnalysisConditions& conditions)
    : itsRequest(std::move(request)), itsReference(reference), itsPreferences(preferences), itsConditions(conditions)
{
}

PTileDesigner::~PTileDesigner() = default;

namespace {

// The progress of the layouts one after another: the bases done never go back, so a layout
// made again shows as the end of the first, and the whole is done only once the last layout
// and its check are.
class OnwardProgress : public PTileProgress {
public:
    explicit OnwardProgress(PTileProgress& shown) : itsShown(shown) {}
    void Advance(int64_t done, int64_t total, const std::string& status) override
    {
        itsDone = std::max(itsDone, done);
        itsShown.Advance(itsDone, total, status);
    }
    bool IsCancelled() override { return itsShown.IsCancelled(); }
    void Finish(const PTileDesign& design, int64_t total)
    {
        if (design.WasCancelled())
            itsShown.Advance(itsDone, total, "Cancelled");
        else
            itsShown.Advance(total, total, "Done");
    }

private:
    PTileProgress& itsShown;
    int64_t itsDone = 0;
};

}  // namespace

PTileDesign PTileDesigner::Run(PTileProgress& progress)
{
    PTilePoolProducts products(itsReference, itsRequest.LongestAmplicon());
    OnwardProgress onward(progress);
    PTileAmpliconSearch search(itsRequest, itsReference, itsPreferences, itsConditions);
    PTileLayout layout(itsRequest, itsReference);
    PTileDesign& design = layout.Design();
    while (true) {
        const bool finished = layout.Continue(search, onward);
        AddPoolDimers(search, design);
        design.SetCancelled(!finished);
        const std::set<std::string> banned = finished ? ToBan(products.Strays(design), design) : std::set<std::string>{};
        if (banned.empty()) {
            onward.Finish(design, layout.Total());
            return std::move(design);
        }
        layout.RewindTo(search.Ban(banned), search);
    }
}

std::set<std::string> PTileDesigner::ToBan(const std::vector<PTilePoolProducts::Stray>& strays,
                                           const PTileDesign& design)
{
    std::set<std::string> banned;
    const std::vector<PTileDesign::Primer>& primers = design.GetPrimers();
    for (const PTilePoolProducts::Stray& stray : strays) {
        // A pair's two primers stand side by side, so a primer's amplicon is its place halved.
        if (stray.first / 2 != stray.second / 2) {
            banned.insert(primers[Farther(stray, design)].sequence);
            continue;
        }
        banned.insert(primers[stray.first].sequence);
        banned.insert(primers[stray.second].sequence);
    }
    return banned;
}

std::size_t PTileDesigner::Farther(const PTilePoolProducts::Stray& stray, const PTileDesign& design)
{
    const std::vector<PTileDesign::Primer>& primers = design.GetPrimers();
    // The primer's own place, 0-based half-open, against the product's from 1 inclusive.
    const auto distance = [&](std::size_t place) {
        const std::int64_t start = primers[place].start, end = primers[place].end;
        const std::int64_t productStart = std::int64_t(stray.productStart) - 1;
        const std::int64_t productEnd = std::int64_t(stray.productEnd);
        return std::max({std::int64_t(0), productStart - end, start - productEnd});
    };
    const std::int64_t first = distance(stray.first), second = distance(stray.second);
    if (first != second)
        return first > second ? stray.first : stray.second;
    // The amplicons at the ends of the panel have the fewest primers to choose from, so the
    // other primer gives way where it can.
    const std::size_t later = std::max(stray.first, stray.second), earlier = std::min(stray.first, stray.second);
    const bool laterAtAnEnd = later / 2 == design.GetAmplicons().size() - 1 && earlier / 2 != 0;
    return laterAtAnEnd ? earlier : later;
}

void PTileDesigner::AddPoolDimers(const PTileAmpliconSearch& search, PTileDesign& design)
{
    std::vector<PTileDesign::PoolDimer> dimers;
    for (int pool = 1; pool <= design.GetRequest().pools; ++pool) {
        const PTilePoolDimers::Worst& worst = search.Dimers().WorstOf(pool);
        PTileDesign::PoolDimer dimer;
        dimer.pool = pool;
        if (worst.first >= 0 && worst.second >= 0) {
            dimer.first = std::size_t(worst.first);
            dimer.second = std::size_t(worst.second);
            dimer.freeEnergy = worst.freeEnergy;
        }
        dimers.push_back(dimer);
    }
    design.SetPoolDimers(std::move(dimers));
}
