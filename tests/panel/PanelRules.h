#pragma once
// The rules every laid-out panel keeps, whatever its layout: each names the first amplicon that
// breaks it, or is empty. Amplicons are counted from 1 as the design names them.

#include "panel/PTileDesign.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace PanelRules {

inline std::string Named(const PTileDesign::Amplicon& amplicon)
{
    return "amplicon " + std::to_string(amplicon.number) + " (pool " + std::to_string(amplicon.pool) + ", " +
           std::to_string(amplicon.start) + "-" + std::to_string(amplicon.end) + ")";
}

// Whether a gap for the pools' dimers or products lies between the two amplicons: an amplicon
// no choice cleared of them left the panel there.
inline bool DroppedBetween(const PTileDesign& design, const PTileDesign::Amplicon& one,
                           const PTileDesign::Amplicon& next)
{
    return std::any_of(design.GetGaps().begin(), design.GetGaps().end(), [&](const PTileDesign::Gap& gap) {
        return gap.start >= one.start && gap.end <= next.end &&
               (gap.reason == PTileDesign::GapReason::kDimerConflicts ||
                gap.reason == PTileDesign::GapReason::kPoolProducts);
    });
}

// The pools take turns along the whole panel, 1, 2, ..., pools, 1, ..., so that every pool is
// used once there are as many amplicons as pools; an amplicon that left the panel for its pool's
// conflicts leaves its turn out.
inline std::string PoolsTakeTurns(const PTileDesign& design)
{
    const int pools = design.GetRequest().pools;
    const std::vector<PTileDesign::Amplicon>& amplicons = design.GetAmplicons();
    for (std::size_t i = 1; i < amplicons.size(); ++i) {
        const int next = amplicons[i - 1].pool % pools + 1;
        if (amplicons[i].pool != next && !DroppedBetween(design, amplicons[i - 1], amplicons[i]))
            return Named(amplicons[i]) + " is not in pool " + std::to_string(next);
    }
    if (!amplicons.empty() && amplicons.front().pool != 1) {
        PTileDesign::Amplicon before;
        before.end = amplicons.front().start;
        if (!DroppedBetween(design, before, amplicons.front()))
            return Named(amplicons.front()) + " is not in pool 1";
    }
    std::set<int> used;
    for (const PTileDesign::Amplicon& amplicon : amplicons)
        used.insert(amplicon.pool);
    if (amplicons.size() >= std::size_t(pools) && used.size() != std::size_t(pools))
        return std::to_string(used.size()) + " of " + std::to_string(pools) + " pools used";
    return {};
}

// The inserts (the bases between the primers) of each amplicon and the next one share at least
// the overlap asked for; or the bases between them are a gap the design reports, or a region
// ends between them, or an amplicon left the panel between them.
inline std::string NeighboursOverlap(const PTileDesign& design)
{
    const PTileRequest& request = design.GetRequest();
    const std::vector<PTileDesign::Amplicon>& amplicons = design.GetAmplicons();
    const std::vector<PTileDesign::Primer>& primers = design.GetPrimers();
    for (std::size_t i = 0; i + 1 < amplicons.size(); ++i) {
        const PTileDesign::Amplicon& one = amplicons[i];
        const PTileDesign::Amplicon& next = amplicons[i + 1];
        // One pool alone leaves its neighbours apart.
        const bool overlaps = request.pools == 1 ? next.start >= one.end
                                                 : primers[one.right].start - primers[next.left].end >= request.overlap;
        const bool gap = DroppedBetween(design, one, next) ||
                         std::any_of(design.GetGaps().begin(), design.GetGaps().end(), [&](const PTileDesign::Gap& g) {
                             return g.start == one.end && g.end == next.start;
                         });
        const bool regionEnds = std::any_of(
            request.regions.begin(), request.regions.end(),
            [&](const PTileRequest::Range& region) { return region.end > one.start && region.end <= next.start; });
        if (!overlaps && !gap && !regionEnds)
            return Named(one) + " and " + Named(next) + " neither overlap by " + std::to_string(request.overlap) +
                   " nor leave a reported gap";
    }
    return {};
}

// No two amplicons of one pool share a base: neither their inserts nor their primers, nor a
// primer of one on a primer of the other. One pool alone leaves its neighbours apart.
inline std::string NoPoolOverlaps(const PTileDesign& design)
{
    const std::vector<PTileDesign::Amplicon>& amplicons = design.GetAmplicons();
    for (std::size_t i = 0; i < amplicons.size(); ++i) {
        for (std::size_t j = i + 1; j < amplicons.size(); ++j) {
            const PTileDesign::Amplicon& one = amplicons[i];
            const PTileDesign::Amplicon& other = amplicons[j];
            if (one.pool == other.pool && one.start < other.end && other.start < one.end)
                return Named(one) + " overlaps " + Named(other);
        }
    }
    return {};
}

}  // namespace PanelRules
