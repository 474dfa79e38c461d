/*
 * Finds the products that primers sharing a pool make on the reference besides their own
 * amplicons. Strays pairs up the primers of each pool whose sites lie near enough, has the finder
 * search the pairs that are new to a pool, and then filters the kept products against the design
 * at hand. Sites and products are kept by primer id from one call to the next, so a design that
 * differs little from the last costs little.
 */
#include "panel/PTilePoolProducts.h"

#include "panel/PTileDesign.h"
#include "panel/PTileReference.h"

#include <algorithm>

namespace {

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

// An amplicon length of 400 gives a longest product of 399. The length must be above 0, as 0 would
// wrap round to a huge unsigned limit.
POffTargetLimits LimitsBelow(int32_t longestAmplicon)
{
    POffTargetLimits limits;
    limits.maxProductLength = std::uint64_t(longestAmplicon - 1);
    return limits;
}

// Whether the product is the amplicon the two primers make as its left and right primer;
// `owners` holds each primer's amplicon by its place.
bool IsOwnAmplicon(const PTileDesign& design, const std::vector<std::size_t>& owners, std::size_t first,
                   std::size_t second, const POffTargetProduct& product)
{
    if (first == second || owners[first] != owners[second])
        return false;
    const PTileDesign::Amplicon& amplicon = design.GetAmplicons()[owners[first]];
    // The amplicon's start counts from 0 and the product's from 1, while the ends agree: an
    // amplicon with start 99 and end 500 is the product 100 to 500.
    return product.start == std::uint64_t(amplicon.start + 1) && product.end == std::uint64_t(amplicon.end);
}

std::vector<std::size_t> OwnersOf(const PTileDesign& design)
{
    std::vector<std::size_t> owners(design.GetPrimers().size(), design.GetAmplicons().size());
    for (std::size_t a = 0; a < design.GetAmplicons().size(); ++a) {
        owners[design.GetAmplicons()[a].left] = a;
        owners[design.GetAmplicons()[a].right] = a;
    }
    return owners;
}

}  // namespace

// The finder is built on itsIndex, which must therefore be declared before it. Taking both limits
// from LimitsBelow keeps the pairing distance in step with the finder's.
PTilePoolProducts::PTilePoolProducts(const PTileReference& reference, int32_t longestAmplicon)
    : itsIndex(IndexOf(reference)),
      itsFinder(itsIndex, LimitsBelow(longestAmplicon)),
      itsLongestProduct(LimitsBelow(longestAmplicon).maxProductLength)
{
}

std::vector<PTilePoolProducts::Stray> PTilePoolProducts::Strays(const PTileDesign& design)
{
    const std::vector<std::vector<Pairing>> pools = PoolPairings(design);
    FindNew(pools, design);
    const std::vector<std::size_t> owners = OwnersOf(design);
    std::vector<Stray> strays;
    for (const std::vector<Pairing>& pairings : pools) {
        for (const Pairing& pairing : pairings) {
            const auto found = itsProducts.find(pairing.key);
            if (found == itsProducts.end())
                continue;
            // The kept products include the pair's own amplicon, as what counts as its own depends
            // on the design. At most one stray is reported for a pairing, the first found.
            const auto stray = [&](const POffTargetProduct& product) {
                return !IsOwnAmplicon(design, owners, pairing.first, pairing.second, product);
            };
            const auto product = std::find_if(found->second.begin(), found->second.end(), stray);
            if (product != found->second.end())
                strays.push_back({pairing.first, pairing.second, product->start, product->end});
        }
    }
    return strays;
}

std::uint32_t PTilePoolProducts::IdOf(const std::string& primer)
{
    return itsIds.try_emplace(primer, std::uint32_t(itsIds.size())).first->second;
}

void PTilePoolProducts::FindSites(const PTileDesign& design)
{
    std::vector<std::string> unsited;
    for (const PTileDesign::Primer& primer : design.GetPrimers()) {
        // A primer is new when its id is the next place in itsSites: with 5 sited and 1 waiting, a
        // new one gets id 6, and a repeat a lower one. This holds only while no primer gets an id
        // without also getting sites, so unsearchable ones are turned away before IdOf.
        if (POffTargetFinder::IsSearchable(primer.sequence) && IdOf(primer.sequence) == itsSites.size() + unsited.size())
            unsited.push_back(primer.sequence);
    }
    if (unsited.empty())
        return;
    for (std::vector<std::uint64_t>& sites : itsFinder.SiteStarts(unsited))
        itsSites.push_back(std::move(sites));
}

