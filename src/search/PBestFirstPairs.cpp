/*
 * Hands out primer pairs best rated first while making as few of them as the order allows. Each
 * pair starts with an upper bound on its rating; Read keeps the pairs in a heap by these bounds,
 * and Refine tightens the top one until the pair is made and its bound is its true rating. The
 * order holds only while no bound lies below the rating it stands for.
 */
#include "search/PBestFirstPairs.h"

#include "primer/PAnalysisSettings.h"
#include "primer/PCPrimer.h"
#include "primer/PPair.h"
#include "search/PDimerCeiling.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace {

// Stages of a pair: bounded by its primers, by the ceiling of its cross dimer too, made.
constexpr std::int8_t kCrossDimerBounded = 1;
constexpr std::int8_t kMade = 2;
// Stands in where no ceiling can be told, so that such a pair is refined first.
constexpr int64_t kUnbounded = std::numeric_limits<int>::max();

}  // namespace

PBestFirstPairs::PBestFirstPairs(std::vector<Prospect> prospects, Make make)
    : itsProspects(std::move(prospects)),
      itsMake(std::move(make)),
      itsConditions(PAnalysisSettings::Current().GetConditions()),
      itsMade(itsProspects.size()),
      itsStages(itsProspects.size(), 0)
{
    itsCeilings.reserve(itsProspects.size());
    for (const Prospect& prospect : itsProspects)
        itsCeilings.push_back(
            PPair::RatingCeiling(*prospect.sense, *prospect.antisense, std::nullopt).value_or(kUnbounded));
}

PBestFirstPairs::~PBestFirstPairs() = default;

bool PBestFirstPairs::RanksBelow(std::size_t one, std::size_t other) const
{
    // With equal ceilings at places 2 and 5, place 5 ranks below, so 2 comes out first.
    return itsCeilings[one] < itsCeilings[other] || (itsCeilings[one] == itsCeilings[other] && one > other);
}

// A made pair on top of the others' ceilings is next: none below can pass it.
std::vector<PPair*> PBestFirstPairs::Read(std::size_t count, const std::function<bool(const PPair&)>& takes)
{
    const auto below = [this](std::size_t one, std::size_t other) { return RanksBelow(one, other); };
    std::vector<std::size_t> heap(itsProspects.size());
    std::iota(heap.begin(), heap.end(), std::size_t{0});
    std::make_heap(heap.begin(), heap.end(), below);
    std::vector<PPair*> read;
    std::size_t taken = 0;
    while (!heap.empty() && taken < count) {
        std::pop_heap(heap.begin(), heap.end(), below);
        const std::size_t top = heap.back();
        if (itsStages[top] == kMade) {
            heap.pop_back();
            read.push_back(itsMade[top].release());
            // Pairs that takes turns down are returned too, but not counted: with count 2 and
            // answers no, yes, yes, three pairs come back.
            taken += takes(*read.back()) ? 1 : 0;
            continue;
        }
        // Only the popped pair may change its ceiling; changing one inside the heap would break
        // its order.
        Refine(top);
        std::push_heap(heap.begin(), heap.end(), below);
    }
    return read;
}

// Under the unified model the cheap ceiling of the cross dimer comes before the pair is made.
void PBestFirstPairs::Refine(std::size_t index)
{
    PCPrimer& sense = *itsProspects[index].sense;
    PCPrimer& antisense = *itsProspects[index].antisense;
    if (itsStages[index] == 0 && itsConditions.model == ThermodynamicModel::unified) {
        const std::optional<float> crossDimer =
            PDimerCeiling::Of(sense.GetSequence().str(), antisense.GetSequence().str(), itsConditions);
        itsCeilings[index] = PPair::RatingCeiling(sense, antisense, crossDimer).value_or(kUnbounded);
        itsStages[index] = kCrossDimerBounded;
        return;
    }
    // Make must return a pair, as its rating is read at once.
    itsMade[index].reset(itsMake(sense, antisense));
    itsCeilings[index] = itsMade[index]->GetRating();
    itsStages[index] = kMade;
}
