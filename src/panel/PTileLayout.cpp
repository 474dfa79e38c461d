#include "panel/PTileLayout.h"

#include "panel/PTileProgress.h"
#include "panel/PTileReference.h"

#include <algorithm>
#include <array>
#include <functional>
#include <set>

namespace {

// How many placements back an amplicon may be chosen again, and how many other choices each
// is given: both bound the searches a stuck amplicon costs.
constexpr std::size_t kDepth = 2;
constexpr int kChoices = 3;
// How many placements back the amplicons before a region's end that is left uncovered may be
// chosen again: once a region, so that it costs no more than a few windows.
constexpr std::size_t kEndDepth = 4;
// How many amplicons that keep a stuck window's primers out of the pool are chosen again, and
// how many other pairs each is given: a crowded pool's searches cost the most.
constexpr std::size_t kBlockers = 2;
constexpr int kBlockerChoices = 2;
// How many amplicons that keep a primer of a stuck window out together are chosen again at once.
constexpr std::size_t kTogether = 3;
// How many amplicons before a gap left for conflicts are chosen again at most to cover it.
constexpr std::size_t kBridging = 3;
// The fewest bases ahead an amplicon at a region's end is chosen again to reach, once the
// furthest reach fails: a nearer one costs more searches than it covers.
constexpr int32_t kEndSteps = 16;
// How many of the last amplicons are chosen again at most to leave one more room to reach a
// region's end: a pool's amplicon before the end's one must end before that one starts.
constexpr std::size_t kTail = 4;
// How many amplicons at most are shifted, the first keeping primers out and the ones before it,
// each chosen again to overlap the one after it: each is as long as the range allows at most,
// so the room to start later is used up within a few.
constexpr std::size_t kShift = 6;

bool ForConflicts(PTileDesign::GapReason reason)
{
    return reason == PTileDesign::GapReason::kDimerConflicts || reason == PTileDesign::GapReason::kPoolProducts;
}

// Each amplicon's primers follow those of the one before it in the design.
std::size_t AmpliconOfPrimer(long index)
{
    return std::size_t(index / 2);
}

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
    itsChoosable = 0;
    itsEndChosenAgain = false;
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
    Cursor& cursor = itsCursor;
    while (cursor.covered < region.end) {
        if (progress.IsCancelled())
            return false;
        progress.Advance(cursor.doneBefore + cursor.covered - region.start, itsTotal,
                         "Amplicon " + std::to_string(itsDesign.GetAmplicons().size() + 1));
        const Cursor start = cursor;
        const std::size_t gaps = itsDesign.GetGaps().size();
        const Step step = PlaceNext(search);
        if (step == Step::kPlaced) {
            if (itsDesign.GetGaps().size() > gaps && !BridgeLastGap(search))
                RepairPastTheOverlap(search);
            continue;
        }
        // Choosing again is tried once for each amplicon placed, before any gap is left.
        const bool conflicts = cursor.failure == PTileDesign::GapReason::kDimerConflicts ||
                               cursor.failure == PTileDesign::GapReason::kPoolProducts;
        // A window that would reach the region's end is left to the end's own repairs first: they
        // reach it with the fewest amplicons.
        const bool beforeTheEnd = ReachFrom(start) < region.end;
        if (conflicts && cursor.floor < cursor.covered &&
            (ChooseAgain(search) || RepairBlocker(start, search) || ChooseWiderAgain(search) ||
             (beforeTheEnd && FreeProductMaker(start, search))))
            continue;
        if (step == Step::kEnded) {
            if (conflicts && (ChooseAgainAtTheEnd(search) || BridgeToTheEnd(search) || ReachTheEndWithOneMore(search) ||
                              (!beforeTheEnd && cursor.floor < cursor.covered && FreeProductMaker(start, search))))
                continue;
            break;
        }
        // Past the overlap the next amplicon could only overlap less than asked: it starts
        // after the covered bases, and the bases between are reported as a gap.
        cursor.floor = std::max(cursor.retreatedFrom.value_or(LatestStart(cursor)), cursor.covered);
        cursor.retreatedFrom.reset();
        cursor.latest = cursor.floor + WindowWidth();
    }
    if (cursor.covered < region.end)
        AddGapsAtTheEnd(search);
    return true;
}

void PTileLayout::AddGapsAtTheEnd(PTileAmpliconSearch& search)
{
    const PTileRequest::Range& region = itsRegions[itsRegion];
    const int32_t covered = itsCursor.covered;
    const PTileDesign::GapReason failure = itsCursor.failure.value_or(PTileDesign::GapReason::kNoPrimerPasses);
    // Past the covered bases the windows were searched as far as the floor.
    const int32_t lastStart = std::max(covered, itsCursor.floor);
    const std::optional<int32_t> reached = ForConflicts(failure) ? FurthestReach(lastStart, search) : std::nullopt;
    if (!reached || *reached == region.end) {
        itsDesign.AddGap({covered, region.end, failure});
        return;
    }
    // The bases before the furthest a pair that passes reaches are kept out by the pools, those
    // after it by the criteria.
    if (*reached > covered)
        itsDesign.AddGap({covered, *reached, failure});
    itsDesign.AddGap({*reached, region.end, *search.WhyNoneReaches(EndStarts(*reached + 1, lastStart))});
}

PTileAmpliconSearch::Window PTileLayout::EndStarts(int32_t reach, int32_t lastStart) const
{
    const int32_t covered = itsCursor.covered;
    return {std::max(itsRegions[itsRegion].start, covered + 1 - itsRequest.LongestAmplicon()),
            std::min(lastStart, itsReferenceLength - itsRequest.ShortestAmplicon()), reach};
}

