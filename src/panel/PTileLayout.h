#pragma once

#include "panel/PTileAmpliconSearch.h"
#include "panel/PTileDesign.h"
#include "panel/PTileRequest.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

class PTileProgress;
class PTileReference;

// A panel laid out left to right over each region, amplicon by amplicon as the search finds them:
// each left primer within a window two primers wide that keeps the overlap, retried back to the
// last amplicon before the tiling leaves a gap. Where dimers or products with the pool would leave
// one, the last amplicons placed are chosen again, as few as do, at most two back so that the time
// stays linear; a new choice stays only where the layout then covers more, by one more amplicon or,
// where none fits (as at the region's end), by reaching further. Where that fails, an amplicon
// further back whose primers alone keep the stuck window's primers out of the pool is chosen again,
// keeping its neighbours' overlaps, then two or three that together keep primers out, each in turn;
// one whose stray sites make products with the window's primers is then chosen again with the
// amplicon after it, free to end earlier where the one after it overlaps it, then with the one
// before it, free to start later, then with both, and then the same with neighbours as long as the
// range allows; a few such groups and a few choices each bound the time a stuck amplicon costs.
// Last, the amplicon before the last is chosen again from any start back to the one before it, free
// to end earlier, so that the stuck window can clear its pool's own primer sites; then an amplicon
// whose primers' sites, its own ones too, make the products alone, from any start from the one
// before it on, alone and then with the one before it; where the window would reach the region's
// end, only after the end's repairs below. A gap left all the same is covered where the one to
// three amplicons before it, chosen again in turn, reach the amplicon placed past it: that one's
// pool is another, so it stays; or the one before it does once an amplicon of its pool whose
// primers alone keep out primers of its pairs that would, right ones and then left ones, is chosen
// again. Where none do, that amplicon is taken back and the amplicons keeping the first window past
// the overlap out are chosen again as before a gap: its primers are others, and an amplicon it lets
// in leaves a shorter gap, bridged in turn. Where a region's end is left uncovered for conflicts,
// each of its last four amplicons, those before a repair too, is chosen again once and the ones
// after it placed as far as they go: a repair near the end can leave the last windows no amplicon
// that reaches it. Then the last one to three are chosen again in turn to reach as far as a pair
// that passes reaches, the last taken back where its pool has none; then the last two to four, each
// ending where its pool's next one can start after it, so that one more amplicon reaches further.
// Where its pool keeps out both strands of that one's pairs, amplicons keeping out each strand are
// chosen again, each near the one it had or else starting later, the ones before it shifted along.
class PTileLayout {
public:
    PTileLayout(const PTileRequest& request, const PTileReference& reference);

    // Lays out from where the layout stands to the end of the last region; false when
    // cancelled, the amplicons placed so far kept.
    bool Continue(PTileAmpliconSearch& search, PTileProgress& progress);
    PTileDesign& Design() { return itsDesign; }
    const PTileDesign& Design() const { return itsDesign; }
    // The bases of the regions.
    int64_t Total() const { return itsTotal; }

private:
    // Where the layout stands within a region.
    struct Cursor {
        int64_t doneBefore = 0;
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

    // An amplicon placed within the region, with what stood before it.
    struct Placement {
        Cursor before;
        PTileDesign::Mark mark;
        PTilePoolDimers::Mark dimers;
        PTilePoolSites::Pair pair;
        // Its pools' mark was taken before a repair changed one of their members.
        bool beforeRepair = false;
    };
    enum class Step { kPlaced, kStuck, kEnded };
    // Where the layout stands, so that a repair that fails can put it back.
    struct Standing {
        Cursor cursor;
        std::vector<Placement> recent;
        std::size_t choosable = 0;
    };

