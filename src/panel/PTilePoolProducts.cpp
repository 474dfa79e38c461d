#include "panel/PTilePoolProducts.h"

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

}  // namespace

PTilePoolProducts::PTilePoolProducts(const PTileReference& reference, int pools, int32_t longestAmplicon)
    : itsIndex(IndexOf(reference)), itsFinder(itsIndex, LimitsBelow(longestAmplicon)), itsPools(std::size_t(pools))
{
}

bool PTilePoolProducts::Fits(int pool, const std::string& left, const std::string& right, int32_t start,
                             int32_t end) const
{
    std::vector<POffTargetFinder::PrimerPair> pairs{{left, right}, {left, left}, {right, right}};
    for (const std::string& member : itsPools.at(std::size_t(pool - 1))) {
        pairs.emplace_back(left, member);
        pairs.emplace_back(right, member);
    }
    std::erase_if(pairs, [](const POffTargetFinder::PrimerPair& pair) {
        return !POffTargetFinder::IsSearchable(pair.first) || !POffTargetFinder::IsSearchable(pair.second);
    });
    const std::vector<std::vector<POffTargetProduct>> found = itsFinder.FindAll(pairs);
    for (std::size_t i = 0; i < found.size(); ++i) {
        for (const POffTargetProduct& product : found[i]) {
            const bool own = i == 0 && pairs[0].first == left && pairs[0].second == right &&
                             product.start == std::uint64_t(start + 1) && product.end == std::uint64_t(end);
            if (!own)
                return false;
        }
    }
    return true;
}

void PTilePoolProducts::Add(int pool, const std::string& left, const std::string& right)
{
    std::vector<std::string>& members = itsPools.at(std::size_t(pool - 1));
    members.push_back(left);
    members.push_back(right);
}