std::optional<int32_t> PTileLayout::FurthestReach(int32_t lastStart, PTileAmpliconSearch& search) const
{
    const int32_t end = itsRegions[itsRegion].end;
    const int32_t covered = itsCursor.covered;
    if (EndStarts(end, lastStart).earliest > EndStarts(end, lastStart).latest)
        return std::nullopt;
    if (!search.WhyNoneReaches(EndStarts(end, lastStart)))
        return end;
    int32_t reached = covered;
    int32_t unreached = end;
    while (unreached - reached > 1) {
        const int32_t middle = reached + (unreached - reached) / 2;
        (search.WhyNoneReaches(EndStarts(middle, lastStart)) ? unreached : reached) = middle;
    }
    return reached;
}

int32_t PTileLayout::LatestStart(const Cursor& cursor) const
{
    return std::min(cursor.latest, itsReferenceLength - itsRequest.ShortestAmplicon());
}

int32_t PTileLayout::ReachFrom(const Cursor& cursor) const
{
    return std::min(cursor.covered + itsRequest.overlap + WindowWidth() + 1, itsRegions[itsRegion].end);
}

PTileLayout::Step PTileLayout::PlaceNext(PTileAmpliconSearch& search,
                                         const std::vector<PTilePoolSites::Pair>& passedOver)
{
    const PTileRequest::Range& region = itsRegions[itsRegion];
    const Cursor before = itsCursor;
    Cursor& cursor = itsCursor;
    while (true) {
        const int32_t latest = LatestStart(cursor);
        // After a window found nothing, the one before it reaches back to the last amplicon.
        const int32_t earliest = std::max({0, cursor.floor + 1, cursor.retreatedFrom ? 0 : latest - WindowWidth()});
        if (earliest > latest || earliest >= region.end)
            return Step::kEnded;
        // An amplicon found back towards the last one could leave the next one no window.
        PTileAmpliconSearch::Outcome outcome =
            search.Find({earliest, latest, ReachFrom(cursor), cursor.covered}, cursor.pool, passedOver);
        if (outcome.found) {
            Place(*outcome.found, before, search);
            return Step::kPlaced;
        }
        // Where the pools refused a window's pairs, they and not the criteria keep the bases out,
        // whatever the windows before it found.
        if (!cursor.failure || (ForConflicts(outcome.reason) && !ForConflicts(*cursor.failure)))
            cursor.failure = outcome.reason;
        // Before the tiling leaves a gap, the left primer may start anywhere back to the last
        // amplicon: a shorter step costs an amplicon, a gap costs coverage.
        if (cursor.retreatedFrom || earliest <= cursor.floor + 1)
            return Step::kStuck;
        cursor.retreatedFrom = latest;
        cursor.latest = earliest - 1;
    }
}

bool PTileLayout::BridgeLastGap(PTileAmpliconSearch& search)
{
    const std::vector<PTileDesign::Amplicon>& amplicons = itsDesign.GetAmplicons();
    // A copy: a choice undone gives the design its gaps anew.
    const PTileDesign::Gap gap = itsDesign.GetGaps().back();
    if (!ForConflicts(gap.reason) || amplicons.back().start != gap.end)
        return false;
    for (std::size_t chosen = 1; chosen <= kBridging && chosen + 2 <= amplicons.size(); ++chosen) {
        const std::size_t first = amplicons.size() - 1 - chosen;
        // The amplicons chosen again are those that ended at the gap and the ones since.
        if (amplicons[first + chosen - 1].end == gap.start &&
            Bridge(first, chosen, gap.end + itsRequest.overlap, search)) {
            DropBridgedGap(first + chosen - 1);
            return true;
        }
    }
    // Its pool may keep out every pair of the one before it that reaches past the gap.
    const std::size_t before = amplicons.size() - 2;
    if (amplicons.size() < 3 || amplicons[before].end != gap.start ||
        !BridgeAfterBlocker(before, gap.end + itsRequest.overlap, search))
        return false;
    DropBridgedGap(before);
    return true;
}

void PTileLayout::DropBridgedGap(std::size_t bridging)
{
    itsDesign.DropLastGap();
    itsCursor.covered = std::max(itsCursor.covered, itsDesign.GetAmplicons()[bridging].end);
    ForgetMarks();
}

bool PTileLayout::BridgeAfterBlocker(std::size_t place, int32_t reach, PTileAmpliconSearch& search)
{
    // Each strand's own blockers: a pair is let in as much by a left primer starting later, which
    // pairs with right primers ending further on, as by a right primer reaching.
    for (const std::vector<KeptOut>& keptOut : PrimersKeptOutOfBridge(place, reach, search)) {
        for (const bool byProducts : {false, true}) {
            for (const auto& [fewest, most] :
                 {std::array<std::size_t, 2>{1, 1}, std::array<std::size_t, 2>{2, kTogether}}) {
                for (const Blocker& blocker : BlockersOf(keptOut, byProducts, fewest, most)) {
                    if (ReplaceThenBridge(blocker, place, reach, search))
                        return true;
                }
            }
        }
    }
    return false;
}

bool PTileLayout::ReplaceThenBridge(const Blocker& blocker, std::size_t place, int32_t reach,
                                    PTileAmpliconSearch& search)
{
    const PTileDesign design = itsDesign;
    const PTilePoolDimers::State dimers = search.Dimers().GetState();
    std::vector<std::vector<PTilePoolSites::Pair>> passedOver;
    for (const std::size_t blocking : blocker.places)
        passedOver.push_back({PTileAmpliconSearch::PairOf(design, design.GetAmplicons()[blocking])});
    const std::size_t replaced = ReplaceEach(blocker, passedOver, search);
    if (replaced == blocker.places.size() && Bridge(place, 1, reach, search))
        return true;
    UndoReplacing(blocker.places, replaced, design, dimers, search);
    return false;
}

void PTileLayout::RepairPastTheOverlap(PTileAmpliconSearch& search)
{
    const PTileDesign::Gap gap = itsDesign.GetGaps().back();
    const Cursor first = FirstPastTheOverlap(itsRecent.back().before, gap.reason);
    // Only where that window found none does an amplicon it lets in start before the one past
    // the gap.
    if (!ForConflicts(gap.reason) || LatestStart(first) >= gap.end)
        return;
    const Standing stuck = Stand();
    const PTileDesign design = itsDesign;
    const PTilePoolDimers::State dimers = search.Dimers().GetState();
    if (!GoBackTo(stuck.recent.back(), {stuck.recent.begin(), stuck.recent.end() - 1}, search))
        return;
    itsCursor = first;
    if (RepairBlocker(first, search)) {
        BridgeLastGap(search);
        return;
    }
    itsDesign = design;
    search.Rejoin(itsDesign, stuck.recent.back().mark.amplicons, dimers);
    StandAgain(stuck);
}

