/*
 * Shows the reading of a background as a percentage on the search's status line and passes an
 * abort of the search back to the reader. Each opened meter writes through the one shared
 * PSearchProgress, which has to outlive it.
 */
#include "search/PSearchIndexProgress.h"

#include "search/PSearchProgress.h"

#include <algorithm>
#include <string>

namespace {

class StatusMeter : public PProgressMeter {
public:
    StatusMeter(PSearchProgress& progress, std::string text) : itsProgress(progress), itsText(std::move(text))
    {
        itsProgress.SetStatus(itsText);
        itsProgress.Redraw();
    }

    void SetTotal(std::size_t total) override { itsTotal = total; }

    void SetValue(std::size_t value) override
    {
        const std::size_t percent = itsTotal > 0 ? std::min<std::size_t>(100, value * 100 / itsTotal) : 0;
        // Redraws only when the whole percent changes, so 1000 steps cause at most 100 redraws.
        if (percent != itsPercent) {
            itsPercent = percent;
            itsProgress.SetStatus(itsText + " " + std::to_string(percent) + "%");
            itsProgress.Redraw();
        }
        // Once cancelled, the meter stays so and polls no more.
        itsCancelled = itsCancelled || itsProgress.PollAbort();
    }

    bool IsRunning() const override { return !itsCancelled; }

private:
    PSearchProgress& itsProgress;
    std::string itsText;
    std::size_t itsTotal = 0;
    std::size_t itsPercent = 0;
    bool itsCancelled = false;
};

}  // namespace

std::unique_ptr<PProgressMeter> PSearchIndexProgress::Open(const std::string&, const std::string& text, bool)
{
    return std::make_unique<StatusMeter>(itsProgress, text);
}
