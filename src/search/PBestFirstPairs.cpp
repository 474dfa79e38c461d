#include "search/PBestFirstPairs.h"

#include "primer/PPair.h"

#include <algorithm>
#include <limits>
#include <numeric>

PBestFirstPairs::PBestFirstPairs(std::vector<Prospect> prospects, Make make)
    : itsProspects(std::move(prospects)), itsMake(std::move(make)), itsMade(itsProspects.size())
{
    itsCeilings.reserve(itsProspects.size());
    for (const Prospect& prospect : itsProspects)
        itsCeilings.push_back(PPair::RatingCeiling(*prospect.sense, *prospect.antisense)
                                  .value_or(std::numeric_limits<int>::max()));
}

PBestFirstPairs::~PBestFirstPairs() = default;

bool PBestFirstPairs::RanksBelow(std::size_t one, std::size_t other) const
{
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
        if (itsMade[top]) {
            heap.pop_back();
            read.push_back(itsMade[top].release());
            taken += takes(*read.back()) ? 1 : 0;
            continue;
        }
        itsMade[top].reset(itsMake(*itsProspects[top].sense, *itsProspects[top].antisense));
        itsCeilings[top] = itsMade[top]->GetRating();
        std::push_heap(heap.begin(), heap.end(), below);
    }
    return read;
}
