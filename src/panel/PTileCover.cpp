/*
 * Lays a tiling of primer pairs over a span as a shortest path. Candidates come by their insert's
 * start, and each becomes a node with the best of three beginnings: a fresh start, an overlap with
 * an earlier node, or a jump across a gap. Two running lookups, one by reverse primer and one by
 * amplicon end, find the best earlier node without trying them all. The best node, its uncovered
 * tail added, is then traced back to give the path. A laid amplicon can afterwards be exchanged
 * for alternatives that keep the links with its neighbours.
 */
#include "panel/PTileCover.h"

#include <algorithm>
#include <limits>
#include <tuple>

struct PTileCover::Node {
    Amplicon amplicon;
    Score score;
    // Index of the node before on the best path; -1 where the path starts here.
    long before = -1;
};

bool PTileCover::Score::operator<(const Score& other) const
{
    return std::tie(uncovered, amplicons, cost) < std::tie(other.uncovered, other.amplicons, other.cost);
}

// The best node to reach an amplicon from across a gap: of those ending at or before a base, the
// least uncovered bases less the end of the insert, as the gap's bases run from there.
class PTileCover::GapIndex {
public:
    // A Fenwick tree of prefix minima. Slot 0 stays unused, so the ends from first to last take
    // slots 1 to last - first + 1.
    GapIndex(int32_t first, int32_t last) : itsFirst(first), itsTree(std::size_t(last - first + 2), -1) {}

    void Add(int32_t end, long node, const std::vector<Node>& nodes, const std::vector<Primer>& reverse)
    {
        // The term i & (~i + 1) is the lowest set bit, so the walk visits each slot whose range
        // takes in this end: in a tree of 11 entries, slot 5 goes on to 6 and 8, and 16 stops it.
        for (std::size_t i = Slot(end); i < itsTree.size(); i += i & (~i + 1)) {
            if (Better(node, itsTree[i], nodes, reverse))
                itsTree[i] = node;
        }
    }
    long Best(int32_t end, const std::vector<Node>& nodes, const std::vector<Primer>& reverse) const
    {
        // An end further left would become a huge unsigned slot, which the clamp below would read
        // as the whole tree.
        if (end < itsFirst)
            return -1;
        long best = -1;
        // Taking off the lowest bit joins ranges that do not overlap: slot 7 reads 7, 6 and 4. An
        // end past the last slot is clamped and sees all nodes.
        for (std::size_t i = std::min(Slot(end), itsTree.size() - 1); i > 0; i -= i & (~i + 1)) {
            if (Better(itsTree[i], best, nodes, reverse))
                best = itsTree[i];
        }
        return best;
    }

private:
    std::size_t Slot(int32_t end) const { return std::size_t(end - itsFirst + 1); }
    static bool Better(long node, long than, const std::vector<Node>& nodes, const std::vector<Primer>& reverse)
    {
        if (node < 0)
            return false;
        if (than < 0)
            return true;
        // The start of the next insert is the same for all nodes compared, so it drops out of the
        // key. With 10 uncovered and an insert ending at 300 the key is -290, which beats 0
        // uncovered and 280 (-280): an insert starting at 400 would make them 110 and 120. The
        // index comes last, so that ties go to the earlier node.
        const auto key = [&](long at) {
            const Node& n = nodes[std::size_t(at)];
            return std::tuple(n.score.uncovered - reverse[n.amplicon.right].start, n.score.amplicons, n.score.cost, at);
        };
        return key(node) < key(than);
    }

    int32_t itsFirst;
    std::vector<long> itsTree;
};

PTileCover::PTileCover(const std::vector<Primer>& forward, const std::vector<Primer>& reverse, int32_t shortestAmplicon,
                       int32_t longestAmplicon, int32_t overlap, bool apart)
    : itsForward(forward), itsReverse(reverse), itsShortest(shortestAmplicon), itsLongest(longestAmplicon),
      itsOverlap(overlap), itsApart(apart)
{
}

bool PTileCover::Follows(const Amplicon& a, const Amplicon& b) const
{
    // Middles are compared doubled, so an odd sum loses no half base. With a at 100-400 (insert
    // 120-380), b starting at 330 (insert 350-610) and an overlap of 20, the inserts share 30
    // bases, 800 <= 960 and 500 <= 660, so b follows a.
    return !itsApart && InsertEnd(a) - InsertStart(b) >= itsOverlap && 2 * EndOf(a) <= InsertStart(b) + InsertEnd(b) &&
           InsertStart(a) + InsertEnd(a) <= 2 * StartOf(b);
}

bool PTileCover::Apart(const Amplicon& a, const Amplicon& b) const
{
    // Across a gap at least a base lies bare, so that the gap is named; one pool's amplicons,
    // never overlapping, may meet.
    return itsApart ? EndOf(a) <= StartOf(b) : EndOf(a) < StartOf(b);
}