PTileLayout::Cursor PTileLayout::FirstPastTheOverlap(Cursor cursor, PTileDesign::GapReason failure) const
{
    cursor.floor = cursor.covered;
    cursor.latest = cursor.covered + WindowWidth();
    cursor.retreatedFrom.reset();
    cursor.failure = failure;
    return cursor;
}

bool PTileLayout::BridgeToTheEnd(PTileAmpliconSearch& search)
{
    const int32_t covered = itsCursor.covered;
    const std::optional<int32_t> reached = FurthestReach(covered, search);
    if (!reached || *reached <= covered || itsRecent.empty())
        return false;
    // The furthest reach first, then ever nearer: a pair may pass that no other pair of the pool
    // can be found with.
    for (int32_t span = *reached - covered; span > 0; span /= 2) {
        if (span < *reached - covered && span < kEndSteps)
            break;
        if (BridgeLastOnes(covered + span, search) || BridgeWithoutTheLast(covered + span, search))
            return true;
    }
    return false;
}

bool PTileLayout::BridgeWithoutTheLast(int32_t reach, PTileAmpliconSearch& search)
{
    const Standing stuck = Stand();
    const PTileDesign design = itsDesign;
    const PTilePoolDimers::State dimers = search.Dimers().GetState();
    const Placement& last = stuck.recent.back();
    if (!GoBackTo(last, {stuck.recent.begin(), stuck.recent.end() - 1}, search))
        return false;
    if (BridgeLastOnes(reach, search))
        return true;
    itsDesign = design;
    search.Rejoin(itsDesign, last.mark.amplicons, dimers);
    StandAgain(stuck);
    return false;
}

bool PTileLayout::BridgeLastOnes(int32_t reach, PTileAmpliconSearch& search)
{
    const std::vector<PTileDesign::Amplicon>& amplicons = itsDesign.GetAmplicons();
    for (std::size_t chosen = 1; chosen <= kBridging && chosen + 1 <= amplicons.size(); ++chosen) {
        if (Bridge(amplicons.size() - chosen, chosen, reach, search)) {
            const PTileDesign::Amplicon& last = itsDesign.GetAmplicons().back();
            itsCursor.covered = std::max(itsCursor.covered, last.end);
            itsCursor.floor = last.start;
            itsCursor.latest = last.end - itsRequest.overlap;
            itsCursor.retreatedFrom.reset();
            ForgetMarks();
            return true;
        }
    }
    return false;
}

void PTileLayout::ForgetMarks()
{
    for (Placement& placement : itsRecent)
        placement.beforeRepair = true;
    itsChoosable = 0;
}

bool PTileLayout::Bridge(std::size_t first, std::size_t chosen, int32_t reach, PTileAmpliconSearch& search)
{
    const std::vector<PTileDesign::Amplicon>& amplicons = itsDesign.GetAmplicons();
    if (first == 0 || amplicons[first - 1].start < itsRegions[itsRegion].start)
        return false;
    Blocker chain{{}, {}, false, false, false, false, reach, false};
    std::vector<std::vector<PTilePoolSites::Pair>> passedOver;
    for (std::size_t place = first; place < first + chosen; ++place) {
        chain.places.push_back(place);
        passedOver.push_back({PTileAmpliconSearch::PairOf(itsDesign, amplicons[place])});
    }
    const PTileDesign design = itsDesign;
    const PTilePoolDimers::State dimers = search.Dimers().GetState();
    for (int choice = 0; choice < kBlockerChoices; ++choice) {
        const std::size_t replaced = ReplaceEach(chain, passedOver, search);
        if (replaced == chosen)
            return true;
        UndoReplacing(chain.places, replaced, design, dimers, search);
        if (replaced == 0)
            break;
    }
    return false;
}

bool PTileLayout::ChooseAgain(PTileAmpliconSearch& search)
{
    for (std::size_t back = 0; back < itsChoosable; ++back) {
        if (ChooseAgainFrom(back, search))
            return true;
    }
    return false;
}

bool PTileLayout::ChooseAgainFrom(std::size_t back, PTileAmpliconSearch& search, std::optional<int32_t> beyond,
                                  bool wide)
{
    const int32_t end = itsRegions[itsRegion].end;
    const std::size_t first = itsRecent.size() - 1 - back;
    const Standing stuck = Stand();
    const PTileDesign design = itsDesign;
    const PTilePoolDimers::State dimers = search.Dimers().GetState();
    const Placement& from = stuck.recent[first];
    const std::vector<Placement> earlier(stuck.recent.begin(), stuck.recent.begin() + std::ptrdiff_t(first));
    std::vector<PTilePoolSites::Pair> passedOver{from.pair};
    for (int choice = 0; choice < kChoices; ++choice) {
        if (!GoBackTo(from, earlier, search))
            break;
        itsChoosable = stuck.choosable - std::min(stuck.choosable, back + 1);
        if (wide) {
            itsCursor.retreatedFrom = LatestStart(itsCursor);
            itsCursor.latest = itsCursor.retreatedFrom.value();
        }
        if (PlaceNext(search, passedOver) != Step::kPlaced)
            break;
        passedOver.push_back(itsRecent.back().pair);
        bool placed = true;
        for (std::size_t after = 0; placed && (beyond ? itsCursor.covered < end : after <= back); ++after)
            placed = PlaceNext(search) == Step::kPlaced;
        if (itsCursor.covered > beyond.value_or(stuck.cursor.covered))
            return true;
    }
    search.LeaveSites(itsDesign, from.mark.amplicons);
    itsDesign = design;
    search.Rejoin(itsDesign, from.mark.amplicons, dimers);
    StandAgain(stuck);
    return false;
}

