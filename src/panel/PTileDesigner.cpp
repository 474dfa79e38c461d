#include "panel/PTileDesigner.h"

#include "panel/PTilePoolProducts.h"
#include "panel/PTileProgress.h"

#include <algorithm>

// Where the layout stands within a region.
struct PTileDesigner::Cursor {
    int64_t doneBefore = 0;
    int64_t total = 0;
    int pool = 1;
    // Bases before this one are covered.
    int32_t covered = 0;
    // The next left primer starts after this base and not after `latest`.
    int32_t floor = -1;
    int32_t latest = 0;
    // Where the window that found nothing ended, while the one before it is tried.
    std::optional<int32_t> retreatedFrom;
    // Why the windows since the last amplicon found none.
    std::optional<PTileDesign::GapReason> failure;
};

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

int64_t BasesOf(const std::vector<PTileRequest::Range>& regions)
{
    int64_t bases = 0;
    for (const PTileRequest::Range& region : regions)
        bases += region.end - region.start;
    return bases;
}

}  // namespace

PTileDesign PTileDesigner::Run(PTileProgress& progress)
{
    PTilePoolProducts products(itsReference, itsRequest.LongestAmplicon());
    OnwardProgress onward(progress);
    PTileAmpliconSearch search(itsRequest, itsReference, itsPreferences, itsConditions);
    search.UseBackgrounds(itsBackgrounds);
    std::set<std::string> banned;
    while (true) {
        search.Restart(banned);
        PTileDesign design = Layout(search, onward);
        if (design.WasCancelled() || !BanStrays(products.Strays(design), banned, design)) {
            onward.Finish(design, BasesOf(itsRequest.RegionsOf(itsReference.GetLength())));
            return design;
        }
    }
}

bool PTileDesigner::BanStrays(const std::vector<std::pair<std::size_t, std::size_t>>& strays,
                              std::set<std::string>& banned, const PTileDesign& design)
{
    const std::size_t before = banned.size();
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
    return banned.size() > before;
}

PTileDesign PTileDesigner::Layout(PTileAmpliconSearch& search, PTileProgress& progress) const
{
    PTileDesign design(itsRequest, itsReference.GetName(), itsReference.GetLength());
    const std::vector<PTileRequest::Range> regions = itsRequest.RegionsOf(itsReference.GetLength());
    Cursor cursor;
    cursor.total = BasesOf(regions);
    for (const PTileRequest::Range& region : regions) {
        if (!TileRegion(region, search, design, progress, cursor)) {
            design.SetCancelled(true);
            break;
        }
        cursor.doneBefore += region.end - region.start;
    }
    AddPoolDimers(search, design);
    return design;
}

bool PTileDesigner::TileRegion(const PTileRequest::Range& region, PTileAmpliconSearch& search, PTileDesign& design,
                               PTileProgress& progress, Cursor& cursor) const
{
    // A window of left primer starts two primers wide leaves the search a choice without
    // letting the amplicons drift far from the tightest tiling.
    const int32_t width = 2 * itsRequest.criteria.primerLength;
    const int32_t lastStart = itsReference.GetLength() - itsRequest.ShortestAmplicon();
    cursor.covered = region.start;
    cursor.floor = -1;
    cursor.latest = region.start;
    cursor.failure.reset();
    cursor.retreatedFrom.reset();
    while (cursor.covered < region.end) {
        if (progress.IsCancelled())
            return false;
        progress.Advance(cursor.doneBefore + cursor.covered - region.start, cursor.total,
                         "Amplicon " + std::to_string(design.GetAmplicons().size() + 1));
        const int32_t latest = std::min(cursor.latest, lastStart);
        // After a window found nothing, the one before it reaches back to the last amplicon.
        const int32_t earliest = std::max({0, cursor.floor + 1, cursor.retreatedFrom ? 0 : latest - width});
        if (earliest > latest || earliest >= region.end)
            break;
        PTileAmpliconSearch::Outcome outcome = search.Find({earliest, latest}, cursor.pool);
        if (outcome.found) {
            Place(std::move(*outcome.found), search, design, cursor);
            continue;
        }
        if (!cursor.failure)
            cursor.failure = outcome.reason;
        // Before the tiling leaves a gap, the left primer may start anywhere back to the last
        // amplicon: a shorter step costs an amplicon, a gap costs coverage.
        if (!cursor.retreatedFrom && earliest > cursor.floor + 1) {
            cursor.retreatedFrom = latest;
            cursor.latest = earliest - 1;
            continue;
        }
        // Past the overlap the next amplicon could only overlap less than asked: it starts
        // after the covered bases, and the bases between are reported as a gap.
        cursor.floor = std::max(cursor.retreatedFrom.value_or(latest), cursor.covered);
        cursor.retreatedFrom.reset();
        cursor.latest = cursor.floor + width;
    }
    if (cursor.covered < region.end)
        design.AddGap({cursor.covered, region.end, cursor.failure.value_or(PTileDesign::GapReason::kNoPrimerPasses)});
    return true;
}

void PTileDesigner::Place(PTileAmpliconSearch::Found found, PTileAmpliconSearch& search, PTileDesign& design,
                          Cursor& cursor) const
{
    if (found.amplicon.start > cursor.covered)
        design.AddGap({cursor.covered, found.amplicon.start,
                       cursor.failure.value_or(PTileDesign::GapReason::kNoPrimerPasses)});
    cursor.failure.reset();
    cursor.retreatedFrom.reset();
    const PTileDesign::Amplicon amplicon = found.amplicon;
    design.AddAmplicon(amplicon, found.left, found.right);
    const PTileDesign::Amplicon& placed = design.GetAmplicons().back();
    search.Placed(long(placed.left), long(placed.right));
    cursor.pool = cursor.pool % itsRequest.pools + 1;
    cursor.covered = std::max(cursor.covered, amplicon.end);
    cursor.floor = amplicon.start;
    cursor.latest = amplicon.end - itsRequest.overlap;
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
