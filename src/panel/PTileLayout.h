#pragma once

#include "panel/PTileBackground.h"
#include "panel/PTileCover.h"
#include "panel/PTileDesign.h"
#include "panel/PTilePoolChoice.h"
#include "panel/PTilePrimerScan.h"
#include "panel/PTileRequest.h"
#include "primer/AnalysisConditions.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class PTileProgress;
class PTileReference;

// A panel laid out by one search. Every primer that meets the panel's criteria is found at every
// place of each region (PTilePrimerScan); the region's cover is the best path over the candidate
// amplicons they make (PTileCover); pools alternate along the cover. Each amplicon keeps a few
// alternative pairs that keep its links, and each pool's choice among them clears its dimers and
// stray products and lowers its worst dimer (PTilePoolChoice). Where no alternative clears a
// conflict, the region is laid out again without the primers at fault; an amplicon still in
// conflict after that leaves the panel and its bases are named as a gap. Where a background is
// given, an option making products there is not taken when such pairs are dropped, and an
// amplicon left with none is laid out again like one in conflict.
class PTileLayout {
public:
    // `conditions` are the unified model's at the dimer temperature under the preferences' ions.
    PTileLayout(const PTileRequest& request, const PTileReference& reference, const AnalysisConditions& conditions);
    ~PTileLayout();
    PTileLayout(const PTileLayout&) = delete;
    PTileLayout& operator=(const PTileLayout&) = delete;

    // Lays out every region; false when cancelled, the regions laid out before kept.
    bool Run(PTileProgress& progress);
    PTileDesign& Design() { return itsDesign; }
    // The bases of the regions.
    int64_t Total() const { return itsTotal; }

private:
    // One region with its primers and its cover.
    struct Region {
        PTileCover::Span span;
        std::vector<PTilePrimerScan::Primer> forward;
        std::vector<PTilePrimerScan::Primer> reverse;
        PTileCover::Banned banned;
        std::vector<PTileCover::Amplicon> cover;
        // By 3' end, those that met the criteria yet not the genomes.
        std::vector<int32_t> variationKeptOut;
        // Where the cover ends; `none` without one.
        int32_t End(int32_t none) const { return cover.empty() ? none : reverse[cover.back().right].end; }
    };
    // An amplicon of the panel: its region, its place in the region's cover and its options.
    struct Placed {
        std::size_t region = 0;
        std::size_t place = 0;
        std::vector<PTileCover::Amplicon> options;
    };

    // False when cancelled.
    bool ScanRegion(std::size_t index, int64_t doneBefore, PTileProgress& progress);
    void LayRegion(Region& region) const;
    // The members of every region's cover, pools alternating along the panel.
    void GatherMembers();
    PTilePoolChoice::Option OptionOf(const Region& region, const PTileCover::Amplicon& amplicon) const;
    PTileCover CoverOf(const Region& region) const;
    // Whether the member may take the option, its neighbours in its region standing as chosen.
    bool KeepsLinks(std::size_t member, std::size_t option) const;
    // The products of the option's pair in the background other than its own amplicon.
    int OffTargets(const Region& region, const PTileCover::Amplicon& amplicon) const;
    // The options that make no products in the background, where those are dropped; the members
    // left with none, as stuck.
    std::vector<PTilePoolChoice::Stuck> DropOffTargets();
    // Whether a region was laid out again without the primers of the stuck members.
    bool RelayStuck(const std::vector<PTilePoolChoice::Stuck>& stuck);
    // The design of the members' choices; the stuck ones leave it, their bases named as gaps.
    void Build(const std::vector<PTilePoolChoice::Stuck>& stuck, PTilePoolChoice& choice);
    void AddGaps(const Region& region, const std::vector<std::pair<int32_t, int32_t>>& droppedSpans,
                 PTileDesign::GapReason droppedReason);
    PTileDesign::Primer DesignPrimer(const PTilePrimerScan::Primer& primer) const;
    // `kept`: the members in the design, in its amplicons' order.
    void SetPoolDimers(const std::vector<PTilePoolChoice::Member>& kept, PTilePoolChoice& choice);

    const PTileRequest& itsRequest;
    const PTileReference& itsReference;
    AnalysisConditions itsConditions;
    PTilePrimerScan itsScan;
    PTileBackground itsBackground;
    std::vector<Region> itsRegions;
    std::vector<Placed> itsPlaced;
    std::vector<PTilePoolChoice::Member> itsMembers;
    int64_t itsTotal = 0;
    PTileDesign itsDesign;
};
