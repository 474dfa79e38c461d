#pragma once

#include "background/PBackgroundIndex.h"
#include "background/POffTargetFinder.h"
#include "panel/PTileSiteIndex.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class PTileReference;

// Where the primers of each pool anneal on the reference, by the program's in-silico PCR's rules
// (mismatches and both strands), so that a pair is judged as it is placed: the pool's primers,
// two by two and each with itself, should make no product shorter than the longest amplicon
// besides their own amplicons. A product joins a plus-strand site to a minus-strand site that
// faces it, so each pool files its plus-strand sites by start and its minus-strand sites by end.
// Degenerate primers, which the in-silico PCR does not read, anneal nowhere.
class PTilePoolSites {
public:
    // An amplicon as it would be placed: its primers (5' to 3') and its bases, 0-based half-open.
    struct Pair {
        std::string left;
        std::string right;
        int32_t start = 0;
        int32_t end = 0;
        bool operator==(const Pair&) const = default;
    };
    // The bases of the pool's amplicon a site belongs to, as its pair gave them.
    struct Owner {
        int32_t start = 0;
        int32_t end = 0;
        bool operator==(const Owner&) const = default;
    };

    PTilePoolSites(const PTileReference& reference, int pools, int32_t longestAmplicon);
    PTilePoolSites(const PTilePoolSites&) = delete;
    PTilePoolSites& operator=(const PTilePoolSites&) = delete;

    // The sites of the primers not met before that are too short to be looked up are found in
    // one pass over the reference; the others are looked up when first asked for.
    void Learn(const std::vector<std::string>& primers);
    // Whether the pair makes no stray product in the pool, with the pool's primers or alone, and
    // shares no base with an amplicon of the pool: where a primer of one lies on a primer of the
    // other, the two make no product by the sites, yet one anneals within the other's amplicon.
    bool Fits(int pool, const Pair& pair);
    // False where the primer (5' to 3') is known to make a product with the pool's primers; a
    // primer too short to be looked up is not known to until its pair is judged, as its sites
    // are found by a pass over the reference.
    bool MayFit(int pool, const std::string& primer);
    // The pool's amplicons whose primers' stray sites make a product with the primer's, each
    // once; none where a primer's site on its own amplicon makes one, as choosing that amplicon
    // again would have to move the site.
    std::optional<std::vector<Owner>> StrayProductMakers(int pool, const std::string& primer);
    // The pool's amplicons whose primers' sites, their own or stray ones, make a product with the
    // primer's, each once.
    std::vector<Owner> ProductMakers(int pool, const std::string& primer);
    // Whether the two primers' sites make a product together, either facing the other; as MayFit,
    // not known for a primer too short to be looked up whose sites were not found yet.
    bool MakeProductTogether(const std::string& first, const std::string& second);
    // Whether the pair's primers anneal from the amplicon's start on only where the amplicon
    // has them. A site further on keeps the pool's later amplicons off the bases around it, as
    // any of them spanning it would make a product with it.
    bool LeavesAheadClear(const Pair& pair);
    // The pair's primers join the pool.
    void Add(int pool, const Pair& pair);
    // The pair's primers, added before, leave the pool.
    void Remove(int pool, const Pair& pair);

private:
    struct Site {
        int64_t start;
        int64_t end;
    };
    struct Sites {
        std::vector<Site> plus;
        std::vector<Site> minus;
    };
    // A pool's site filed by one end, with its other end and the amplicon it belongs to, and
    // whether it is where that amplicon has its primer.
    struct Member {
        int64_t otherEnd;
        Owner owner;
        bool own;
    };
    struct Pool {
        std::multimap<int64_t, Member> plusByStart;
        std::multimap<int64_t, Member> minusByEnd;
        // The bases of its amplicons, by start: a degenerate primer has no sites to tell them by.
        std::multimap<int32_t, int32_t> amplicons;
    };

    const Sites& SitesOf(const std::string& primer);
    // Whether the primer's sites are found or can be looked up without a pass over the reference.
    bool Known(const std::string& primer) const;
    void Keep(const std::string& primer, const std::vector<std::uint64_t>& plus, const std::vector<std::uint64_t>& minus);
    // Whether the plus-strand site and the minus-strand site make a product short enough.
    bool MakeProduct(const Site& plus, const Site& minus) const;
    // The pool's sites that make a product with the sites, until `visit` says to stop.
    // Inlined where it is asked: every primer judged asks through it.
    template <typename Visit>
    void VisitFacing(const Pool& pool, const Sites& sites, const Visit& visit) const;
    bool FacesAny(const Pool& pool, const Sites& sites) const;
    bool Faces(const std::vector<Site>& plus, const std::vector<Site>& minus) const;
    bool MakesStrayAlone(const Pair& pair);
    bool SharesABase(const Pool& pool, const Pair& pair) const;

    PBackgroundIndex itsIndex;
    POffTargetFinder itsFinder;
    PTileSiteIndex itsSiteIndex;
    int64_t itsLongestProduct;
    std::unordered_map<std::string, Sites> itsSites;
    std::vector<Pool> itsPools;
};
