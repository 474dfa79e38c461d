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

POffTargetLimits LimitsBelow(int32_t longestAmplicon)
{
    POffTargetLimits limits;
    limits.maxProductLength = std::uint64_t(longestAmplicon - 1);
    return limits;
}

// Whether the product is the amplicon the two primers make as its left and right primer.
bool IsOwnAmplicon(const PTileDesign& design, std::size_t first, std::size_t second, const POffTargetProduct& product)
{
    for (const PTileDesign::Amplicon& amplicon : design.GetAmplicons()) {
        const bool members = (amplicon.left == first && amplicon.right == second) ||
                             (amplicon.left == second && amplicon.right == first);
        if (members)
            return product.start == std::uint64_t(amplicon.start + 1) && product.end == std::uint64_t(amplicon.end);
    }
    return false;
}

}  // namespace

PTilePoolProducts::PTilePoolProducts(const PTileReference& reference, int32_t longestAmplicon)
    : itsIndex(IndexOf(reference)), itsFinder(itsIndex, LimitsBelow(longestAmplicon))
{
}

std::vector<std::pair<std::size_t, std::size_t>> PTilePoolProducts::Strays(const PTileDesign& design)
{
    const std::vector<std::vector<Pairing>> pools = PoolPairings(design);
    FindNew(pools, design);
    std::vector<std::pair<std::size_t, std::size_t>> strays;
    for (const std::vector<Pairing>& pairings : pools) {
        for (const Pairing& pairing : pairings) {
            const auto found = itsProducts.find(pairing.key);
            if (found == itsProducts.end())
                continue;
            const auto stray = [&](const POffTargetProduct& product) {
                return !IsOwnAmplicon(design, pairing.first, pairing.second, product);
            };
            if (std::any_of(found->second.begin(), found->second.end(), stray))
                strays.emplace_back(pairing.first, pairing.second);
        }
    }
    return strays;
}

std::uint32_t PTilePoolProducts::IdOf(const std::string& primer)
{
    return itsIds.try_emplace(primer, std::uint32_t(itsIds.size())).first->second;
}

std::vector<std::vector<PTilePoolProducts::Pairing>> PTilePoolProducts::PoolPairings(const PTileDesign& design)
{
    const std::vector<PTileDesign::Primer>& primers = design.GetPrimers();
    std::vector<std::vector<Pairing>> pools;
    for (int pool = 1; pool <= design.GetRequest().pools; ++pool) {
        std::vector<std::pair<std::size_t, std::uint32_t>> members;
        for (std::size_t i = 0; i < primers.size(); ++i) {
            if (primers[i].pool == pool && POffTargetFinder::IsSearchable(primers[i].sequence))
                members.emplace_back(i, IdOf(primers[i].sequence));
        }
        std::vector<Pairing>& pairings = pools.emplace_back();
        for (std::size_t i = 0; i < members.size(); ++i) {
            for (std::size_t j = i; j < members.size(); ++j) {
                const auto [low, high] = std::minmax(members[i].second, members[j].second);
                pairings.push_back({members[i].first, members[j].first, std::uint64_t(low) << 32 | high});
            }
        }
    }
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
        if (found[p].empty())
            itsProducts.erase(keys[p]);
        else
            itsProducts[keys[p]] = found[p];
    }
}
