#pragma once

#include "panel/PTilePrimerScan.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The cover of a region by candidate amplicons, found by a shortest path. Every pair of a forward
// and a reverse primer of the scan within the amplicon length range is a candidate; a path goes
// from amplicon to amplicon, each next one's insert (the bases between its primers) overlapping
// the one before by at least the overlap, or starting after it ends, a gap. The path is the best
// by covered bases of the region first, then fewest amplicons, then the primers' summed cost.
// An amplicon must end before the middle of the next one's insert, and the next one start after
// the middle of its own: so amplicon n and n + 2, of one pool where pools alternate, never share
// a base, and the search stays a shortest path over single amplicons.
class PTileCover {
public:
    using Primer = PTilePrimerScan::Primer;
    // Indices into the forward and the reverse primers.
    struct Amplicon {
        std::size_t left = 0;
        std::size_t right = 0;
        bool operator==(const Amplicon&) const = default;
    };
    // Primers no amplicon of the cover may take, by index.
    struct Banned {
        std::vector<bool> forward;
        std::vector<bool> reverse;
    };
    // Where the cover is asked for: amplicons whose insert meets [from, to), starting at or after
    // `floor`.
    struct Span {
        int32_t from = 0;
        int32_t to = 0;
        int32_t floor = 0;
    };

    // `forward` ascending by 3' end, `reverse` ascending by start. Where `apart`, as for one pool,
    // no amplicon overlaps the one before it.
    PTileCover(const std::vector<Primer>& forward, const std::vector<Primer>& reverse, int32_t shortestAmplicon,
               int32_t longestAmplicon, int32_t overlap, bool apart = false);

    std::vector<Amplicon> Lay(const Span& span, const Banned& banned) const;
    // The amplicons that can stand in for the one at `place` of the cover, keeping the links with
    // its neighbours (or, beside a gap or the span's end, covering as far), best first, the one
    // laid first; at most `most`.
    std::vector<Amplicon> Alternatives(const std::vector<Amplicon>& cover, std::size_t place, const Span& span,
                                       std::size_t most) const;
    // The neighbour of an alternative keeps its link: overlapping where the cover's did, else
    // apart, the alternative then covering as far on that side.
    bool KeepsLinks(const std::vector<Amplicon>& cover, std::size_t place, const Amplicon& alternative,
                    const Span& span) const;
    // Whether b can follow a by overlapping it in the cover.
    bool Follows(const Amplicon& a, const Amplicon& b) const;
    // Whether b starts after a ends (or, for one pool, where it ends).
    bool Apart(const Amplicon& a, const Amplicon& b) const;
    int32_t StartOf(const Amplicon& amplicon) const { return itsForward[amplicon.left].start; }
    int32_t EndOf(const Amplicon& amplicon) const { return itsReverse[amplicon.right].end; }
    int32_t InsertStart(const Amplicon& amplicon) const { return itsForward[amplicon.left].end; }
    int32_t InsertEnd(const Amplicon& amplicon) const { return itsReverse[amplicon.right].start; }
    float CostOf(const Amplicon& amplicon) const { return itsForward[amplicon.left].cost + itsReverse[amplicon.right].cost; }

private:
    struct Score {
        int64_t uncovered = 0;
        int32_t amplicons = 0;
        double cost = 0;
        bool operator<(const Score& other) const;
    };
    struct Node;
    class GapIndex;
    // A node laid for a reverse primer, by its insert's start, with the best node of that primer
    // laid up to it: the nodes of one reverse primer are laid by their insert's start.
    struct Laid {
        int32_t insertStart = 0;
        long best = -1;
    };

    // Every candidate of the span, by the forward primer's 3' end, then the reverse primer's start.
    std::vector<Amplicon> Candidates(const Span& span, const Banned* banned) const;
    bool IsCandidate(std::size_t left, std::size_t right) const;
    // The best node `b` can follow by overlapping among those laid so far; -1 for none.
    long BestPredecessor(const Amplicon& b, const std::vector<std::vector<Laid>>& byRight,
                         const std::vector<Node>& nodes) const;
    const std::vector<Primer>& itsForward;
    const std::vector<Primer>& itsReverse;
    int32_t itsShortest;
    int32_t itsLongest;
    int32_t itsOverlap;
    bool itsApart;
};
