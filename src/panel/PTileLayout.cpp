#include "panel/PTileLayout.h"

#include "panel/PTileProgress.h"
#include "panel/PTileReference.h"

#include <algorithm>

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
    // A window of left primer starts two primers wide leaves the search a choice without
    // letting the amplicons drift far from the tightest tiling.
    const int32_t width = 2 * itsRequest.criteria.primerLength;
    const int32_t lastStart = itsReferenceLength - itsRequest.ShortestAmplicon();
    Cursor& cursor = itsCursor;
    while (cursor.covered < region.end) {
        if (progress.IsCancelled())
            return false;
        progress.Advance(cursor.doneBefore + cursor.covered - region.start, itsTotal,
                         "Amplicon " + std::to_string(itsDesign.GetAmplicons().size() + 1));
        const int32_t latest = std::min(cursor.latest, lastStart);
        // After a window found nothing, the one before it reaches back to the last amplicon.
        const int32_t earliest = std::max({0, cursor.floor + 1, cursor.retreatedFrom ? 0 : latest - width});
        if (earliest > latest || earliest >= region.end)
            break;
        // The next amplicon's window should lie past the covered bases, where the amplicon of
        // the pool before it ends: an amplicon found back towards the last one could leave it
        // none.
        const int32_t reach = std::min(cursor.covered + itsRequest.overlap + width + 1, region.end);
        PTileAmpliconSearch::Outcome outcome = search.Find({earliest, latest, reach}, cursor.pool);
        if (outcome.found) {
            Place(*outcome.found, search);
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
        itsDesign.AddGap({cursor.covered, region.end, cursor.failure.value_or(PTileDesign::GapReason::kNoPrimerPasses)});
    return true;
}

void PTileLayout::Place(const PTileAmpliconSearch::Found& found, PTileAmpliconSearch& search)
{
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
