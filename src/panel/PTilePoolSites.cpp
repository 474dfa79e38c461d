/*
 * Judges whether primers can join a pool by looking for products between their sites and those
 * already filed for the pool. A primer's sites come from a scan of the reference or from the site
 * index; both ways end in Keep, which caches them by the primer's letters. Add files a pair's
 * sites and amplicon in the pool's multimaps, Remove takes them out, and the pool queries search
 * them through VisitFacing. Callers number pools from 1, itsPools from 0, and a number out of
 * range makes at() throw. Calling Learn with many primers at once spares a separate pass for each
 * one the site index cannot look up.
 */
#include "panel/PTilePoolSites.h"

#include "panel/PTileReference.h"

#include <algorithm>
#include <iterator>
#include <unordered_set>

namespace {

// The whole reference goes in as one record, and Keep takes the finder's starts as reference
// positions with no offset.
PBackgroundIndex IndexOf(const PTileReference& reference)
{
    PBackgroundIndex index;
    index.Reserve(std::uint64_t(reference.GetLength()));
    index.BeginRecord(reference.GetName());
    for (const char letter : reference.GetLetters())
        index.AddLetter(letter);
    index.EndRecord();
    return index;
}

// The in-silico PCR's products are shorter than the longest amplicon.
POffTargetLimits LimitsBelow(int32_t longestAmplicon)
{
    POffTargetLimits limits;
    // Strictly shorter: a longest amplicon of 400 gives a limit of 399. It must be at least 1, as
    // the subtraction comes before the cast to unsigned.
    limits.maxProductLength = std::uint64_t(longestAmplicon - 1);
    return limits;
}

}  // namespace

// Members are built in the order the header declares them, so itsIndex is filled before itsFinder
// is built on it; keep that order. One limit serves the finder, the site index and
// itsLongestProduct, so all three agree on what is too long.
PTilePoolSites::PTilePoolSites(const PTileReference& reference, int pools, int32_t longestAmplicon)
    : itsIndex(IndexOf(reference)),
      itsFinder(itsIndex, LimitsBelow(longestAmplicon)),
      itsSiteIndex(reference.GetLetters(), LimitsBelow(longestAmplicon)),
      itsLongestProduct(int64_t(LimitsBelow(longestAmplicon).maxProductLength)),
      itsPools(std::size_t(pools))
{
}

void PTilePoolSites::Learn(const std::vector<std::string>& primers)
{
    std::vector<std::string> scanned;
    std::unordered_set<std::string> listed;
    for (const std::string& primer : primers) {
        // The set drops repeats within the list, as Keep appends and a primer kept twice would
        // have each site twice.
        if (itsSites.count(primer) == 0 && !itsSiteIndex.CanLookUp(primer) && listed.insert(primer).second)
            scanned.push_back(primer);
    }
    if (scanned.empty())
        return;
    // The results are read by place: found[p] holds the sites of scanned[p].
    const std::vector<POffTargetFinder::StrandStarts> found = itsFinder.SiteStarts(scanned);
    for (std::size_t p = 0; p < scanned.size(); ++p)
        Keep(scanned[p], found[p].plus, found[p].minus);
}

// Appends, so it must run once for a primer. The entry is made even when both lists are empty,
// which marks a primer without sites as known and spares another scan. On both strands a site runs
// from its lower position, half-open: 20 bases at 100 become 100-120.
void PTilePoolSites::Keep(const std::string& primer, const std::vector<std::uint64_t>& plus,
                          const std::vector<std::uint64_t>& minus)
{
    const int64_t length = int64_t(primer.size());
    Sites& sites = itsSites[primer];
    for (const std::uint64_t start : plus)
        sites.plus.push_back({int64_t(start), int64_t(start) + length});
    for (const std::uint64_t start : minus)
        sites.minus.push_back({int64_t(start), int64_t(start) + length});
}

// The reference returned stays valid while other primers are added, since an unordered_map does
// not move its elements when it grows. Callers rely on this when they hold the sites of two
// primers at once.
const PTilePoolSites::Sites& PTilePoolSites::SitesOf(const std::string& primer)
{
    if (const auto known = itsSites.find(primer); known != itsSites.end())
        return known->second;
    if (!itsSiteIndex.CanLookUp(primer)) {
        Learn({primer});
        return itsSites.at(primer);
    }
    const PTileSiteIndex::Sites found = itsSiteIndex.LookUp(primer);
    Keep(primer, {found.plus.begin(), found.plus.end()}, {found.minus.begin(), found.minus.end()});
    return itsSites.at(primer);
}

