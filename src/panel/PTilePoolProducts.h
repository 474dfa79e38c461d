#pragma once

#include "background/PBackgroundIndex.h"
#include "background/POffTargetFinder.h"

#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class PTileDesign;
class PTileReference;

// The products the primers of a pool make together on the reference, by the program's in-silico
// PCR: the primers of a pool, two by two and each with itself, should make no product shorter
// than the longest amplicon besides their own amplicons. Degenerate primers, which the in-silico
// PCR does not read, are left out. Only two primers with sites that close can make one: each
// primer's sites are found once, and a sweep along a pool's sites sorted by position pairs the
// primers near each other. The pools are checked in one pass over the reference, and of them
// only the primers that did not stand together in a pool at the check before.
class PTilePoolProducts {
public:
    PTilePoolProducts(const PTileReference& reference, int32_t longestAmplicon);
    PTilePoolProducts(const PTilePoolProducts&) = delete;
    PTilePoolProducts& operator=(const PTilePoolProducts&) = delete;

    // Two primers (indices into the design's) that make a stray product together, a primer
    // that makes one with itself standing twice, and where the first such product lies
    // (from 1, on the reference's plus strand).
    struct Stray {
        std::size_t first;
        std::size_t second;
        std::uint64_t productStart;
        std::uint64_t productEnd;
    };

    std::vector<Stray> Strays(const PTileDesign& design);

private:
    // Two primers of a pool, or one twice: their places in the design and the key of their
    // letters, the same whichever comes first.
    struct Pairing {
        std::size_t first;
        std::size_t second;
        std::uint64_t key;
    };

    std::uint32_t IdOf(const std::string& primer);
    // The sites of the design's primers not met before, found in one pass.
    void FindSites(const PTileDesign& design);
    // The primers of the pool that can be searched, by their places in the design.
    static std::vector<std::size_t> PoolMembers(const PTileDesign& design, int pool);
    // Each two members (or one twice) with sites close enough to make a product, in the order
    // of their places.
    std::vector<Pairing> NearPairings(const PTileDesign& design, const std::vector<std::size_t>& members);
    std::vector<std::vector<Pairing>> PoolPairings(const PTileDesign& design);
    // Finds the products of the pairings not met at the check before.
    void FindNew(const std::vector<std::vector<Pairing>>& pools, const PTileDesign& design);

    PBackgroundIndex itsIndex;
    POffTargetFinder itsFinder;
    std::uint64_t itsLongestProduct;
    std::unordered_map<std::string, std::uint32_t> itsIds;
    // The starts of each primer's sites, by its id.
    std::vector<std::vector<std::uint64_t>> itsSites;
    // The primers of each pool at the check before.
    std::vector<std::set<std::uint32_t>> itsCheckedPools;
    // The products of the pairings that make any.
    std::unordered_map<std::uint64_t, std::vector<POffTargetProduct>> itsProducts;
};