std::vector<std::size_t> PTilePoolProducts::PoolMembers(const PTileDesign& design, int pool)
{
    const std::vector<PTileDesign::Primer>& primers = design.GetPrimers();
    std::vector<std::size_t> members;
    for (std::size_t i = 0; i < primers.size(); ++i) {
        // Unsearchable primers have no sites to look up, so they must not reach NearPairings.
        if (primers[i].pool == pool && POffTargetFinder::IsSearchable(primers[i].sequence))
            members.push_back(i);
    }
    return members;
}

std::vector<PTilePoolProducts::Pairing> PTilePoolProducts::NearPairings(const PTileDesign& design,
                                                                       const std::vector<std::size_t>& members)
{
    const std::vector<PTileDesign::Primer>& primers = design.GetPrimers();
    std::vector<std::uint32_t> ids;
    // Each site's start with the member's place in `members`.
    std::vector<std::pair<std::uint64_t, std::size_t>> sites;
    for (std::size_t m = 0; m < members.size(); ++m) {
        ids.push_back(IdOf(primers[members[m]].sequence));
        for (const std::uint64_t start : itsSites[ids.back()])
            sites.emplace_back(start, m);
    }
    std::sort(sites.begin(), sites.end());
    std::vector<std::pair<std::size_t, std::size_t>> near;
    // Each member is paired with itself whatever its sites, so that a primer's products with
    // itself are looked for and FindNew sees every member.
    for (std::size_t m = 0; m < members.size(); ++m)
        near.emplace_back(m, m);
    for (std::size_t s = 0; s < sites.size(); ++s) {
        // The sites are sorted by start, so the scan can stop at the first one too far off: with a
        // limit of 399, a site at 1000 meets one at 1399 but not one at 1400.
        for (std::size_t t = s + 1; t < sites.size() && sites[t].first - sites[s].first <= itsLongestProduct; ++t)
            near.push_back(std::minmax(sites[s].second, sites[t].second));
    }
    std::sort(near.begin(), near.end());
    near.erase(std::unique(near.begin(), near.end()), near.end());
    std::vector<Pairing> pairings;
    for (const auto& [i, j] : near) {
        // The ids are put in order so that both orders of a pair share one key: ids 7 and 3 give 3
        // in the high half and 7 in the low.
        const auto [low, high] = std::minmax(ids[i], ids[j]);
        pairings.push_back({members[i], members[j], std::uint64_t(low) << 32 | high});
    }
    return pairings;
}

std::vector<std::vector<PTilePoolProducts::Pairing>> PTilePoolProducts::PoolPairings(const PTileDesign& design)
{
    // NearPairings reads itsSites by id, so the sites have to be there first.
    FindSites(design);
    std::vector<std::vector<Pairing>> pools;
    for (int pool = 1; pool <= design.GetRequest().pools; ++pool)
        pools.push_back(NearPairings(design, PoolMembers(design, pool)));
    return pools;
}

void PTilePoolProducts::FindNew(const std::vector<std::vector<Pairing>>& pools, const PTileDesign& design)
{
    const std::vector<PTileDesign::Primer>& primers = design.GetPrimers();
    itsCheckedPools.resize(pools.size());
    std::set<std::uint64_t> asked;
    std::vector<POffTargetFinder::PrimerPair> pairs;
    std::vector<std::uint64_t> keys;
    for (std::size_t pool = 0; pool < pools.size(); ++pool) {
        const std::set<std::uint32_t>& checked = itsCheckedPools[pool];
        std::set<std::uint32_t> members;
        for (const Pairing& pairing : pools[pool]) {
            const std::uint32_t low = std::uint32_t(pairing.key >> 32), high = std::uint32_t(pairing.key);
            members.insert({low, high});
            // Two primers that were both in this pool at the last call have been searched already.
            // If the pool held ids 1, 2, 3 and now holds 2, 3, 4, the pairs of 4 are asked but 2
            // with 3 is not. A pair met in several pools is asked once.
            if ((checked.count(low) > 0 && checked.count(high) > 0) || !asked.insert(pairing.key).second)
                continue;
            pairs.emplace_back(primers[pairing.first].sequence, primers[pairing.second].sequence);
            keys.push_back(pairing.key);
        }
        itsCheckedPools[pool] = std::move(members);
    }
    if (pairs.empty())
        return;
    const std::vector<std::vector<POffTargetProduct>> found = itsFinder.FindAll(pairs);
    for (std::size_t p = 0; p < found.size(); ++p) {
        // Pairs without products are left out of the map, which Strays reads as nothing to report.
        if (found[p].empty())
            itsProducts.erase(keys[p]);
        else
            itsProducts[keys[p]] = found[p];
    }
}
