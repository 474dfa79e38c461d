/*
 * Runs one panel design: it fixes the conditions, hands the request and reference to a
 * PTileLayout, and returns the design taken out of it. The caller's progress is wrapped, so the
 * bar shown never runs backwards.
 */
#include "panel/PTileDesigner.h"

#include "panel/PTileLayout.h"
#include "panel/PTileProgress.h"

#include <algorithm>

// The reference is kept by reference, not copied, so it must outlive Run.
PTileDesigner::PTileDesigner(PTileRequest request, const PTileReference& reference,
                             const AnalysisConditions& conditions)
    : itsRequest(std::move(request)), itsReference(reference), itsConditions(conditions)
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
        // Advance(40) followed by Advance(30) shows 40 again.
        itsDone = std::max(itsDone, done);
        itsShown.Advance(itsDone, total, status);
    }
    bool IsCancelled() override { return itsShown.IsCancelled(); }
    void Finish(const PTileDesign& design, int64_t total)
    {
        // A cancelled run repeats the furthest count reached, so the bar doesn't jump to full.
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

AnalysisConditions PTileDesigner::PanelConditions(AnalysisConditions conditions, float dimerCelsius)
{
    conditions.model = ThermodynamicModel::unified;
    // Kelvin from Celsius: 25 gives 298.15.
    conditions.freeEnergyKelvin = 273.15f + dimerCelsius;
    return conditions;
}

PTileDesign PTileDesigner::Run(PTileProgress& progress)
{
    OnwardProgress onward(progress);
    PTileLayout layout(itsRequest, itsReference, PanelConditions(itsConditions, itsRequest.primers.dimerCelsius));
    const bool finished = layout.Run(onward);
    PTileDesign& design = layout.Design();
    // The cancelled flag must be set before Finish, which reads it to choose the closing status.
    design.SetCancelled(!finished);
    onward.Finish(design, layout.Total());
    // The design is a member of the local layout reached through a reference, so without the move
    // it would be copied.
    return std::move(design);
}
