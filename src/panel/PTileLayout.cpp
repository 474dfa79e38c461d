#include "panel/PTileLayout.h"

#include "panel/PTileProgress.h"
#include "panel/PTileReference.h"

#include <algorithm>

namespace {

// How many placements back an amplicon may be chosen again, and how many other choices each
// is given: both bound the searches a stuck amplicon costs.
constexpr std::size_t kDepth = 2;
constexpr int kChoices = 3;

}  // namespace

PTileLayout::PTileLayout(const PTileRequest& request, const PTileReference& reference)
    : itsRequest(request),
      itsReferenceLength(reference.GetLength()),
      itsRegions(request.RegionsOf(reference.GetLength())),
      itsDesign(request, reference.GetName(), reference.GetLength())
{
    for (const PTileRequest::Range& region : itsRegions)
        itsTotal += region.end - region.start;
    EnterRegion(0);
}

void PTileLayout::EnterRegion(std::size_t region)
{
    itsRegion = region;
    if (region >= itsRegions.size())
        return;
    const int32_t start = itsRegions[region].start;
    int64_t doneBefore = 0;
    for (std::size_t before = 0; before < region; ++before)
        doneBefore += itsRegions[before].end - itsRegions[before].start;
    itsCursor = Cursor{doneBefore, itsCursor.pool, start, -1, start, std::nullopt, std::nullopt};
    itsRecent.clear();
}

bool PTileLayout::Continue(PTileAmpliconSearch& search, PTileProgress& progress)
{
    while (itsRegion < itsRegions.size()) {
        if (!TileRegion(search, progress))
            return false;
        EnterRegion(itsRegion + 1);
    }
    return true;
}

bool PTileLayout::TileRegion(PTileAmpliconSearch& search, PTileProgress& progress)
{
    const PTileRequest::Range& region = itsRegions[itsRegion];
    const int32_t width = 2 * itsRequest.criteria.primerLength;
    Cursor& cursor = itsCursor;
    while (cursor.covered < region.end) {
        if (progress.IsCancelled())
            return false;
        progress.Advance(cursor.doneBefore + cursor.covered - region.start, itsTotal,
                         "Amplicon " + std::to_string(itsDesign.GetAmplicons().size() + 1));
        const Step step = PlaceNext(search);
        if (step == Step::kPlaced)
            continue;
        // Choosing again is tried once for each amplicon placed, before any gap is left.
        const bool conflicts = cursor.failure == PTileDesign::GapReason::kDimerConflicts ||
                               cursor.failure == PTileDesign::GapReason::kPoolProducts;
        if (conflicts && cursor.floor < cursor.covered && ChooseAgain(search))
            continue;
        if (step == Step::kEnded)
            break;
        // Past the overlap the next amplicon could only overlap less than asked: it starts
        // after the covered bases, and the bases between are reported as a gap.
        cursor.floor = std::max(cursor.retreatedFrom.value_or(LatestStart()), cursor.covered);
        cursor.retreatedFrom.reset();
        cursor.latest = cursor.floor + width;
    }
    if (cursor.covered < region.end)
        itsDesign.AddGap({cursor.covered, region.end, cursor.failure.value_or(PTileDesign::GapReason::kNoPrimerPasses)});
    return true;
}

int32_t PTileLayout::LatestStart() const
{
    return std::min(itsCursor.latest, itsReferenceLength - itsRequest.ShortestAmplicon());
}