bool PTileCover::IsCandidate(std::size_t left, std::size_t right) const
{
    const int32_t length = itsReverse[right].end - itsForward[left].start;
    // The length counts both primers, while the strict comparison leaves at least one base between
    // them.
    return itsReverse[right].start > itsForward[left].end && length >= itsShortest && length <= itsLongest;
}

std::vector<PTileCover::Amplicon> PTileCover::Candidates(const Span& span, const Banned* banned) const
{
    std::vector<Amplicon> candidates;
    // Forward primers stand by their 3' end, and one starting at the floor ends past it.
    const auto first = std::lower_bound(itsForward.begin(), itsForward.end(), span.floor,
                                        [](const Primer& primer, int32_t floor) { return primer.end <= floor; });
    for (std::size_t left = std::size_t(first - itsForward.begin()); left < itsForward.size(); ++left) {
        const Primer& forward = itsForward[left];
        // The 3' ends only ascend from here, so no later insert can begin inside the span either.
        if (forward.end >= span.to)
            break;
        // The search above went by 3' end, so a long primer can end past the floor and still start
        // before it.
        if (forward.start < span.floor || (banned && banned->forward[left]))
            continue;
        auto right = std::lower_bound(itsReverse.begin(), itsReverse.end(), forward.end + 1,
                                      [](const Primer& primer, int32_t start) { return primer.start < start; });
        // A reverse primer starting this far out would end beyond the longest amplicon, and so
        // would those after it.
        for (; right != itsReverse.end() && right->start < forward.start + itsLongest; ++right) {
            const std::size_t index = std::size_t(right - itsReverse.begin());
            if (right->start > span.from && IsCandidate(left, index) && !(banned && banned->reverse[index]))
                candidates.push_back({left, index});
        }
    }
    return candidates;
}

// Tests the conditions of Follows without visiting each node: the overlap sets where the walk over
// the reverse primers begins, the middle of b's insert bounds it, and the start of b limits the
// predecessor's insert start.
long PTileCover::BestPredecessor(const Amplicon& b, const std::vector<std::vector<Laid>>& byRight,
                                 const std::vector<Node>& nodes) const
{
    long best = -1;
    const int32_t middleTwice = InsertStart(b) + InsertEnd(b);
    auto right = std::lower_bound(itsReverse.begin(), itsReverse.end(), InsertStart(b) + itsOverlap,
                                  [](const Primer& primer, int32_t start) { return primer.start < start; });
    for (; right != itsReverse.end() && 2 * right->start < middleTwice; ++right) {
        // Skipped rather than ended, as the primers are ordered by start and a shorter one further
        // on may still end before the middle.
        if (2 * right->end > middleTwice)
            continue;
        // The middle of the predecessor's insert must not pass the start of b.
        const std::vector<Laid>& laid = byRight[std::size_t(right - itsReverse.begin())];
        const int32_t latestInsertStart = 2 * StartOf(b) - right->start;
        const auto past = std::upper_bound(laid.begin(), laid.end(), latestInsertStart,
                                           [](int32_t start, const Laid& entry) { return start < entry.insertStart; });
        if (past == laid.begin())
            continue;
        // Each entry carries the best node up to its insert start, so the last permitted entry
        // answers for all before it.
        const long found = (past - 1)->best;
        // Scores can be compared as they stand, since b adds the same cost and one amplicon to
        // whichever node it follows.
        if (best < 0 || nodes[std::size_t(found)].score < nodes[std::size_t(best)].score)
            best = found;
    }
    return best;
}