bool PTileLayout::ChooseWiderAgain(PTileAmpliconSearch& search)
{
    for (std::size_t back = 1; back < itsChoosable; ++back) {
        if (ChooseAgainFrom(back, search, std::nullopt, true))
            return true;
    }
    return false;
}

bool PTileLayout::ChooseAgainAtTheEnd(PTileAmpliconSearch& search)
{
    if (itsEndChosenAgain)
        return false;
    itsEndChosenAgain = true;
    const int32_t covered = itsCursor.covered;
    for (std::size_t back = 0; back < itsRecent.size(); ++back) {
        if (ChooseAgainFrom(back, search, covered))
            return true;
    }
    return false;
}

bool PTileLayout::RepairBlocker(const Cursor& start, PTileAmpliconSearch& search)
{
    const std::vector<KeptOut> keptOut = PrimersKeptOut(start, search);
    // Dimers first, then products; one amplicon first, as choosing it again costs the fewest searches.
    // The first window's reason may be dimers where the retreated one's primers are kept out by
    // products alone, so the products are asked of the verdicts.
    for (const bool byProducts : {false, true}) {
        for (const auto& [fewest, most] :
             {std::array<std::size_t, 2>{1, 1}, std::array<std::size_t, 2>{2, kTogether}}) {
            for (const Blocker& blocker : BlockersOf(keptOut, byProducts, fewest, most)) {
                if (Replace(blocker, start, search))
                    return true;
            }
        }
    }
    // A crowded pool leaves an amplicon making products few other pairs between its neighbours'
    // overlaps: it is chosen again from any start that keeps the overlap before it, free to end
    // earlier, and the amplicon after it chosen again to overlap it; then free to start later,
    // the one before it chosen again, and last free to do both.
    const std::vector<Blocker> makers = BlockersOf(keptOut, true, 1, 1);
    for (const auto& [before, next] : {std::pair{false, true}, std::pair{true, false}, std::pair{true, true}}) {
        for (Blocker blocker : makers) {
            if (WithNeighbours(blocker, before, next) && Replace(blocker, start, search))
                return true;
        }
    }
    return FreeWithLongNeighbours(makers, start, search);
}

bool PTileLayout::FreeWithLongNeighbours(const std::vector<Blocker>& makers, const Cursor& start,
                                         PTileAmpliconSearch& search)
{
    // Tried last so that the layouts the usual lengths find stand: a neighbour as long as the
    // range allows lets the amplicon start later and end earlier than those leave room for.
    for (const auto& [before, next] : {std::pair{true, false}, std::pair{false, true}, std::pair{true, true}}) {
        for (Blocker blocker : makers) {
            blocker.longNeighbours = true;
            if (WithNeighbours(blocker, before, next) && Replace(blocker, start, search))
                return true;
        }
    }
    return false;
}

bool PTileLayout::FreeProductMaker(const Cursor& start, PTileAmpliconSearch& search)
{
    // Own sites count too: the window's primers that start within its pool's amplicon before it
    // make products with that one's right primer, which only a choice ending earlier clears.
    const std::vector<Blocker> makers = BlockersOf(PrimersKeptOut(start, search, true), true, 1, 1);
    for (const bool before : {false, true}) {
        for (Blocker blocker : makers) {
            if (WithNeighbours(blocker, before, false) && Replace(blocker, start, search))
                return true;
        }
    }
    return false;
}

bool PTileLayout::WithNeighbours(Blocker& blocker, bool before, bool next) const
{
    const std::size_t place = blocker.places.front();
    if ((before && place == 0) || (next && place + 1 >= itsDesign.GetAmplicons().size()))
        return false;
    if (next)
        blocker.places.push_back(place + 1);
    if (before)
        blocker.places.push_back(place - 1);
    blocker.freed = true;
    blocker.withNext = next;
    blocker.withBefore = before;
    return true;
}

std::vector<PTileLayout::KeptOut> PTileLayout::PrimersKeptOut(const Cursor& start, PTileAmpliconSearch& search,
                                                              bool withOwnSites)
{
    const std::array<PTileAmpliconSearch::PoolVerdicts, 2> verdicts = search.VerdictsOfPool(NextWindow(start), start.pool);
    // Where one strand has primers that fit the pool, only the other's are worth letting in.
    const bool bothFit = verdicts[0].anyFits && verdicts[1].anyFits;
    std::vector<KeptOut> keptOut;
    for (const PTileAmpliconSearch::PoolVerdicts& strand : verdicts) {
        if (!strand.anyFits || bothFit)
            AddKeptOut(strand, start.pool, search, withOwnSites, keptOut);
    }
    return keptOut;
}

void PTileLayout::AddKeptOut(const PTileAmpliconSearch::PoolVerdicts& strand, int pool, PTileAmpliconSearch& search,
                             bool withOwnSites, std::vector<KeptOut>& keptOut) const
{
    for (const std::string& primer : strand.refused)
        keptOut.push_back({primer, AmpliconsKeepingOut(pool, primer, search), false});
    for (const std::string& primer : strand.makingProducts)
        keptOut.push_back({primer, AmpliconsMakingProducts(pool, primer, search, withOwnSites), true});
}

bool PTileLayout::HoldsPoolsWorst(const PTileDesign::Amplicon& amplicon, PTileAmpliconSearch& search)
{
    const PTilePoolDimers::Worst& worst = search.Dimers().WorstOf(amplicon.pool);
    const auto inWorst = [&](std::size_t index) { return worst.first == long(index) || worst.second == long(index); };
    return inWorst(amplicon.left) || inWorst(amplicon.right);
}

