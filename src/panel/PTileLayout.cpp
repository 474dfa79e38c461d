/*
 * Lays out a tiled panel region by region: primers are scanned and thinned, a cover of amplicons
 * is laid over the region, and the amplicons of the regions become members whose options the pool
 * choice picks among. Covers, options and bans refer to primers by index, so the candidate lists
 * stay as scanned and a primer is banned by flag, not erased. Run scans and lays first, then
 * gathers members, drops off-target options and resolves the pools, again after each relay, and
 * builds the design last. Members have to be gathered anew after a cover changes.
 */
#include "panel/PTileLayout.h"

#include "panel/PTilePoolSites.h"
#include "panel/PTileProgress.h"
#include "panel/PTileReference.h"
#include "primer/PPrimerProperties.h"

#include <algorithm>

namespace {

// Alternatives kept for each amplicon, the one laid out included.
constexpr std::size_t kOptions = 8;
// Times the regions are laid out again without primers in conflict.
constexpr int kRelays = 3;
// Bases scanned between looks at Cancel.
constexpr int32_t kScanStep = 8192;
// Of the primers whose 3' ends stand within this many bases on one strand, only the best is a
// candidate: neighbouring places differ little, and the search's time grows with the square of
// the primers an amplicon's length holds.
constexpr int32_t kStride = 4;

// The primers of least cost in each stretch of kStride 3' ends, in order.
std::vector<PTilePrimerScan::Primer> Thinned(std::vector<PTilePrimerScan::Primer> primers)
{
    // Stretches are fixed blocks, not distances: with a stride of 4, 3' ends 8 to 11 share block
    // 2, while 11 and 12 fall in different blocks and may both stay. Only the last kept primer is
    // compared, so those of one block must follow one another. On equal cost the earlier one
    // stays.
    std::vector<PTilePrimerScan::Primer> kept;
    for (PTilePrimerScan::Primer& primer : primers) {
        if (!kept.empty() && kept.back().ThreePrime() / kStride == primer.ThreePrime() / kStride) {
            if (primer.cost < kept.back().cost)
                kept.back() = std::move(primer);
        } else {
            kept.push_back(std::move(primer));
        }
    }
    return kept;
}

}  // namespace

// The request and the reference are held by reference and must outlive the layout.
PTileLayout::PTileLayout(const PTileRequest& request, const PTileReference& reference,
                         const AnalysisConditions& conditions)
    : itsRequest(request),
      itsReference(reference),
      itsConditions(conditions),
      itsScan(request, reference, conditions),
      itsBackground(request.criteria.offTarget),
      itsDesign(request, reference.GetName(), reference.GetLength())
{
    for (const PTileRequest::Range& range : request.RegionsOf(reference.GetLength())) {
        Region region;
        region.span = {range.start, range.end, 0};
        itsRegions.push_back(std::move(region));
        itsTotal += range.end - range.start;
    }
}

PTileLayout::~PTileLayout() = default;

bool PTileLayout::Run(PTileProgress& progress)
{
    int64_t done = 0;
    std::size_t scanned = 0;
    for (; scanned < itsRegions.size(); ++scanned) {
        if (!ScanRegion(scanned, done, progress))
            break;
        Region& region = itsRegions[scanned];
        // The floor comes from the cover of the region before, so regions are scanned and laid in
        // one pass, in order.
        region.span.floor = scanned > 0 ? itsRegions[scanned - 1].End(0) : 0;
        LayRegion(region);
        done += region.span.to - region.span.from;
    }
    // After a cancel only the regions scanned to their end go on to the pools; the one broken off
    // has no cover.
    itsRegions.resize(scanned);
    // One short of the bases done, so that the total is not reported while the pools are still
    // being chosen. The maximum covers a cancel in the first region, where done is 0.
    progress.Advance(std::max<int64_t>(0, done - 1), itsTotal, "Choosing the pools' primers");
    PTilePoolSites sites(itsReference, itsRequest.pools, itsRequest.LongestAmplicon());
    PTilePoolChoice choice(itsRequest.dimerThreshold, itsConditions, sites);
    std::vector<PTilePoolChoice::Stuck> stuck;
    // Members are resolved at most four times: once, and again after each of three relays. The
    // loop ends before a further relay changes the covers, so the stuck list, the members and the
    // covers still match when Build reads them.
    for (int relay = 0;; ++relay) {
        GatherMembers();
        const std::vector<PTilePoolChoice::Stuck> offTarget = DropOffTargets();
        // Resolve changes itsMembers in place and KeepsLinks reads the same vector, so an option
        // is judged against its neighbours' latest choices.
        stuck = choice.Resolve(itsMembers, itsRequest.pools,
                               [this](std::size_t member, std::size_t option) { return KeepsLinks(member, option); });
        stuck.insert(stuck.end(), offTarget.begin(), offTarget.end());
        if (stuck.empty() || relay == kRelays || !RelayStuck(stuck))
            break;
    }
    Build(stuck, choice);
    return scanned == itsRequest.RegionsOf(itsReference.GetLength()).size();
}

