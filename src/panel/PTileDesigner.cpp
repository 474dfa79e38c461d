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
    search.UseBackgrounds(itsBackgrounds);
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

std::set<std::string> PTileDesigner::ToBan(const std::vector<std::pair<std::size_t, std::size_t>>& strays,
                                           const PTileDesign& design)
{
    std::set<std::string> banned;
    const std::vector<PTileDesign::Primer>& primers = design.GetPrimers();
    const std::size_t lastAmplicon = design.GetAmplicons().size() - 1;
    // A pair's two primers stand side by side, so a primer's amplicon is its place halved. The
    // amplicons at the ends of the panel have the fewest primers to choose from, so the other
    // primer gives way where it can.
    for (const auto& [first, second] : strays) {
        if (first / 2 != second / 2) {
            const std::size_t later = std::max(first, second), earlier = std::min(first, second);
            const bool laterAtAnEnd = later / 2 == lastAmplicon && earlier / 2 != 0;
            banned.insert(primers[laterAtAnEnd ? earlier : later].sequence);
            continue;
        }
        banned.insert(primers[first].sequence);
        banned.insert(primers[second].sequence);
    }
    return banned;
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