std::array<std::vector<PTileLayout::KeptOut>, 2> PTileLayout::PrimersKeptOutOfBridge(std::size_t place, int32_t reach,
                                                                                      PTileAmpliconSearch& search)
{
    const std::optional<PTileAmpliconSearch::Window> window = BridgingWindow(place, place, reach);
    const PTileDesign::Amplicon amplicon = itsDesign.GetAmplicons()[place];
    if (!window || HoldsPoolsWorst(amplicon, search))
        return {};
    // Its own primers would count as keeping out the ones that replace them. A right primer
    // ending short of the reach would let in no pair that covers the gap.
    PTileAmpliconSearch::Window reaching = *window;
    reaching.covered = reach - 1;
    const PTilePoolDimers::State dimers = search.Dimers().GetState();
    search.WithdrawOne(itsDesign, place);
    const std::array<PTileAmpliconSearch::PoolVerdicts, 2> verdicts = search.VerdictsOfPool(reaching, amplicon.pool);
    std::array<std::vector<KeptOut>, 2> keptOut;
    AddKeptOut(verdicts[1], amplicon.pool, search, false, keptOut[0]);
    AddKeptOut(verdicts[0], amplicon.pool, search, false, keptOut[1]);
    search.RejoinOne(itsDesign, place, dimers);
    return keptOut;
}

std::vector<std::size_t> PTileLayout::AmpliconsKeepingOut(int pool, const std::string& primer,
                                                          PTileAmpliconSearch& search)
{
    std::vector<std::size_t> places;
    for (const long index : search.DimerBlockers(pool, primer))
        places.push_back(AmpliconOfPrimer(index));
    return Sorted(std::move(places));
}

std::vector<std::size_t> PTileLayout::AmpliconsMakingProducts(int pool, const std::string& primer,
                                                              PTileAmpliconSearch& search, bool withOwnSites) const
{
    const std::vector<PTileDesign::Amplicon>& amplicons = itsDesign.GetAmplicons();
    const std::optional<std::vector<PTilePoolSites::Owner>> owners =
        withOwnSites ? search.ProductMakers(pool, primer) : search.ProductBlockers(pool, primer);
    // Left empty, the primer counts for no amplicon.
    std::vector<std::size_t> places;
    if (!owners)
        return places;
    for (const PTilePoolSites::Owner& owner : *owners) {
        // The pool's latest amplicons lie last, where its stray sites mostly are.
        const auto found = std::find_if(amplicons.rbegin(), amplicons.rend(), [&](const PTileDesign::Amplicon& one) {
            return one.pool == pool && one.start == owner.start && one.end == owner.end;
        });
        if (found != amplicons.rend())
            places.push_back(std::size_t(std::distance(found, amplicons.rend())) - 1);
    }
    return Sorted(std::move(places));
}

std::vector<std::size_t> PTileLayout::Sorted(std::vector<std::size_t> places)
{
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());
    return places;
}

std::vector<PTileLayout::Blocker> PTileLayout::BlockersOf(const std::vector<KeptOut>& keptOut, bool byProducts,
                                                          std::size_t fewest, std::size_t most)
{
    std::set<std::vector<std::size_t>> groups;
    for (const KeptOut& kept : keptOut) {
        if (kept.byProducts == byProducts && kept.by.size() >= fewest && kept.by.size() <= most)
            groups.insert(kept.by);
    }
    std::vector<Blocker> ranked;
    for (const std::vector<std::size_t>& places : groups) {
        Blocker blocker{places, {{}, byProducts}, false, false, false, false, std::nullopt, false};
        for (const KeptOut& kept : keptOut) {
            // A primer no amplicon is found to keep out would count for every group.
            if (kept.byProducts == byProducts && !kept.by.empty() &&
                std::includes(places.begin(), places.end(), kept.by.begin(), kept.by.end()))
                blocker.keptOut.primers.push_back(kept.primer);
        }
        ranked.push_back(std::move(blocker));
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const Blocker& a, const Blocker& b) {
        return a.keptOut.primers.size() > b.keptOut.primers.size();
    });
    ranked.resize(std::min(ranked.size(), kBlockers));
    return ranked;
}

bool PTileLayout::Replace(const Blocker& blocker, const Cursor& start, PTileAmpliconSearch& search)
{
    const Standing stuck = Stand();
    const PTileDesign design = itsDesign;
    const PTilePoolDimers::State dimers = search.Dimers().GetState();
    std::vector<std::vector<PTilePoolSites::Pair>> passedOver;
    for (const std::size_t place : blocker.places)
        passedOver.push_back({PTileAmpliconSearch::PairOf(design, design.GetAmplicons()[place])});
    for (int choice = 0; choice < kBlockerChoices; ++choice) {
        const std::size_t replaced = ReplaceEach(blocker, passedOver, search);
        if (replaced == blocker.places.size() && PlaceAfterRepair(stuck, start, search))
            return true;
        UndoReplacing(blocker.places, replaced, design, dimers, search);
        StandAgain(stuck);
        // Long neighbours leave windows tight at both ends: where one found none, another pair of
        // the amplicon before it may leave it room.
        if (replaced == 0 || (replaced < blocker.places.size() && !blocker.longNeighbours))
            break;
    }
    return false;
}

bool PTileLayout::PlaceAfterRepair(const Standing& stuck, const Cursor& start, PTileAmpliconSearch& search)
{
    // The pools' marks of the placements before it no longer hold, nor are they chosen again but
    // at the region's end.
    itsRecent = stuck.recent;
    for (Placement& placement : itsRecent)
        placement.beforeRepair = true;
    itsChoosable = 0;
    itsCursor = start;
    return PlaceNext(search) == Step::kPlaced;
}

std::size_t PTileLayout::ReplaceEach(const Blocker& blocker, std::vector<std::vector<PTilePoolSites::Pair>>& passedOver,
                                     PTileAmpliconSearch& search)
{
    for (std::size_t each = 0; each < blocker.places.size(); ++each) {
        // The amplicon after the one keeping primers out is of another pool: it keeps none out.
        const bool follows = blocker.freed && each > 0;
        if (!ReplaceOne(blocker.places[each], WindowOf(blocker, each),
                        follows ? PTileAmpliconSearch::KeptClear{} : blocker.keptOut, passedOver[each], search))
            return each;
    }
    return blocker.places.size();
}