PTileLayout::Step PTileLayout::PlaceNext(PTileAmpliconSearch& search,
                                         const std::vector<PTilePoolSites::Pair>& passedOver)
{
    const PTileRequest::Range& region = itsRegions[itsRegion];
    // A window of left primer starts two primers wide leaves the search a choice without
    // letting the amplicons drift far from the tightest tiling.
    const int32_t width = 2 * itsRequest.criteria.primerLength;
    const Cursor before = itsCursor;
    Cursor& cursor = itsCursor;
    while (true) {
        const int32_t latest = LatestStart();
        // After a window found nothing, the one before it reaches back to the last amplicon.
        const int32_t earliest = std::max({0, cursor.floor + 1, cursor.retreatedFrom ? 0 : latest - width});
        if (earliest > latest || earliest >= region.end)
            return Step::kEnded;
        // The next amplicon's window should lie past the covered bases, where the amplicon of
        // the pool before it ends: an amplicon found back towards the last one could leave it
        // none.
        const int32_t reach = std::min(cursor.covered + itsRequest.overlap + width + 1, region.end);
        PTileAmpliconSearch::Outcome outcome = search.Find({earliest, latest, reach}, cursor.pool, passedOver);
        if (outcome.found) {
            Place(*outcome.found, before, search);
            return Step::kPlaced;
        }
        if (!cursor.failure)
            cursor.failure = outcome.reason;
        // Before the tiling leaves a gap, the left primer may start anywhere back to the last
        // amplicon: a shorter step costs an amplicon, a gap costs coverage.
        if (cursor.retreatedFrom || earliest <= cursor.floor + 1)
            return Step::kStuck;
        cursor.retreatedFrom = latest;
        cursor.latest = earliest - 1;
    }
}

bool PTileLayout::ChooseAgain(PTileAmpliconSearch& search)
{
    for (std::size_t back = 0; back < itsRecent.size(); ++back) {
        if (ChooseAgainFrom(back, search))
            return true;
    }
    return false;
}

bool PTileLayout::ChooseAgainFrom(std::size_t back, PTileAmpliconSearch& search)
{
    const std::size_t first = itsRecent.size() - 1 - back;
    const Cursor stuck = itsCursor;
    const PTileDesign design = itsDesign;
    const std::vector<Placement> recent = itsRecent;
    const PTilePoolDimers::State dimers = search.Dimers().GetState();
    const Placement& from = recent[first];
    const std::vector<Placement> earlier(recent.begin(), recent.begin() + std::ptrdiff_t(first));
    std::vector<PTilePoolSites::Pair> passedOver{from.pair};
    for (int choice = 0; choice < kChoices; ++choice) {
        GoBackTo(from, earlier, search);
        if (PlaceNext(search, passedOver) != Step::kPlaced)
            break;
        passedOver.push_back(itsRecent.back().pair);
        bool placed = true;
        for (std::size_t after = 0; after <= back && placed; ++after)
            placed = PlaceNext(search) == Step::kPlaced;
        if (itsCursor.covered > stuck.covered)
            return true;
    }
    GoBackTo(from, earlier, search);
    itsDesign = design;
    search.Rejoin(itsDesign, from.mark.amplicons, dimers);
    itsCursor = stuck;
    itsRecent = recent;
    return false;
}

void PTileLayout::GoBackTo(const Placement& placement, std::vector<Placement> earlier, PTileAmpliconSearch& search)
{
    search.Withdraw(itsDesign, placement.mark.amplicons, placement.dimers);
    itsDesign.RollBackTo(placement.mark);
    itsCursor = placement.before;
    itsRecent = std::move(earlier);
}

void PTileLayout::Place(const PTileAmpliconSearch::Found& found, const Cursor& before, PTileAmpliconSearch& search)
{
    itsRecent.push_back({before, itsDesign.GetMark(), search.Dimers().GetMark(), PTileAmpliconSearch::PairOf(found)});
    if (itsRecent.size() > kDepth)
        itsRecent.erase(itsRecent.begin());
    Cursor& cursor = itsCursor;
    const PTileDesign::Amplicon& amplicon = found.amplicon;
    if (amplicon.start > cursor.covered)
        itsDesign.AddGap({cursor.covered, amplicon.start,
                          cursor.failure.value_or(PTileDesign::GapReason::kNoPrimerPasses)});
    cursor.failure.reset();
    cursor.retreatedFrom.reset();
    itsDesign.AddAmplicon(amplicon, found.left, found.right);
    search.Placed(itsDesign);
    cursor.pool = cursor.pool % itsRequest.pools + 1;
    cursor.covered = std::max(cursor.covered, amplicon.end);
    cursor.floor = amplicon.start;
    cursor.latest = amplicon.end - itsRequest.overlap;
}