bool PTileLayout::ScanRegion(std::size_t index, int64_t doneBefore, PTileProgress& progress)
{
    Region& region = itsRegions[index];
    // The window reaches one longest amplicon past either side, since an amplicon may cover the
    // region's first base and start well before it. A region from 1000 to 2000 with amplicons up
    // to 400 is scanned from 600 to 2400, clipped to the reference.
    const int32_t from = std::max(0, region.span.from - itsRequest.LongestAmplicon());
    const int32_t to = std::min(itsReference.GetLength(), region.span.to + itsRequest.LongestAmplicon());
    PTilePrimerScan::Found found;
    for (int32_t first = from; first < to; first += kScanStep) {
        if (progress.IsCancelled())
            return false;
        itsScan.Scan(first, std::min(to, first + kScanStep), from, to, found);
        // The scan takes most of the time; the bases of the region are whole once the pools are chosen.
        const int64_t share =
            int64_t(std::min(to, first + kScanStep) - from) * (region.span.to - region.span.from) * 9 / (10 * (to - from));
        // For a region of 1000 bases in a window of 1800, the last step gives 1800 * 1000 * 9 /
        // (10 * 1800) = 900, nine tenths of the region.
        progress.Advance(doneBefore + share, itsTotal, "Finding primers");
    }
    region.forward = Thinned(std::move(found.forward));
    region.reverse = Thinned(std::move(found.reverse));
    region.variationKeptOut = std::move(found.variationKeptOut);
    // The flags run parallel to the thinned lists. They are cleared only here, so bans from one
    // relay still hold in the next.
    region.banned.forward.assign(region.forward.size(), false);
    region.banned.reverse.assign(region.reverse.size(), false);
    return true;
}

void PTileLayout::LayRegion(Region& region) const
{
    region.cover = CoverOf(region).Lay(region.span, region.banned);
}

PTilePoolChoice::Option PTileLayout::OptionOf(const Region& region, const PTileCover::Amplicon& amplicon) const
{
    const PTilePrimerScan::Primer& left = region.forward[amplicon.left];
    const PTilePrimerScan::Primer& right = region.reverse[amplicon.right];
    return {{left.sequence, right.sequence, left.start, right.end}, left.plain, right.plain};
}

void PTileLayout::GatherMembers()
{
    itsPlaced.clear();
    itsMembers.clear();
    for (std::size_t index = 0; index < itsRegions.size(); ++index) {
        const Region& region = itsRegions[index];
        const PTileCover cover = CoverOf(region);
        for (std::size_t place = 0; place < region.cover.size(); ++place) {
            Placed placed{index, place, cover.Alternatives(region.cover, place, region.span, kOptions)};
            PTilePoolChoice::Member member;
            // The count runs on over region borders: with 2 pools, a region of three amplicons
            // takes 1, 2, 1 and the next region starts in 2. The number of pools divides here, so
            // it must be at least 1.
            member.pool = int(itsMembers.size() % std::size_t(itsRequest.pools)) + 1;
            for (const PTileCover::Amplicon& option : placed.options)
                member.options.push_back(OptionOf(region, option));
            // Both lists grow together, so one index names a member in each, and an option's index
            // means the same pair in both.
            itsPlaced.push_back(std::move(placed));
            itsMembers.push_back(std::move(member));
        }
    }
}

bool PTileLayout::KeepsLinks(std::size_t member, std::size_t option) const
{
    const Placed& placed = itsPlaced[member];
    const Region& region = itsRegions[placed.region];
    const PTileCover cover = CoverOf(region);
    // The member's neighbours in its region as they stand now.
    std::vector<PTileCover::Amplicon> around;
    std::size_t place = 0;
    // Members of one region are stored side by side in cover order, so member - 1 and member + 1
    // are its neighbours as long as the place stays inside the cover. A middle amplicon stands at
    // index 1 of three, the first one at index 0.
    if (placed.place > 0) {
        around.push_back(itsPlaced[member - 1].options[itsMembers[member - 1].chosen]);
        place = 1;
    }
    around.push_back(placed.options[itsMembers[member].chosen]);
    if (placed.place + 1 < region.cover.size())
        around.push_back(itsPlaced[member + 1].options[itsMembers[member + 1].chosen]);
    return cover.KeepsLinks(around, place, placed.options[option], region.span);
}