bool PTileLayout::ReplaceOne(std::size_t place, const std::optional<PTileAmpliconSearch::Window>& window,
                             const PTileAmpliconSearch::KeptClear& keptClear,
                             std::vector<PTilePoolSites::Pair>& passedOver, PTileAmpliconSearch& search)
{
    const PTileDesign::Amplicon amplicon = itsDesign.GetAmplicons()[place];
    if (!window || HoldsPoolsWorst(amplicon, search))
        return false;
    const PTilePoolDimers::State dimers = search.Dimers().GetState();
    search.WithdrawOne(itsDesign, place);
    const PTileAmpliconSearch::Outcome outcome = search.FindReaching(*window, amplicon.pool, passedOver, keptClear);
    if (!outcome.found) {
        search.RejoinOne(itsDesign, place, dimers);
        return false;
    }
    const PTileAmpliconSearch::Found& found = *outcome.found;
    passedOver.push_back(PTileAmpliconSearch::PairOf(found));
    itsDesign.ReplaceAmplicon(place, found.amplicon, found.left, found.right);
    search.Replaced(itsDesign, place);
    return true;
}

void PTileLayout::UndoReplacing(const std::vector<std::size_t>& places, std::size_t replaced, const PTileDesign& design,
                                const PTilePoolDimers::State& dimers, PTileAmpliconSearch& search)
{
    for (std::size_t each = 0; each < replaced; ++each)
        search.WithdrawOne(itsDesign, places[each]);
    itsDesign = design;
    for (std::size_t each = 0; each < replaced; ++each)
        search.RejoinOne(itsDesign, places[each], dimers);
}

std::optional<PTileAmpliconSearch::Window> PTileLayout::ReplacementWindow(std::size_t place) const
{
    const std::vector<PTileDesign::Amplicon>& amplicons = itsDesign.GetAmplicons();
    if (place == 0 || place + 1 >= amplicons.size())
        return std::nullopt;
    const PTileDesign::Amplicon& before = amplicons[place - 1];
    const PTileDesign::Amplicon& after = amplicons[place + 1];
    const PTileDesign::Amplicon& now = amplicons[place];
    const int32_t latest = std::min(before.end - itsRequest.overlap, after.start - 1);
    const int32_t reach = after.start + itsRequest.overlap;
    if (before.start < itsRegions[itsRegion].start || now.start > latest || now.end < reach)
        return std::nullopt;
    // Left primers near the one it had, as wide as the layout's windows: a wider window costs
    // more searching than its other pairs are worth.
    const int32_t width = WindowWidth();
    return EndingBefore(after,
                        {std::max(before.start + 1, now.start - width), std::min(latest, now.start + width), reach});
}

std::optional<PTileAmpliconSearch::Window> PTileLayout::WindowOf(const Blocker& blocker, std::size_t each) const
{
    const std::size_t place = blocker.places[each];
    if (blocker.bridgeTo && blocker.leavesOneMore)
        return TailWindow(place, blocker.places.back(), *blocker.bridgeTo);
    if (blocker.bridgeTo)
        return BridgingWindow(place, blocker.places.back(), *blocker.bridgeTo);
    if (!blocker.freed)
        return ReplacementWindow(place);
    if (each > 0)
        return FollowingWindow(place);
    return FreedWindow(place, blocker.withBefore, blocker.withNext, blocker.longNeighbours);
}

std::optional<PTileAmpliconSearch::Window> PTileLayout::BridgingWindow(std::size_t place, std::size_t last,
                                                                      int32_t reach) const
{
    const std::vector<PTileDesign::Amplicon>& amplicons = itsDesign.GetAmplicons();
    const PTileDesign::Amplicon& before = amplicons[place - 1];
    // Clear of the pool's amplicon before, as the layout places them.
    const int32_t poolEnd = place >= 2 ? amplicons[place - 2].end : 0;
    const int32_t earliest = std::max(before.start + 1, poolEnd);
    const int32_t latest =
        std::min(before.end - itsRequest.overlap, itsReferenceLength - itsRequest.ShortestAmplicon());
    if (earliest > latest)
        return std::nullopt;
    // The ones after it, of the usual length, can still reach on.
    const int32_t following = int32_t(last - place);
    return PTileAmpliconSearch::Window{earliest, latest,
                                       reach - following * (itsRequest.ampliconLength - itsRequest.overlap)};
}

bool PTileLayout::ReachTheEndWithOneMore(PTileAmpliconSearch& search)
{
    const int32_t covered = itsCursor.covered;
    const std::optional<int32_t> reached = FurthestReach(covered, search);
    if (!reached || *reached <= covered || itsRequest.pools < 2)
        return false;
    for (std::size_t chosen = 2; chosen <= kTail; ++chosen) {
        if (ChooseTailAgain(chosen, *reached, search))
            return true;
    }
    return false;
}

bool PTileLayout::ChooseTailAgain(std::size_t chosen, int32_t reach, PTileAmpliconSearch& search)
{
    const std::vector<PTileDesign::Amplicon>& amplicons = itsDesign.GetAmplicons();
    const std::size_t pools = std::size_t(itsRequest.pools);
    if (amplicons.size() < chosen + pools)
        return false;
    const std::size_t first = amplicons.size() - chosen;
    if (amplicons[first - pools].start < itsRegions[itsRegion].start)
        return false;
    Blocker tail{{}, {}, false, false, false, false, reach, true};
    for (std::size_t place = first; place < amplicons.size(); ++place)
        tail.places.push_back(place);
    // One choice each: the pairs the ranking takes next differ by a few bases, not in the room
    // they leave.
    std::vector<std::vector<PTilePoolSites::Pair>> passedOver(chosen);
    const Standing stuck = Stand();
    const PTileDesign design = itsDesign;
    const PTilePoolDimers::State dimers = search.Dimers().GetState();
    const std::size_t replaced = ReplaceEach(tail, passedOver, search);
    if (replaced == chosen && PlaceOneMore(stuck.cursor.covered, search))
        return true;
    UndoReplacing(tail.places, replaced, design, dimers, search);
    StandAgain(stuck);
    return false;
}

