#include "panel/PTilePoolProducts.h"

#include "panel/PTileDesign.h"
#include "panel/PTileReference.h"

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

std::vector<std::pair<std::size_t, std::size_t>> PTilePoolProducts::Strays(const PTileDesign& design) const
{
    std::vector<std::pair<std::size_t, std::size_t>> strays;
    for (int pool = 1; pool <= design.GetRequest().pools; ++pool) {
        const std::vector<std::pair<std::size_t, std::size_t>> found = StraysOfPool(design, pool);
        strays.insert(strays.end(), found.begin(), found.end());
    }
    return strays;
}

std::vector<std::pair<std::size_t, std::size_t>> PTilePoolProducts::StraysOfPool(const PTileDesign& design,
                                                                                  int pool) const
{
    const std::vector<PTileDesign::Primer>& primers = design.GetPrimers();
    std::vector<std::size_t> members;
    for (std::size_t i = 0; i < primers.size(); ++i) {
        if (primers[i].pool == pool && POffTargetFinder::IsSearchable(primers[i].sequence))
            members.push_back(i);
    }
    std::vector<POffTargetFinder::PrimerPair> pairs;
    std::vector<std::pair<std::size_t, std::size_t>> indices;
    for (std::size_t i = 0; i < members.size(); ++i) {
        for (std::size_t j = i; j < members.size(); ++j) {
            pairs.emplace_back(primers[members[i]].sequence, primers[members[j]].sequence);
            indices.emplace_back(members[i], members[j]);
        }
    }
    const std::vector<std::vector<POffTargetProduct>> found = itsFinder.FindAll(pairs);
    std::vector<std::pair<std::size_t, std::size_t>> strays;
    for (std::size_t p = 0; p < found.size(); ++p) {
        for (const POffTargetProduct& product : found[p]) {
            if (!IsOwnAmplicon(design, indices[p].first, indices[p].second, product)) {
                strays.push_back(indices[p]);
                break;
            }
        }
    }
    return strays;
}