// The minus-strand site may overlap the plus-strand one but not reach back past either of its
// ends. With a limit of 399 and a plus site at 100-120, a minus site at 300-320 makes a product of
// 220, one at 480-500 spans 400 and is too long, and one at 105-118 ends too early.
bool PTilePoolSites::MakeProduct(const Site& plus, const Site& minus) const
{
    return minus.start >= plus.start && minus.end >= plus.end && minus.end - plus.start <= itsLongestProduct;
}

// Each map range settles two of MakeProduct's three conditions, and the call settles the third.
// With a limit of 399, a plus site at 100-120 looks at minus ends 120 to 499, and a minus site at
// 480-500 at plus starts 101 to 480. A site must be no longer than the limit, or the range would
// begin beyond its end. One filed site may be visited several times, and a false from `visit` ends
// both loops.
template <typename Visit>
void PTilePoolSites::VisitFacing(const Pool& pool, const Sites& sites, const Visit& visit) const
{
    for (const Site& plus : sites.plus) {
        const auto last = pool.minusByEnd.upper_bound(plus.start + itsLongestProduct);
        for (auto minus = pool.minusByEnd.lower_bound(plus.end); minus != last; ++minus) {
            if (MakeProduct(plus, {minus->second.otherEnd, minus->first}) && !visit(minus->second))
                return;
        }
    }
    for (const Site& minus : sites.minus) {
        const auto last = pool.plusByStart.upper_bound(minus.start);
        for (auto plus = pool.plusByStart.lower_bound(minus.end - itsLongestProduct); plus != last; ++plus) {
            if (MakeProduct({plus->first, plus->second.otherEnd}, minus) && !visit(plus->second))
                return;
        }
    }
}

bool PTilePoolSites::FacesAny(const Pool& pool, const Sites& sites) const
{
    bool faces = false;
    VisitFacing(pool, sites, [&](const Member&) {
        faces = true;
        return false;
    });
    return faces;
}

// An empty list means that nothing in the pool makes a product with the primer, while nullopt
// means that an amplicon's own site does, so callers must tell the two apart.
std::optional<std::vector<PTilePoolSites::Owner>> PTilePoolSites::StrayProductMakers(int pool,
                                                                                    const std::string& primer)
{
    std::vector<Owner> makers;
    bool byOwnSite = false;
    VisitFacing(itsPools.at(std::size_t(pool - 1)), SitesOf(primer), [&](const Member& member) {
        // Overwritten at each visit, yet true at the end exactly when an own site was met, because
        // the visit stops there.
        byOwnSite = member.own;
        if (std::find(makers.begin(), makers.end(), member.owner) == makers.end())
            makers.push_back(member.owner);
        return !byOwnSite;
    });
    if (byOwnSite)
        return std::nullopt;
    return makers;
}

// Goes through every facing site, so an owner can come up repeatedly; the search of the list keeps
// each once, in the order first met.
std::vector<PTilePoolSites::Owner> PTilePoolSites::ProductMakers(int pool, const std::string& primer)
{
    std::vector<Owner> makers;
    VisitFacing(itsPools.at(std::size_t(pool - 1)), SitesOf(primer), [&](const Member& member) {
        if (std::find(makers.begin(), makers.end(), member.owner) == makers.end())
            makers.push_back(member.owner);
        return true;
    });
    return makers;
}

bool PTilePoolSites::Faces(const std::vector<Site>& plus, const std::vector<Site>& minus) const
{
    return std::any_of(plus.begin(), plus.end(), [&](const Site& one) {
        return std::any_of(minus.begin(), minus.end(), [&](const Site& other) { return MakeProduct(one, other); });
    });
}

// Tries both directions, as either primer may give the plus-strand site. Products of one primer
// with itself are not looked for here. The test of Known comes first so that SitesOf cannot start
// a pass over the reference.
bool PTilePoolSites::MakeProductTogether(const std::string& first, const std::string& second)
{
    if (!Known(first) || !Known(second))
        return false;
    const Sites& one = SitesOf(first);
    const Sites& other = SitesOf(second);
    return Faces(one.plus, other.minus) || Faces(other.plus, one.minus);
}

bool PTilePoolSites::MakesStrayAlone(const Pair& pair)
{
    const Sites* both[] = {&SitesOf(pair.left), &SitesOf(pair.right)};
    for (std::size_t first = 0; first < 2; ++first) {
        for (std::size_t second = 0; second < 2; ++second) {
            for (const Site& plus : both[first]->plus) {
                for (const Site& minus : both[second]->minus) {
                    // Only the two different primers at exactly the amplicon's bounds are excused.
                    // For a pair at 100-400, a plus site at 100 with the other primer's minus site
                    // ending at 350 is still a stray.
                    const bool ownAmplicon = first != second && plus.start == pair.start && minus.end == pair.end;
                    if (!ownAmplicon && MakeProduct(plus, minus))
                        return true;
                }
            }
        }
    }
    return false;
}