bool PTileLayout::PlaceOneMore(int32_t covered, PTileAmpliconSearch& search)
{
    const PTileDesign::Amplicon& last = itsDesign.GetAmplicons().back();
    // Only an amplicon ending past the bases covered before is worth the choices.
    itsCursor.covered = std::max(last.end, covered);
    itsCursor.floor = last.start;
    itsCursor.latest = last.end - itsRequest.overlap;
    itsCursor.retreatedFrom.reset();
    itsCursor.failure.reset();
    ForgetMarks();
    const Cursor start = itsCursor;
    if (PlaceNext(search) == Step::kPlaced)
        return true;
    // Its pool's amplicons further back may keep the end's primers out too.
    return ForConflicts(itsCursor.failure.value_or(PTileDesign::GapReason::kNoPrimerPasses)) &&
           (RepairBlocker(start, search) || LetBothStrandsIn(start, search));
}

bool PTileLayout::LetBothStrandsIn(const Cursor& start, PTileAmpliconSearch& search)
{
    const std::optional<int32_t> reached = FurthestReach(itsCursor.covered, search);
    if (!reached)
        return false;
    // Only the pairs reaching as far as any that passes: their primers are few, and each strand's
    // are kept out by amplicons of their own.
    PTileAmpliconSearch::Window reaching = NextWindow(start);
    reaching.earliest = std::max(reaching.earliest, *reached - itsRequest.LongestAmplicon());
    reaching.latest = std::min(reaching.latest, *reached - itsRequest.ShortestAmplicon());
    reaching.reach = *reached;
    reaching.covered = *reached - 1;
    const std::array<PTileAmpliconSearch::PoolVerdicts, 2> verdicts = search.VerdictsOfPool(reaching, start.pool);
    const std::vector<Blocker> lefts = BlockersOfStrand(verdicts[0], start.pool, search);
    const std::vector<Blocker> rights = BlockersOfStrand(verdicts[1], start.pool, search);
    for (const Blocker& left : lefts) {
        for (const Blocker& right : rights) {
            if (ReplaceBoth(left, right, start, search))
                return true;
        }
    }
    return false;
}

std::vector<PTileLayout::Blocker> PTileLayout::BlockersOfStrand(const PTileAmpliconSearch::PoolVerdicts& strand,
                                                                int pool, PTileAmpliconSearch& search) const
{
    std::vector<KeptOut> keptOut;
    AddKeptOut(strand, pool, search, false, keptOut);
    std::vector<Blocker> blockers = BlockersOf(keptOut, false, 1, 1);
    for (Blocker& together : BlockersOf(keptOut, false, 2, kTogether))
        blockers.push_back(std::move(together));
    return blockers;
}

bool PTileLayout::ReplaceBoth(const Blocker& left, const Blocker& right, const Cursor& start,
                              PTileAmpliconSearch& search)
{
    const Standing stuck = Stand();
    const PTileDesign design = itsDesign;
    const PTilePoolDimers::State dimers = search.Dimers().GetState();
    std::vector<std::size_t> replaced;
    if (ReplaceOrShift(left, replaced, search) && ReplaceOrShift(right, replaced, search) &&
        PlaceAfterRepair(stuck, start, search))
        return true;
    UndoReplacing(replaced, replaced.size(), design, dimers, search);
    StandAgain(stuck);
    return false;
}

bool PTileLayout::ReplaceOrShift(const Blocker& blocker, std::vector<std::size_t>& replaced,
                                 PTileAmpliconSearch& search)
{
    for (const std::size_t place : blocker.places) {
        if (std::find(replaced.begin(), replaced.end(), place) != replaced.end())
            return false;
        std::vector<PTilePoolSites::Pair> passedOver{
            PTileAmpliconSearch::PairOf(itsDesign, itsDesign.GetAmplicons()[place])};
        if (ReplaceOne(place, ReplacementWindow(place), blocker.keptOut, passedOver, search))
            replaced.push_back(place);
        else if (!Shift(place, blocker.keptOut, replaced, search))
            return false;
    }
    return true;
}

bool PTileLayout::Shift(std::size_t place, const PTileAmpliconSearch::KeptClear& keptClear,
                        std::vector<std::size_t>& replaced, PTileAmpliconSearch& search)
{
    const std::vector<PTileDesign::Amplicon>& amplicons = itsDesign.GetAmplicons();
    const int pool = amplicons[place].pool;
    std::optional<PTileAmpliconSearch::Window> window = FreedWindow(place, true, false, true);
    for (std::size_t shifted = place; shifted + kShift > place; --shifted) {
        if (std::find(replaced.begin(), replaced.end(), shifted) != replaced.end())
            return false;
        std::vector<PTilePoolSites::Pair> passedOver{PTileAmpliconSearch::PairOf(itsDesign, amplicons[shifted])};
        // The amplicons of other pools keep none of the primers out.
        const bool ofThePool = amplicons[shifted].pool == pool;
        if (!ReplaceOne(shifted, window, ofThePool ? keptClear : PTileAmpliconSearch::KeptClear{}, passedOver,
                        search))
            return false;
        replaced.push_back(shifted);
        if (amplicons[shifted - 1].end >= amplicons[shifted].start + itsRequest.overlap)
            return true;
        window = ShiftedWindow(shifted - 1);
    }
    return false;
}

std::optional<PTileAmpliconSearch::Window> PTileLayout::ShiftedWindow(std::size_t place) const
{
    const std::vector<PTileDesign::Amplicon>& amplicons = itsDesign.GetAmplicons();
    if (place < 2 || amplicons[place - 2].start < itsRegions[itsRegion].start)
        return std::nullopt;
    const PTileDesign::Amplicon& twoBefore = amplicons[place - 2];
    const PTileDesign::Amplicon& after = amplicons[place + 1];
    const int32_t overlap = itsRequest.overlap;
    // The one before it, chosen again in turn, may be as long as the range allows.
    const int32_t latest = std::min(after.start - 1, twoBefore.end - 2 * overlap + itsRequest.LongestAmplicon());
    return EndingBefore(after,
                        {std::max(amplicons[place - 1].start + 1, twoBefore.end), latest, after.start + overlap});
}

