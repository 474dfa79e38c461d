#pragma once

#include "panel/PTilePrimerCriteria.h"
#include "search/PSearchCriteria.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// What a tiling panel is asked to be: the region of the reference it covers, the amplicons'
// length and least overlap, the pools, how variation and degeneracy steer the primers, the
// primers' own criteria, the dimer threshold within a pool and the background to check the
// amplicons against. Bases are 0-based, ranges half-open.
class PTileRequest {
public:
    struct Range {
        int32_t start = 0;
        int32_t end = 0;
        bool operator==(const Range&) const = default;
    };

    static constexpr int32_t kDefaultAmplicon = 400;
    static constexpr int32_t kDefaultTolerance = 40;
    static constexpr int32_t kDefaultOverlap = 40;
    static constexpr int kDefaultPools = 2;
    static constexpr double kDefaultVariationThreshold = 0.01;
    static constexpr int kDefaultThreePrimeBases = 5;
    static constexpr int kDefaultMaxDegeneracy = 4;
    static constexpr float kDefaultDimerThreshold = -15.0f;
    static constexpr const char* kDefaultScheme = "panel";

    // The request with the defaults above and the pair criteria of the batch search.
    static PTileRequest MakeDefault();

    // The reason the request cannot tile a reference of that many bases (naming the value at
    // fault), or empty when it can.
    std::string Refusal(int32_t referenceLength) const;
    // The ranges to cover: the whole reference when none are given.
    std::vector<Range> RegionsOf(int32_t referenceLength) const;
    int32_t ShortestAmplicon() const { return ampliconLength - ampliconTolerance; }
    // The primers' lengths: a design saved before panels had criteria of their own took the
    // search criteria's.
    int32_t ShortestPrimer() const { return primers.fromSearchCriteria ? criteria.ShortestLength() : primers.shortest; }
    int32_t LongestPrimer() const { return primers.fromSearchCriteria ? criteria.LongestLength() : primers.longest; }
    int32_t LongestAmplicon() const { return ampliconLength + ampliconTolerance; }

    // Empty: the whole reference.
    std::vector<Range> regions;
    int32_t ampliconLength = kDefaultAmplicon;
    int32_t ampliconTolerance = kDefaultTolerance;
    // The least number of bases the inserts (the bases between the primers) of two neighbouring
    // amplicons share, so that reads trimmed of their primers still cover every base.
    int32_t overlap = kDefaultOverlap;
    int pools = kDefaultPools;
    // Fraction of genomes (0..1) whose base differs from the commonest one above which a
    // position counts as variable.
    double variationThreshold = kDefaultVariationThreshold;
    // The 3' bases of a primer that never stand on a variable position.
    int threePrimeBases = kDefaultThreePrimeBases;
    // The most ways a degenerate primer may be read.
    int maxDegeneracy = kDefaultMaxDegeneracy;
    // kcal/mol: two primers of one pool may form no cross dimer more stable than this.
    float dimerThreshold = kDefaultDimerThreshold;
    // The first part of every primer's and amplicon's name.
    std::string scheme = kDefaultScheme;
    // What every primer of the panel must meet.
    PTilePrimerCriteria primers;
    // The search criteria in force; their off-target settings name the background genome.
    PSearchCriteria criteria;
};
