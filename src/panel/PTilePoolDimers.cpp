#include "panel/PTilePoolDimers.h"

#include "primer/PCrossDimerSearch.h"
#include "primer/PStructure.h"

#include <algorithm>

PTilePoolDimers::PTilePoolDimers(int pools, const AnalysisConditions& conditions)
    : itsConditions(conditions), itsPools(std::size_t(pools)), itsWorst(std::size_t(pools))
{
}

float PTilePoolDimers::FreeEnergy(const std::string& first, const std::string& second) const
{
    const PCrossDimerSearch search(first, second, 1, 0, itsConditions);
    float most = 0;
    for (const std::unique_ptr<PStructure>& structure : search.Find())
        most = std::min(most, structure->GetFreeEnergy());
    return most;
}

std::uint32_t PTilePoolDimers::IdOf(const std::string& primer)
{
    const auto [known, added] = itsIds.try_emplace(primer, std::uint32_t(itsLetters.size()));
    if (added)
        itsLetters.push_back(primer);
    return known->second;
}

float PTilePoolDimers::KeptFreeEnergy(std::uint32_t first, std::uint32_t second)
{
    const auto [known, added] = itsFreeEnergies.try_emplace(std::uint64_t(first) << 32 | second, 0.0f);
    if (added)
        known->second = FreeEnergy(itsLetters[first], itsLetters[second]);
    return known->second;
}

bool PTilePoolDimers::Fits(int pool, const std::vector<std::string>& candidates, float threshold)
{
    itsJudgedPool = pool;
    itsJudged.clear();
    for (const std::string& candidate : candidates)
        itsJudged.push_back(IdOf(candidate));
    itsJudgedWorst = itsWorst.at(std::size_t(pool - 1));
    const auto judge = [&](std::uint32_t first, std::uint32_t second, long firstIndex, long secondIndex) {
        const float energy = KeptFreeEnergy(first, second);
        if (energy < itsJudgedWorst.freeEnergy)
            itsJudgedWorst = Worst{firstIndex, secondIndex, energy};
        return energy >= threshold;
    };
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        for (std::size_t j = i + 1; j < candidates.size(); ++j) {
            if (!judge(itsJudged[i], itsJudged[j], CandidateMark(i), CandidateMark(j)))
                return false;
        }
        for (const Member& member : itsPools.at(std::size_t(pool - 1))) {
            if (!judge(itsJudged[i], member.id, CandidateMark(i), member.index))
                return false;
        }
    }
    return true;
}

void PTilePoolDimers::AddJudged(const std::vector<long>& indices)
{
    const auto placed = [&](long index) {
        return index < -1 ? indices.at(std::size_t(-index - 2)) : index;
    };
    Worst worst = itsJudgedWorst;
    worst.first = placed(worst.first);
    worst.second = placed(worst.second);
    itsWorst.at(std::size_t(itsJudgedPool - 1)) = worst;
    std::vector<Member>& members = itsPools.at(std::size_t(itsJudgedPool - 1));
    for (std::size_t i = 0; i < itsJudged.size(); ++i)
        members.push_back(Member{itsJudged[i], indices.at(i)});
}

void PTilePoolDimers::Empty()
{
    itsJudged.clear();
    itsJudgedWorst = Worst{};
    for (std::vector<Member>& members : itsPools)
        members.clear();
    std::fill(itsWorst.begin(), itsWorst.end(), Worst{});
}