std::optional<PTileAmpliconSearch::Window> PTileLayout::TailWindow(std::size_t place, std::size_t last,
                                                                  int32_t reach) const
{
    const std::vector<PTileDesign::Amplicon>& amplicons = itsDesign.GetAmplicons();
    const std::size_t pools = std::size_t(itsRequest.pools);
    const int32_t overlap = itsRequest.overlap;
    const PTileDesign::Amplicon& before = amplicons[place - 1];
    const std::optional<int32_t> endBy = TailEnd(place, last, reach);
    const int32_t earliest = std::max(before.start + 1, amplicons[place - pools].end);
    int32_t latest = std::min(before.end - overlap, itsReferenceLength - itsRequest.ShortestAmplicon());
    if (endBy)
        latest = std::min(latest, *endBy - itsRequest.ShortestAmplicon());
    // The one after it starts after its own pool's amplicon before it ends and overlaps this one,
    // a window's width left it to start in.
    const int32_t reachOn = amplicons[place + 1 - pools].end + overlap + WindowWidth();
    if (earliest > latest || (endBy && reachOn > *endBy))
        return std::nullopt;
    return PTileAmpliconSearch::Window{earliest, latest, reachOn, -1,
                                       endBy ? *endBy + 1 : std::numeric_limits<int32_t>::max()};
}

std::optional<int32_t> PTileLayout::TailEnd(std::size_t place, std::size_t last, int32_t reach) const
{
    const std::size_t next = place + std::size_t(itsRequest.pools);
    if (next > last + 1)
        return std::nullopt;
    if (next == last + 1)
        return reach - itsRequest.ShortestAmplicon();
    const std::optional<int32_t> nextEnd = TailEnd(next, last, reach);
    if (!nextEnd)
        return std::nullopt;
    return *nextEnd - itsRequest.ShortestAmplicon();
}

std::optional<PTileAmpliconSearch::Window> PTileLayout::FreedWindow(std::size_t place, bool startsLater,
                                                                   bool endsEarlier, bool longNeighbours) const
{
    const std::vector<PTileDesign::Amplicon>& amplicons = itsDesign.GetAmplicons();
    const std::size_t first = startsLater ? 2 : 1;
    const std::size_t last = endsEarlier ? 2 : 1;
    if (place < first || place + last >= amplicons.size() || amplicons[place - first].start < itsRegions[itsRegion].start)
        return std::nullopt;
    // Its pool crowded, few left primers near the one it had fit it: any start from the one
    // before it on is searched, the neighbour chosen again, of the usual length or as long as
    // the range allows, still overlapping both it and the one beyond.
    const int32_t overlap = itsRequest.overlap;
    const int32_t length = longNeighbours ? itsRequest.LongestAmplicon() : itsRequest.ampliconLength;
    const PTileDesign::Amplicon& before = amplicons[place - 1];
    const PTileDesign::Amplicon& after = amplicons[place + 1];
    const int32_t latest = startsLater ? std::min(after.start - 1, amplicons[place - 2].end - 2 * overlap + length)
                                       : before.end - overlap;
    const int32_t reach = endsEarlier ? amplicons[place + 2].start + 2 * overlap - length : after.start + overlap;
    return EndingBefore(after, {before.start + 1, latest, reach});
}

std::optional<PTileAmpliconSearch::Window> PTileLayout::FollowingWindow(std::size_t place) const
{
    const std::vector<PTileDesign::Amplicon>& amplicons = itsDesign.GetAmplicons();
    if (place == 0 || place + 1 >= amplicons.size())
        return std::nullopt;
    const PTileDesign::Amplicon& before = amplicons[place - 1];
    const PTileDesign::Amplicon& after = amplicons[place + 1];
    const int32_t latest = std::min(before.end - itsRequest.overlap, after.start - 1);
    const int32_t earliest = std::max(before.start + 1, latest - 2 * WindowWidth());
    if (earliest > latest)
        return std::nullopt;
    return EndingBefore(after, {earliest, latest, after.start + itsRequest.overlap});
}

PTileAmpliconSearch::Window PTileLayout::EndingBefore(const PTileDesign::Amplicon& after,
                                                      PTileAmpliconSearch::Window window)
{
    window.endsBefore = after.end;
    return window;
}

PTileAmpliconSearch::Window PTileLayout::NextWindow(const Cursor& cursor) const
{
    return {std::max(0, cursor.floor + 1), LatestStart(cursor), ReachFrom(cursor)};
}

bool PTileLayout::GoBackTo(const Placement& placement, std::vector<Placement> earlier, PTileAmpliconSearch& search)
{
    if (!placement.beforeRepair)
        search.Withdraw(itsDesign, placement.mark.amplicons, placement.dimers);
    else if (!search.WithdrawFrom(itsDesign, placement.mark))
        return false;
    itsDesign.RollBackTo(placement.mark);
    itsCursor = placement.before;
    itsRecent = std::move(earlier);
    return true;
}

PTileLayout::Standing PTileLayout::Stand() const
{
    return {itsCursor, itsRecent, itsChoosable};
}

void PTileLayout::StandAgain(const Standing& standing)
{
    itsCursor = standing.cursor;
    itsRecent = standing.recent;
    itsChoosable = standing.choosable;
}

void PTileLayout::Place(const PTileAmpliconSearch::Found& found, const Cursor& before, PTileAmpliconSearch& search)
{
    itsRecent.push_back({before, itsDesign.GetMark(), search.Dimers().GetMark(), PTileAmpliconSearch::PairOf(found), false});
    if (itsRecent.size() > kEndDepth)
        itsRecent.erase(itsRecent.begin());
    itsChoosable = std::min(itsChoosable + 1, kDepth);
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