// The last argument tells the cover of a single pool, where neighbours share the pool instead of
// alternating.
PTileCover PTileLayout::CoverOf(const Region& region) const
{
    return PTileCover(region.forward, region.reverse, itsRequest.ShortestAmplicon(), itsRequest.LongestAmplicon(),
                      itsRequest.overlap, itsRequest.pools == 1);
}

int PTileLayout::OffTargets(const Region& region, const PTileCover::Amplicon& amplicon) const
{
    const PTilePrimerScan::Primer& left = region.forward[amplicon.left];
    const PTilePrimerScan::Primer& right = region.reverse[amplicon.right];
    // Positions are half-open: a left primer starting at 100 and a right one ending at 500 give
    // 400 letters, both primers' places included.
    const std::string bases =
        itsReference.GetLetters().substr(std::size_t(left.start), std::size_t(right.end - left.start));
    return itsBackground.OffTargets(left.plain, right.plain, bases);
}

std::vector<PTilePoolChoice::Stuck> PTileLayout::DropOffTargets()
{
    std::vector<PTilePoolChoice::Stuck> stuck;
    if (!itsBackground.Drops())
        return stuck;
    for (std::size_t member = 0; member < itsMembers.size(); ++member) {
        Placed& placed = itsPlaced[member];
        PTilePoolChoice::Member& choices = itsMembers[member];
        std::vector<PTileCover::Amplicon> kept;
        std::vector<PTilePoolChoice::Option> keptOptions;
        for (std::size_t option = 0; option < placed.options.size(); ++option) {
            if (OffTargets(itsRegions[placed.region], placed.options[option]) == 0) {
                kept.push_back(placed.options[option]);
                keptOptions.push_back(choices.options[option]);
            }
        }
        // The member keeps its options in full, so its chosen index still points at a pair for
        // RelayStuck to ban or Build to drop.
        if (kept.empty()) {
            stuck.push_back({member, false});
            continue;
        }
        placed.options = std::move(kept);
        choices.options = std::move(keptOptions);
    }
    return stuck;
}

bool PTileLayout::RelayStuck(const std::vector<PTilePoolChoice::Stuck>& stuck)
{
    std::vector<bool> relaid(itsRegions.size(), false);
    for (const PTilePoolChoice::Stuck& one : stuck) {
        const Placed& placed = itsPlaced[one.member];
        const PTileCover::Amplicon& chosen = placed.options[itsMembers[one.member].chosen];
        Region& region = itsRegions[placed.region];
        // Both primers of the pair are barred, whichever of them caused the conflict.
        region.banned.forward[chosen.left] = true;
        region.banned.reverse[chosen.right] = true;
        relaid[placed.region] = true;
    }
    // A region laid out again may end further on: the regions after it start past its end.
    int32_t floor = 0;
    for (std::size_t index = 0; index < itsRegions.size(); ++index) {
        Region& region = itsRegions[index];
        // If the region before now ends at 1250 and this cover starts at 1200, it is laid again
        // with floor 1250, though none of its own primers were banned. A region without a cover
        // passes the floor on unchanged.
        if (relaid[index] || (!region.cover.empty() && region.forward[region.cover.front().left].start < floor)) {
            region.span.floor = floor;
            LayRegion(region);
        }
        floor = region.End(floor);
    }
    return std::find(relaid.begin(), relaid.end(), true) != relaid.end();
}

PTileDesign::Primer PTileLayout::DesignPrimer(const PTilePrimerScan::Primer& primer) const
{
    PTileDesign::Primer made;
    made.sequence = primer.sequence;
    made.start = primer.start;
    made.end = primer.end;
    made.forward = primer.forward;
    made.tm = primer.tm;
    made.gcPercent = primer.gcPercent;
    made.freeEnergy = primer.freeEnergy;
    made.degeneracy = PPrimerProperties::Degeneracy(primer.sequence);
    return made;
}