// Sites that start before the amplicon are ignored. The -1 stands where no site is the amplicon's
// own, as no site at or after pair.start can equal it. For an amplicon ending at 400 and a right
// primer of 22 bases, the one minus site allowed starts at 378.
bool PTilePoolSites::LeavesAheadClear(const Pair& pair)
{
    const auto clear = [&](const std::vector<Site>& sites, int64_t own) {
        return std::all_of(sites.begin(), sites.end(),
                           [&](const Site& site) { return site.start < pair.start || site.start == own; });
    };
    const Sites& left = SitesOf(pair.left);
    const Sites& right = SitesOf(pair.right);
    const int64_t rightStart = pair.end - int64_t(pair.right.size());
    return clear(left.plus, pair.start) && clear(left.minus, -1) && clear(right.plus, -1) &&
           clear(right.minus, rightStart);
}

bool PTilePoolSites::Fits(int pool, const Pair& pair)
{
    const Pool& members = itsPools.at(std::size_t(pool - 1));
    // The shared bases are tested first because they need no sites: an overlapping pair is refused
    // before SitesOf might have to scan the reference.
    return !SharesABase(members, pair) && !MakesStrayAlone(pair) && !FacesAny(members, SitesOf(pair.left)) &&
           !FacesAny(members, SitesOf(pair.right));
}

bool PTilePoolSites::SharesABase(const Pool& pool, const Pair& pair) const
{
    // No amplicon is longer than the longest product, so none starting further back reaches it.
    const auto last = pool.amplicons.lower_bound(pair.end);
    // With a limit of 399 and a pair at 500-800, starts from 100 to 799 are tried. An amplicon of
    // the full 400 bases starting at 100 ends at 500 and only touches the pair; one starting at
    // 101 shares a base.
    for (auto amplicon = pool.amplicons.lower_bound(int32_t(pair.start - itsLongestProduct - 1)); amplicon != last;
         ++amplicon) {
        if (amplicon->second > pair.start)
            return true;
    }
    return false;
}

// True is no promise that Fits will agree: the amplicons' bases and the primer's partner are not
// looked at here.
bool PTilePoolSites::MayFit(int pool, const std::string& primer)
{
    if (!Known(primer))
        return true;
    return !FacesAny(itsPools.at(std::size_t(pool - 1)), SitesOf(primer));
}

bool PTilePoolSites::Known(const std::string& primer) const
{
    return itsSites.count(primer) != 0 || itsSiteIndex.CanLookUp(primer);
}

// Own sites are the left primer's plus site at the amplicon's start and the right primer's minus
// site at its end; the others are filed as stray. Multimaps are needed, since sites of several
// primers may share a key.
void PTilePoolSites::Add(int pool, const Pair& pair)
{
    Pool& members = itsPools.at(std::size_t(pool - 1));
    const Owner owner{pair.start, pair.end};
    members.amplicons.emplace(pair.start, pair.end);
    const Sites& left = SitesOf(pair.left);
    const Sites& right = SitesOf(pair.right);
    for (const Sites* sites : {&left, &right}) {
        for (const Site& plus : sites->plus)
            members.plusByStart.emplace(plus.start, Member{plus.end, owner, sites == &left && plus.start == pair.start});
        for (const Site& minus : sites->minus)
            members.minusByEnd.emplace(minus.end, Member{minus.start, owner, sites == &right && minus.end == pair.end});
    }
}

// The pair must have the letters and bounds it was added with, as they lead back to its cached
// sites and owner. A pair added twice needs two removals.
void PTilePoolSites::Remove(int pool, const Pair& pair)
{
    Pool& members = itsPools.at(std::size_t(pool - 1));
    const Owner owner{pair.start, pair.end};
    // Other pairs may have sites under the same key, so the other end and the owner must match
    // too. Erasing by iterator takes out one entry, where erasing by key would take them all; an
    // entry not found is passed over.
    const auto removeOne = [&](std::multimap<int64_t, Member>& sites, int64_t key, int64_t otherEnd) {
        const auto [first, last] = sites.equal_range(key);
        const auto found = std::find_if(first, last, [&](const auto& site) {
            return site.second.otherEnd == otherEnd && site.second.owner == owner;
        });
        if (found != last)
            sites.erase(found);
    };
    const auto [first, last] = members.amplicons.equal_range(pair.start);
    const auto amplicon = std::find_if(first, last, [&](const auto& one) { return one.second == pair.end; });
    if (amplicon != last)
        members.amplicons.erase(amplicon);
    for (const std::string* primer : {&pair.left, &pair.right}) {
        const Sites& sites = SitesOf(*primer);
        for (const Site& plus : sites.plus)
            removeOne(members.plusByStart, plus.start, plus.end);
        for (const Site& minus : sites.minus)
            removeOne(members.minusByEnd, minus.end, minus.start);
    }
}
