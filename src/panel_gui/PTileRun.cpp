/*
 * Runs a design callback with its progress sent to a meter, restores the program's current design
 * document and analysis document afterwards, and returns the design unless the run was cancelled.
 */
#include "panel_gui/PTileRun.h"

#include "panel/PTileProgress.h"
#include "primer/PAnalysisSettings.h"
#include "search/PPrimerDesignDoc.h"
#include "store/PProgressMeter.h"

namespace {

// The meter counts in thousandths of the region.
constexpr int64_t kMeterSteps = 1000;

class MeterProgress : public PTileProgress {
public:
    explicit MeterProgress(PProgressMeter& meter) : meter(meter) { meter.SetTotal(kMeterSteps); }

    // Scales to the meter's steps: 30 of 120 gives 250. A total of 0 is skipped, as it would
    // divide by zero.
    void Advance(int64_t done, int64_t total, const std::string&) override
    {
        if (total > 0)
            meter.SetValue(static_cast<std::size_t>(done * kMeterSteps / total));
    }
    bool IsCancelled() override { return !meter.IsRunning(); }

private:
    PProgressMeter& meter;
};

// Remembers both documents when built and puts them back when destroyed, so an exception from the
// design restores them too.
class CurrentDesignKept {
public:
    CurrentDesignKept() = default;
    ~CurrentDesignKept()
    {
        PPrimerDesignDoc::itsCurrent = design;
        PAnalysisSettings::Current().SetDesignDocument(analysis);
    }
    CurrentDesignKept(const CurrentDesignKept&) = delete;
    CurrentDesignKept& operator=(const CurrentDesignKept&) = delete;

private:
    PPrimerDesignDoc* design = PPrimerDesignDoc::itsCurrent;
    PAnalysisDocument* analysis = PAnalysisSettings::Current().GetDesignDocument();
};

} // namespace

std::optional<PTileDesign> PTileRun::Run(const Design& design, PProgressMeter& meter)
{
    MeterProgress progress(meter);
    std::optional<PTileDesign> made;
    {
        // The inner scope restores the documents before the result is looked at.
        const CurrentDesignKept kept;
        made = design(progress);
    }
    // A Cancel pressed as the design ended counts too.
    if (progress.IsCancelled() || made->WasCancelled())
        return std::nullopt;
    return made;
}
