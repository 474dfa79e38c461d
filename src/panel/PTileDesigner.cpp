#include "panel/PTileDesigner.h"

#include "panel/PTileLayout.h"
#include "panel/PTileProgress.h"

#include <algorithm>

PTileDesigner::PTileDesigner(PTileRequest request, const PTileReference& reference, const PPreferences& preferences,
                             const AnalysisConditions& conditions)
    : itsRequest(std::move(request)), itsReference(reference), itsPreferences(preferences), itsConditions(conditions)
{
}

PTileDesigner::~PTileDesigner() = default;

namespace {

// The progress of the layout: it never goes back, and is whole only once the design is done.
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
    OnwardProgress onward(progress);
    PTileAmpliconSearch search(itsRequest, itsReference, itsPreferences, itsConditions);
    PTileLayout layout(itsRequest, itsReference);
    PTileDesign& design = layout.Design();
    const bool finished = layout.Continue(search, onward);
    AddPoolDimers(search, design);
    design.SetCancelled(!finished);
    onward.Finish(design, layout.Total());
    return std::move(design);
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