void PTileLayout::Build(const std::vector<PTilePoolChoice::Stuck>& stuck, PTilePoolChoice& choice)
{
    std::size_t member = 0;
    std::vector<PTilePoolChoice::Member> kept;
    for (const Region& region : itsRegions) {
        std::vector<std::pair<int32_t, int32_t>> dropped;
        bool droppedByProducts = false;
        // The member index runs on over the regions in the order GatherMembers filled them, and
        // steps past dropped amplicons too, so it stays in line with the covers.
        for (std::size_t place = 0; place < region.cover.size(); ++place, ++member) {
            const PTilePoolChoice::Member& chosen = itsMembers[member];
            const PTileCover::Amplicon& amplicon = itsPlaced[member].options[chosen.chosen];
            const PTilePrimerScan::Primer& left = region.forward[amplicon.left];
            const PTilePrimerScan::Primer& right = region.reverse[amplicon.right];
            // A member may be named by the pool choice and again by the background; the pool
            // choice's entry stands first and is the one found.
            const auto isStuck = std::find_if(stuck.begin(), stuck.end(), [&](const PTilePoolChoice::Stuck& one) {
                return one.member == member;
            });
            if (isStuck != stuck.end()) {
                dropped.emplace_back(left.start, right.end);
                droppedByProducts = droppedByProducts || isStuck->byProducts;
                continue;
            }
            PTileDesign::Amplicon placed;
            placed.pool = chosen.pool;
            placed.start = left.start;
            placed.end = right.end;
            placed.offTargets = OffTargets(region, amplicon);
            itsDesign.AddAmplicon(placed, DesignPrimer(left), DesignPrimer(right));
            // One member is kept for each amplicon added, so that SetPoolDimers can use one index
            // for both.
            kept.push_back(chosen);
        }
        AddGaps(region, dropped,
                droppedByProducts ? PTileDesign::GapReason::kPoolProducts : PTileDesign::GapReason::kDimerConflicts);
    }
    SetPoolDimers(kept, choice);
}

void PTileLayout::AddGaps(const Region& region, const std::vector<std::pair<int32_t, int32_t>>& droppedSpans,
                          PTileDesign::GapReason droppedReason)
{
    std::vector<std::pair<int32_t, int32_t>> spans;
    // Amplicons of earlier regions count too where they reach into this one. Build adds this
    // region's own before the call.
    for (const PTileDesign::Amplicon& amplicon : itsDesign.GetAmplicons()) {
        if (amplicon.end > region.span.from && amplicon.start < region.span.to)
            spans.emplace_back(amplicon.start, amplicon.end);
    }
    // Everything in the region before this position is covered or already named as a gap. For a
    // region from 100 to 1000 with amplicons 80 to 480 and 600 to 1020, it moves to 480, the gap
    // 480 to 600 is added, and it ends at 1020, so no gap follows.
    int32_t reached = region.span.from;
    const auto gapTo = [&](int32_t end) {
        if (end <= reached)
            return;
        PTileDesign::GapReason reason = PTileDesign::GapReason::kNoPrimerPasses;
        // A dropped amplicon that overlaps the gap outranks variation as the reason; one that only
        // touches its edge does not count.
        const bool wasDropped = std::any_of(droppedSpans.begin(), droppedSpans.end(), [&](const auto& span) {
            return span.first < end && span.second > reached;
        });
        const PTilePrimerScan::Found variation{{}, {}, region.variationKeptOut};
        if (wasDropped)
            reason = droppedReason;
        else if (variation.VariationKeptOut(reached, end))
            reason = PTileDesign::GapReason::kOnlyVariablePositions;
        itsDesign.AddGap({reached, end, reason});
    };
    for (const auto& [start, end] : spans) {
        gapTo(std::min(start, region.span.to));
        reached = std::max(reached, end);
    }
    gapTo(region.span.to);
}

void PTileLayout::SetPoolDimers(const std::vector<PTilePoolChoice::Member>& kept, PTilePoolChoice& choice)
{
    std::vector<PTileDesign::PoolDimer> dimers;
    const std::vector<PTileDesign::Amplicon>& amplicons = itsDesign.GetAmplicons();
    // WorstOf names primers by their plain form, which may be the same on both sides of a pair.
    // The left one wins then, except for the second primer of a dimer within one amplicon, which
    // has to be the right one.
    const auto primerOf = [&](std::size_t member, const std::string& plain, bool preferRight) {
        const PTilePoolChoice::Option& option = kept[member].Chosen();
        const bool right = preferRight ? option.plainRight == plain : option.plainLeft != plain;
        return right ? amplicons[member].right : amplicons[member].left;
    };
    for (int pool = 1; pool <= itsRequest.pools; ++pool) {
        const PTilePoolChoice::Worst worst = choice.WorstOf(kept, pool);
        PTileDesign::PoolDimer dimer;
        dimer.pool = pool;
        if (worst.member && worst.partner) {
            dimer.first = primerOf(*worst.member, worst.first, false);
            dimer.second = primerOf(*worst.partner, worst.second, *worst.member == *worst.partner);
            dimer.freeEnergy = worst.freeEnergy;
        }
        dimers.push_back(dimer);
    }
    itsDesign.SetPoolDimers(std::move(dimers));
}