    void EnterRegion(std::size_t region);
    // False when cancelled.
    bool TileRegion(PTileAmpliconSearch& search, PTileProgress& progress);
    // Windows are searched until an amplicon is placed or the tiling would leave a gap.
    Step PlaceNext(PTileAmpliconSearch& search, const std::vector<PTilePoolSites::Pair>& passedOver = {});
    // Whether choosing the last amplicons again covers more; where none does the
    // layout stands as before.
    bool ChooseAgain(PTileAmpliconSearch& search);
    // Where the amplicon just placed left a gap for conflicts, whether the last one, two or three
    // before it, chosen again in turn from the one before them, cover the gap and overlap it, or
    // the one before it, once an amplicon of its pool keeping its primers out is chosen again; the
    // one past the gap stays as found.
    bool BridgeLastGap(PTileAmpliconSearch& search);
    // Whether, where the amplicon at `place` ended at the gap and no choice of it reaches `reach`,
    // choosing again an amplicon of its pool whose primers alone keep out those of its bridging
    // window lets it reach; where it does not the layout stands as before.
    bool BridgeAfterBlocker(std::size_t place, int32_t reach, PTileAmpliconSearch& search);
    // The last gap is covered, the amplicon at `bridging` reaching past it.
    void DropBridgedGap(std::size_t bridging);
    // Where a gap left for conflicts stays after the bridging, the amplicon past it is taken back
    // where the blocker repair then lets in the first window past the overlap, so that the gap
    // shrinks, and bridging then covers it where it can; elsewhere the layout stands as before.
    void RepairPastTheOverlap(PTileAmpliconSearch& search);
    // The cursor as it stood at the first window past the overlap, which found none for `failure`:
    // its primers are others than the overlap's, kept out by other amplicons.
    Cursor FirstPastTheOverlap(Cursor cursor, PTileDesign::GapReason failure) const;
    // Once a region, where its end is left uncovered for conflicts: whether the last one, two or
    // three amplicons, chosen again in turn from the one before them, reach as far as a pair that
    // passes the criteria reaches, or else those before the last, the last taken back; failing
    // that, half as far past the covered bases, and so on.
    bool BridgeToTheEnd(PTileAmpliconSearch& search);
    // Whether, the last amplicon taken back, the ones before it reach `reach`; where they do not
    // the layout stands as before.
    bool BridgeWithoutTheLast(int32_t reach, PTileAmpliconSearch& search);
    // Whether the last one, two or three amplicons, chosen again in turn, reach `reach`; where
    // they do not the layout stands as before.
    bool BridgeLastOnes(int32_t reach, PTileAmpliconSearch& search);
    // Whether the `chosen` amplicons from `first` on, chosen again in turn, the last reaching
    // `reach`, fit their pools; where they do not the layout stands as before.
    bool Bridge(std::size_t first, std::size_t chosen, int32_t reach, PTileAmpliconSearch& search);
    // Once the end's other repairs fail, where its end is left uncovered for conflicts: whether
    // the last two, three or four amplicons, chosen again in turn, leave one more amplicon room
    // to reach further, as far as a pair that passes the criteria reaches. Where the end is near,
    // the pool's amplicon before the end's one ends past where that one can start, and makes
    // products with it; only amplicons ending earlier, the one between them overlapping both,
    // clear it.
    bool ReachTheEndWithOneMore(PTileAmpliconSearch& search);
    // Whether the last `chosen` amplicons, chosen again in turn, and one more placed after them
    // reach `reach`; where they do not the layout stands as before.
    bool ChooseTailAgain(std::size_t chosen, int32_t reach, PTileAmpliconSearch& search);
    // Whether an amplicon placed after the last one ends past `covered`, its pool's amplicons that
    // keep its primers out chosen again where they do; where none is, the caller puts the layout
    // back.
    bool PlaceOneMore(int32_t covered, PTileAmpliconSearch& search);
    // Where the amplicon at `place`, one of those up to `last` chosen again so that one more
    // after them reaches `reach`, overlaps the one before it, clears its pool's one before that,
    // reaches where the one after it can overlap it, and ends by TailEnd.
    std::optional<PTileAmpliconSearch::Window> TailWindow(std::size_t place, std::size_t last, int32_t reach) const;
    // The last base (exclusive) the amplicon at `place` may end at so that its pool's next one,
    // of those up to `last` or the one after them reaching `reach`, can start after it, each
    // being as short as the range allows; none where its pool's next one comes later.
    std::optional<int32_t> TailEnd(std::size_t place, std::size_t last, int32_t reach) const;
    // After a repair the pools' marks of the placements no longer hold, nor are they chosen again
    // but at the region's end.
    void ForgetMarks();
    // Whether some other choice of the amplicon `back` placements before the last, and the ones
    // after it placed again, covers more than before; where `beyond` is given, the ones after it
    // are placed as far as they go and must cover past it.
    // Where `wide`, the amplicon chosen again may start anywhere back to the one before it.
    bool ChooseAgainFrom(std::size_t back, PTileAmpliconSearch& search, std::optional<int32_t> beyond = std::nullopt,
                         bool wide = false);
    // Whether choosing again an amplicon before the last from any start back to the one before it,
    // free to end earlier, lets the next amplicon of its pool clear its own primer sites.
    bool ChooseWiderAgain(PTileAmpliconSearch& search);
    // Once a region, where its end is left uncovered for conflicts: whether choosing again any of
    // the last few amplicons, before a repair too, and the ones after it covers more.
    bool ChooseAgainAtTheEnd(PTileAmpliconSearch& search);
    // Whether choosing again, wherever they lie, amplicons of the pool whose primers alone keep
    // primers of the stuck window out lets the next amplicon in from where the layout stood at
    // `start`: one such amplicon first, then two or three that keep primers out together, by
    // dimers and then by products, then one keeping primers out by products together with the
    // amplicon after it; where none does the layout stands as before.
    bool RepairBlocker(const Cursor& start, PTileAmpliconSearch& search);
    // Whether choosing again from any start from the one before it on, alone and then with the one
    // before it, an amplicon whose primers' sites, its own ones too, alone keep primers of the
    // stuck window out by products lets the next amplicon in from `start`; where none does the
    // layout stands as before.
    bool FreeProductMaker(const Cursor& start, PTileAmpliconSearch& search);
    // A primer (5' to 3') of the stuck window and the places of the pool's amplicons whose
    // primers keep it out by dimers, or by products, in order.
    struct KeptOut {
        std::string primer;
        std::vector<std::size_t> by;
        bool byProducts = false;
    };
    // Each primer of the window refused only for its dimers with the pool, or only for its
    // products with it, of the strands that have none that fits. Products are put down to the
    // amplicons whose stray sites make them, or, `withOwnSites`, whose sites make them.
    std::vector<KeptOut> PrimersKeptOut(const Cursor& start, PTileAmpliconSearch& search, bool withOwnSites = false);
    // Those of one strand's verdicts, added to `keptOut`.
    void AddKeptOut(const PTileAmpliconSearch::PoolVerdicts& strand, int pool, PTileAmpliconSearch& search,
                    bool withOwnSites, std::vector<KeptOut>& keptOut) const;
    // Whether a primer of the amplicon is in its pool's worst dimer: such an amplicon is not chosen again.
    static bool HoldsPoolsWorst(const PTileDesign::Amplicon& amplicon, PTileAmpliconSearch& search);
    // The primers of the bridging window of the amplicon at `place` that its pool keeps out, that
    // amplicon aside, the right ones reaching `reach`: the right strand's, then the left's.
    std::array<std::vector<KeptOut>, 2> PrimersKeptOutOfBridge(std::size_t place, int32_t reach,
                                                               PTileAmpliconSearch& search);
    static std::vector<std::size_t> AmpliconsKeepingOut(int pool, const std::string& primer, PTileAmpliconSearch& search);
    std::vector<std::size_t> AmpliconsMakingProducts(int pool, const std::string& primer, PTileAmpliconSearch& search,
                                                     bool withOwnSites) const;
    // The places in order, each once.
    static std::vector<std::size_t> Sorted(std::vector<std::size_t> places);
    // Amplicons of the pool whose primers alone keep primers of the window out.
    struct Blocker {
        // Their places, in order.
        std::vector<std::size_t> places;
        // The primers they alone keep out, and by what.
        PTileAmpliconSearch::KeptClear keptOut;
        // The one amplicon keeping them out may start anywhere from the one before it on; it may
        // also end earlier, or start later, its neighbour after or before it, at the places after
        // the first, then chosen again to overlap it.
        bool freed = false;
        bool withNext = false;
        bool withBefore = false;
        // Those neighbours may be as long as the range allows, not only of the usual length.
        bool longNeighbours = false;
        // Where they are chosen again in turn, each after the one before it, so that the last
        // reaches this base, or, `leavesOneMore`, so that one more amplicon after them does.
        std::optional<int32_t> bridgeTo;
        bool leavesOneMore = false;
    };
    // Of the primers kept out by dimers, or by products, by from `fewest` to `most` amplicons,
    // those amplicons, the ones keeping most out first, as many as are tried.
    static std::vector<Blocker> BlockersOf(const std::vector<KeptOut>& keptOut, bool byProducts, std::size_t fewest,
                                           std::size_t most);
    // Whether the one blocking amplicon has the neighbours asked for, to be chosen again with it,
    // freed: where it has, they are its places after the first.
    bool WithNeighbours(Blocker& blocker, bool before, bool next) const;
    // Whether one of the amplicons making products, chosen again free to start later with the one
    // before it, then to end earlier with the one after it, then with both, those neighbours as
    // long as the range allows, lets the next amplicon in.
    bool FreeWithLongNeighbours(const std::vector<Blocker>& makers, const Cursor& start, PTileAmpliconSearch& search);
    // Whether other pairs of the blocking amplicons, each clear of the primers they kept out, let
    // the next amplicon in from `start`.
    bool Replace(const Blocker& blocker, const Cursor& start, PTileAmpliconSearch& search);
    // Once the end's repairs choosing the last amplicons again leave one more no pair, where the
    // pools keep out both strands of the pairs reaching as far as a pair that passes reaches: whether
    // amplicons keeping out the left primers and amplicons keeping out the right ones, each chosen
    // again alone or shifted, let that one in from `start`; where none do the layout stands as before.
    bool LetBothStrandsIn(const Cursor& start, PTileAmpliconSearch& search);
    // The amplicons keeping out the strand's primers by dimers, alone and then together.
    std::vector<Blocker> BlockersOfStrand(const PTileAmpliconSearch::PoolVerdicts& strand, int pool,
                                          PTileAmpliconSearch& search) const;
    // Whether the blocking amplicons of both strands, each chosen again alone or shifted, let the
    // next amplicon in from `start`; where not the layout stands as before.
    bool ReplaceBoth(const Blocker& left, const Blocker& right, const Cursor& start, PTileAmpliconSearch& search);
    // Whether each blocking amplicon takes another pair clear of the primers it kept out, near the
    // one it had or else shifted; the places chosen again are added to `replaced`, none twice.
    bool ReplaceOrShift(const Blocker& blocker, std::vector<std::size_t>& replaced, PTileAmpliconSearch& search);
    // Whether the amplicon at `place`, free to start later, and the ones before it, each chosen
    // again to overlap the one after it, until the one before them still overlaps, keep clear of
    // the primers; those chosen again are added to `replaced`. A neighbour's pair near its own
    // seldom leaves the room a crowded pool's amplicon needs to move.
    bool Shift(std::size_t place, const PTileAmpliconSearch::KeptClear& keptClear, std::vector<std::size_t>& replaced,
               PTileAmpliconSearch& search);
    // The layout stands at `start`, the placements as `stuck` holds them after a repair, and the
    // next amplicon is placed.
    bool PlaceAfterRepair(const Standing& stuck, const Cursor& start, PTileAmpliconSearch& search);
    // Whether other pairs of the blocking amplicons, each clear of the primers they kept out, let
    // the amplicon at `place` be chosen again to reach `reach`; where not the layout stands as before.
    bool ReplaceThenBridge(const Blocker& blocker, std::size_t place, int32_t reach, PTileAmpliconSearch& search);
    // How many of the blocking amplicons in turn, none in its pool's worst dimer, took another
    // pair, not one passed over, before one found none and stayed as it was; each pair taken is
    // passed over next time.
    std::size_t ReplaceEach(const Blocker& blocker, std::vector<std::vector<PTilePoolSites::Pair>>& passedOver,
                     PTileAmpliconSearch& search);
    // Whether the amplicon at `place` takes another pair within the window, clear of the primers,
    // not one passed over; the pair taken is passed over next time.
    bool ReplaceOne(std::size_t place, const std::optional<PTileAmpliconSearch::Window>& window,
                    const PTileAmpliconSearch::KeptClear& keptClear, std::vector<PTilePoolSites::Pair>& passedOver,
                    PTileAmpliconSearch& search);
    // The amplicons at the places, those `replaced` with their new pairs, stand in the design and
    // the pools as before, the pools' dimers as `dimers` holds.
    void UndoReplacing(const std::vector<std::size_t>& places, std::size_t replaced, const PTileDesign& design,
                       const PTilePoolDimers::State& dimers, PTileAmpliconSearch& search);
    // Where another pair of the amplicon at `place` keeps the overlaps with its neighbours; none
    // where it has not both or a gap lies beside it.
    std::optional<PTileAmpliconSearch::Window> ReplacementWindow(std::size_t place) const;
    // The window of left primer starts the layout searches from the cursor, before any retreat.
    PTileAmpliconSearch::Window NextWindow(const Cursor& cursor) const;
    // Where the blocking amplicon at the place `each` of the blocker takes another pair.
    std::optional<PTileAmpliconSearch::Window> WindowOf(const Blocker& blocker, std::size_t each) const;
    // Where another pair of the amplicon at `place` starts from the one before it on and keeps
    // the overlaps with its neighbours, or, where `endsEarlier`, ends where the one after it,
    // chosen again at the usual length, or the longest where `longNeighbours`, can still overlap
    // both it and the one after that, or, where `startsLater`, starts where the one before it can
    // likewise; none where it has not the neighbours those need.
    std::optional<PTileAmpliconSearch::Window> FreedWindow(std::size_t place, bool startsLater, bool endsEarlier,
                                                           bool longNeighbours) const;
    // Where another pair of the amplicon at `place` overlaps the one after it, chosen again, and
    // starts where the one before it, chosen again as long as the range allows, can still overlap
    // both it and the one before that; none where it has not those.
    std::optional<PTileAmpliconSearch::Window> ShiftedWindow(std::size_t place) const;
    // Where the amplicon at `place` overlaps the one before it and clears the pool's one before
    // that, ending where the ones after it up to `last`, of the usual length, can still reach `reach`.
    std::optional<PTileAmpliconSearch::Window> BridgingWindow(std::size_t place, std::size_t last,
                                                              int32_t reach) const;
    // Where another pair of the amplicon at `place` overlaps the one before it and the one after
    // it, one of them chosen again.
    std::optional<PTileAmpliconSearch::Window> FollowingWindow(std::size_t place) const;
    // The window, its pairs ending before the amplicon after them ends: one ending with it or past
    // it would hold it whole.
    static PTileAmpliconSearch::Window EndingBefore(const PTileDesign::Amplicon& after,
                                                    PTileAmpliconSearch::Window window);
    // The layout goes back to where it stood before the placement, the ones before it `earlier`;
    // false, and nothing changed, where a repair since leaves the pools no way back.
    bool GoBackTo(const Placement& placement, std::vector<Placement> earlier, PTileAmpliconSearch& search);
    Standing Stand() const;
    void StandAgain(const Standing& standing);
    void Place(const PTileAmpliconSearch::Found& found, const Cursor& before, PTileAmpliconSearch& search);
    // The bases from the covered ones to the region's end are left as a gap, with its reason: the
    // pools are blamed only for the bases some pair that passes the criteria would cover.
    void AddGapsAtTheEnd(PTileAmpliconSearch& search);
    // The left primer starts, up to `lastStart`, of pairs that reach past the covered bases up to
    // `reach`.
    PTileAmpliconSearch::Window EndStarts(int32_t reach, int32_t lastStart) const;
    // The furthest end of a pair from those starts that passes the criteria, whatever the pools;
    // none where there are no such starts.
    std::optional<int32_t> FurthestReach(int32_t lastStart, PTileAmpliconSearch& search) const;
    // The latest start of the next left primer from the cursor, short of the reference's end.
    int32_t LatestStart(const Cursor& cursor) const;
    // Where the next amplicon from the cursor should reach: past the covered bases, where the
    // amplicon of the pool before it ends.
    int32_t ReachFrom(const Cursor& cursor) const;
    // A window of left primer starts two primers wide leaves the search a choice without letting
    // the amplicons drift far from the tightest tiling.
    int32_t WindowWidth() const { return 2 * itsRequest.criteria.primerLength; }

    const PTileRequest& itsRequest;
    int32_t itsReferenceLength;
    std::vector<PTileRequest::Range> itsRegions;
    int64_t itsTotal = 0;
    PTileDesign itsDesign;
    std::size_t itsRegion = 0;
    Cursor itsCursor;
    // The last placements of the region, as many as may be chosen again at its end, the last at
    // the back; of these the last `itsChoosable` may be chosen again on the way.
    std::vector<Placement> itsRecent;
    std::size_t itsChoosable = 0;
    bool itsEndChosenAgain = false;
};