std::vector<PTileCover::Amplicon> PTileCover::Lay(const Span& span, const Banned& banned) const
{
    const std::vector<Amplicon> candidates = Candidates(span, &banned);
    std::vector<Node> nodes;
    nodes.reserve(candidates.size());
    std::vector<std::vector<Laid>> byRight(itsReverse.size());
    // An insert starts before span.to, so no amplicon ends beyond span.to plus the longest length.
    GapIndex gaps(std::max(0, span.floor), span.to + itsLongest);
    for (const Amplicon& b : candidates) {
        const double cost = CostOf(b);
        // A path starting here leaves the bases between span.from and its insert uncovered; an
        // insert that starts earlier leaves none.
        Node node{b, {std::max<int64_t>(0, InsertStart(b) - span.from), 1, cost}, -1};
        if (const long before = itsApart ? -1 : BestPredecessor(b, byRight, nodes); before >= 0) {
            const Score& from = nodes[std::size_t(before)].score;
            const Score score{from.uncovered, from.amplicons + 1, from.cost + cost};
            if (score < node.score)
                node = Node{b, score, before};
        }
        // The bound repeats the rule of Apart: one pool's amplicons may meet, others need a bare
        // base between them.
        if (const long before = gaps.Best(itsApart ? StartOf(b) : StartOf(b) - 1, nodes, itsReverse); before >= 0) {
            const Node& gapped = nodes[std::size_t(before)];
            const Score score{gapped.score.uncovered + std::max(0, InsertStart(b) - InsertEnd(gapped.amplicon)),
                              gapped.score.amplicons + 1, gapped.score.cost + cost};
            if (score < node.score)
                node = Node{b, score, before};
        }
        // The node must be stored before gaps.Add, which compares nodes by their index.
        nodes.push_back(node);
        const long laid = long(nodes.size() - 1);
        std::vector<Laid>& sameRight = byRight[b.right];
        // An entry that does not beat the one before repeats its best, so the list stays a running
        // minimum. Candidates arrive by insert start, which keeps it sorted for BestPredecessor.
        const bool beatsBefore = sameRight.empty() || node.score < nodes[std::size_t(sameRight.back().best)].score;
        sameRight.push_back({InsertStart(b), beatsBefore ? laid : sameRight.back().best});
        gaps.Add(EndOf(b), laid, nodes, itsReverse);
    }
    long last = -1;
    Score bestEnd;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        Score score = nodes[i].score;
        // The bare tail counts only here, as any node may end the path: with span.to at 1000, an
        // insert ending at 960 adds 40.
        score.uncovered += std::max(0, span.to - InsertEnd(nodes[i].amplicon));
        // The default bestEnd has no amplicons and nothing uncovered, which no node could beat, so
        // the first node is taken without comparing.
        if (last < 0 || score < bestEnd) {
            bestEnd = score;
            last = long(i);
        }
    }
    // Without candidates last is still -1, and the path stays empty.
    std::vector<Amplicon> path;
    for (long at = last; at >= 0; at = nodes[std::size_t(at)].before)
        path.push_back(nodes[std::size_t(at)].amplicon);
    std::reverse(path.begin(), path.end());
    return path;
}

bool PTileCover::KeepsLinks(const std::vector<Amplicon>& cover, std::size_t place, const Amplicon& alternative,
                            const Span& span) const
{
    const Amplicon& laid = cover[place];
    if (StartOf(alternative) < span.floor)
        return false;
    if (place > 0) {
        const Amplicon& before = cover[place - 1];
        if (Follows(before, laid) ? !Follows(before, alternative)
                                  : !Apart(before, alternative) || InsertStart(alternative) > InsertStart(laid))
            return false;
    } else if (InsertStart(alternative) > std::max(InsertStart(laid), span.from)) {
        // With no amplicon before it, the insert may start later than the laid one only as far as
        // span.from, so no base of the span is newly bared.
        return false;
    }
    if (place + 1 < cover.size()) {
        const Amplicon& after = cover[place + 1];
        return Follows(laid, after) ? Follows(alternative, after)
                                    : Apart(alternative, after) && InsertEnd(alternative) >= InsertEnd(laid);
    }
    return InsertEnd(alternative) >= std::min(InsertEnd(laid), span.to);
}

std::vector<PTileCover::Amplicon> PTileCover::Alternatives(const std::vector<Amplicon>& cover, std::size_t place,
                                                           const Span& span, std::size_t most) const
{
    const Amplicon& laid = cover[place];
    Span near = span;
    // Narrows the span to the laid amplicon's surroundings, so that the candidates of the whole
    // region are not built for one place.
    near.floor = std::max(span.floor, StartOf(laid) - itsLongest);
    near.to = std::min(span.to, InsertStart(laid) + itsLongest);
    std::vector<Amplicon> found;
    for (const Amplicon& candidate : Candidates(near, nullptr)) {
        if (!(candidate == laid) && KeepsLinks(cover, place, candidate, span))
            found.push_back(candidate);
    }
    // The stable sort leaves options of equal cost in the order of the candidates, so the outcome
    // is repeatable.
    std::stable_sort(found.begin(), found.end(),
                     [this](const Amplicon& a, const Amplicon& b) { return CostOf(a) < CostOf(b); });
    // Options that share no primer with those taken come first: a primer in conflict is then
    // left behind by the next option.
    std::vector<Amplicon> options{laid};
    std::vector<Amplicon> sharing;
    for (const Amplicon& candidate : found) {
        // With (1,1) laid and (1,2), (2,3), (3,3) found in order of cost, (2,3) is taken while
        // (1,2) and (3,3) share a primer, giving (1,1), (2,3), (1,2), (3,3).
        const bool shares = std::any_of(options.begin(), options.end(), [&](const Amplicon& taken) {
            return taken.left == candidate.left || taken.right == candidate.right;
        });
        (shares ? sharing : options).push_back(candidate);
    }
    options.insert(options.end(), sharing.begin(), sharing.end());
    options.resize(std::min(options.size(), most));
    return options;
}
