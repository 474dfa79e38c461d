/*
 * Judges candidate primers against a pool by the free energy of the dimers they form, and keeps
 * the pools' members and worst dimers as primers join and leave. Fits works the figures through a
 * cache, passing over members that cannot matter, and leaves its findings for AddJudged to commit;
 * that pool must not change between the two calls. Members, worst dimers and stem indexes have to
 * move together, and a pool's members stand in ascending order of join, since lookups and
 * restoring search by that order.
 */
#include "panel/PTilePoolDimers.h"

#include "primer/PCrossDimerSearch.h"
#include "primer/PStructure.h"
#include "primer/PStructureSearch.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// The stems a pool is filed by are made less stable than a limit asks, in steps of this many
// kcal/mol, so that the index is filed again only when the pool's worst moves that far; the
// step also covers the rounding of the figures' floats.
constexpr float kStemStep = 0.25f;
// An index filed for a stability up to this many kcal/mol below a limit's serves it too, its
// extra partners cleared by their figures: the repairs ask for the threshold's between the
// pool's worst's, which would otherwise file the pool again each time.
constexpr float kStemSlack = 1.0f;

}  // namespace

PTilePoolDimers::PTilePoolDimers(int pools, const AnalysisConditions& conditions)
    : itsConditions(conditions),
      itsState{std::vector<std::vector<Member>>(std::size_t(pools)), std::vector<Worst>(std::size_t(pools))},
      itsStems(std::size_t(pools))
{
    // Under another model itsBounds stays empty, and MayFormBelow then lets each member through to
    // be figured.
    if (conditions.model == ThermodynamicModel::unified)
        itsBounds.emplace(conditions);
}

float PTilePoolDimers::FreeEnergy(const std::string& first, const std::string& second) const
{
    const PCrossDimerSearch search(first, second, 1, 0, itsConditions);
    // Starting from 0 makes a structure of positive free energy count as none: 1.2 and -3.5 give
    // -3.5, while 1.2 alone gives 0.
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
    const auto [known, added] = itsFreeEnergies.try_emplace(KeyOf(first, second), 0.0f);
    if (added)
        known->second = FreeEnergy(itsLetters[first], itsLetters[second]);
    return known->second;
}

// Returns at the first dimer below the threshold, with itsJudgedWorst half worked, so AddJudged
// may follow only a true result.
bool PTilePoolDimers::Fits(int pool, const std::vector<std::string>& candidates, float threshold)
{
    itsJudgedPool = pool;
    itsJudged.clear();
    for (const std::string& candidate : candidates)
        itsJudged.push_back(IdOf(candidate));
    // With a threshold of -6 and a worst of -4, the limit below is -4: a dimer of -5 fits, but has
    // to be found as it becomes the new worst.
    itsJudgedWorst = itsState.worst.at(std::size_t(pool - 1));
    // A member forming no dimer below this changes neither the verdict nor the pool's worst.
    const float limit = std::max(threshold, itsJudgedWorst.freeEnergy);
    const auto judge = [&](std::uint32_t first, std::uint32_t second, long firstIndex, long secondIndex) {
        const float energy = KeptFreeEnergy(first, second);
        // Strictly lower, so of equal dimers the first met stays the worst; a figure equal to the
        // threshold still fits.
        if (energy < itsJudgedWorst.freeEnergy)
            itsJudgedWorst = Worst{firstIndex, secondIndex, energy};
        return energy >= threshold;
    };
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        for (std::size_t j = i + 1; j < candidates.size(); ++j) {
            if (!judge(itsJudged[i], itsJudged[j], CandidateMark(i), CandidateMark(j)))
                return false;
        }
        const std::vector<Member>& members = itsState.pools.at(std::size_t(pool - 1));
        for (const std::size_t place : Rivals(std::size_t(pool - 1), itsJudged[i], limit)) {
            const Member& member = members[place];
            // While a withdrawn primer is replaced, the candidate stands at its old place:
            // replacing 4, a member at 9 goes on top of the candidate and one at 2 beneath it.
            const bool judged = itsReplacing && member.index > *itsReplacing
                                    ? judge(member.id, itsJudged[i], member.index, CandidateMark(i))
                                    : judge(itsJudged[i], member.id, CandidateMark(i), member.index);
            if (!judged)
                return false;
        }
    }
    return true;
}

std::vector<long> PTilePoolDimers::Blockers(int pool, const std::string& primer, float threshold)
{
    const std::uint32_t id = IdOf(primer);
    const std::vector<Member>& members = itsState.pools.at(std::size_t(pool - 1));
    std::vector<long> blockers;
    // The pool's worst plays no part in this limit, and the figure is still checked, since Rivals
    // may name members that form no such dimer.
    for (const std::size_t place : Rivals(std::size_t(pool - 1), id, threshold)) {
        if (KeptFreeEnergy(id, members[place].id) < threshold)
            blockers.push_back(members[place].index);
    }
    return blockers;
}

void PTilePoolDimers::Withdraw(int pool, const std::vector<long>& indices)
{
    std::vector<Member>& members = itsState.pools.at(std::size_t(pool - 1));
    // The partition has to be stable, as PlacesOf and Refile need the members kept in ascending
    // order of join. Those withdrawn end up at the tail, which Drop takes off.
    Drop(std::size_t(pool - 1), std::stable_partition(members.begin(), members.end(), [&](const Member& member) {
             return std::find(indices.begin(), indices.end(), member.index) == indices.end();
         }));
    if (!indices.empty())
        itsReplacing = *std::min_element(indices.begin(), indices.end());
}

std::vector<std::size_t> PTilePoolDimers::Rivals(std::size_t pool, std::uint32_t candidate, float limit)
{
    if (PTileStemIndex* stems = StemsFor(pool, limit))
        return PlacesOf(pool, stems->Partners(itsLetters[candidate]));
    std::vector<std::size_t> rivals;
    const std::vector<Member>& members = itsState.pools[pool];
    for (std::size_t place = 0; place < members.size(); ++place) {
        if (MayFormBelow(candidate, members[place].id, limit))
            rivals.push_back(place);
    }
    return rivals;
}

std::vector<std::size_t> PTilePoolDimers::PlacesOf(std::size_t pool, const std::vector<std::size_t>& joins) const
{
    const std::vector<Member>& members = itsState.pools[pool];
    std::vector<std::size_t> places;
    // Both the joins and the members ascend.
    auto member = members.begin();
    for (const std::size_t join : joins) {
        // Each search goes on from the last hit: joins 7 and 9 among members joined at 3, 7 and 9
        // give places 1 and 2. A join not in the pool would give another member's place, hence the
        // index must drop a member whenever the pool does.
        member = std::lower_bound(member, members.end(), join,
                                  [](const Member& one, std::size_t key) { return one.join < key; });
        places.push_back(std::size_t(member - members.begin()));
    }
    return places;
}

bool PTilePoolDimers::MayFormBelow(std::uint32_t first, std::uint32_t second, float limit)
{
    // Where no dimer forms the figure is 0, which the bound does not speak for: a limit above 0
    // leaves every member to be judged. A figure already worked is cheaper than its bound.
    if (!itsBounds || limit > 0 || itsFreeEnergies.count(KeyOf(first, second)) > 0)
        return true;
    return itsBounds->DimerMayBeBelow(itsLetters[first], itsLetters[second], AlignedStructureSearch::Mode::any, limit);
}

PTileStemIndex* PTilePoolDimers::StemsFor(std::size_t pool, float limit)
{
    // A dimer below the limit is a run more stable than this; a limit at or above the penalty
    // leaves every run to be looked at.
    const float needed = -limit - PStructureSearch::threePrimePenalty - kStemStep;
    // Rounded down to a step, so that the index errs towards too many stems: 4.1 needed is filed
    // as 4.0.
    const float stability = std::floor(needed / kStemStep) * kStemStep;
    std::optional<PTileStemIndex>& stems = itsStems[pool];
    if (itsConditions.model != ThermodynamicModel::classic || stability <= 0) {
        stems.reset();
        return nullptr;
    }
    // An index filed for more stability than wanted could miss partners, and one filed for far
    // less names too many. For 4.0, one filed at 3.0 to 4.0 is kept, while one at 4.25 or 2.75 is
    // filed again.
    if (!stems || stems->Stability() > stability || stems->Stability() < stability - kStemSlack) {
        stems.emplace(stability, itsConditions.freeEnergyKelvin);
        const std::vector<Member>& members = itsState.pools[pool];
        for (const Member& member : members)
            stems->Add(itsLetters[member.id], member.join);
    }
    return &*stems;
}

void PTilePoolDimers::AddJudged(const std::vector<long>& indices)
{
    // Undoes CandidateMark: -2 becomes indices[0] and -3 indices[1], while -1 and real places pass
    // unchanged.
    const auto placed = [&](long index) {
        return index < -1 ? indices.at(std::size_t(-index - 2)) : index;
    };
    itsReplacing.reset();
    Worst worst = itsJudgedWorst;
    worst.first = placed(worst.first);
    worst.second = placed(worst.second);
    itsState.worst.at(std::size_t(itsJudgedPool - 1)) = worst;
    std::vector<Member>& members = itsState.pools.at(std::size_t(itsJudgedPool - 1));
    std::optional<PTileStemIndex>& stems = itsStems.at(std::size_t(itsJudgedPool - 1));
    for (std::size_t i = 0; i < itsJudged.size(); ++i) {
        // Restore and RollBackTo do not turn the join count back, so appending keeps the pool
        // ascending and a later member never shares a join with one in a saved state.
        const Member member{itsJudged[i], indices.at(i), itsJoins++};
        if (stems)
            stems->Add(itsLetters[member.id], member.join);
        members.push_back(member);
    }
}

void PTilePoolDimers::Restore(State state)
{
    for (std::size_t pool = 0; pool < itsState.pools.size(); ++pool)
        Refile(pool, std::move(state.pools.at(pool)));
    itsState.worst = std::move(state.worst);
    itsReplacing.reset();
}

void PTilePoolDimers::Refile(std::size_t pool, std::vector<Member> members)
{
    std::vector<Member>& held = itsState.pools[pool];
    if (std::optional<PTileStemIndex>& stems = itsStems[pool]) {
        const auto byJoin = [](const Member& one, const Member& other) { return one.join < other.join; };
        std::vector<Member> leaving;
        std::vector<Member> coming;
        // Members are matched by join, so just the differences reach the index: going from joins
        // 1, 2, 5 to 1, 2, 3 removes 5 and adds 3.
        std::set_difference(held.begin(), held.end(), members.begin(), members.end(), std::back_inserter(leaving), byJoin);
        std::set_difference(members.begin(), members.end(), held.begin(), held.end(), std::back_inserter(coming), byJoin);
        for (const Member& member : leaving)
            stems->Remove(itsLetters[member.id], member.join);
        for (const Member& member : coming)
            stems->Add(itsLetters[member.id], member.join);
    }
    held = std::move(members);
}

// Takes the stems off while the members still hold the ids and joins they were filed under;
// erasing first would lose them. The iterator must point into this pool's own vector.
void PTilePoolDimers::Drop(std::size_t pool, std::vector<Member>::iterator first)
{
    std::vector<Member>& members = itsState.pools[pool];
    if (std::optional<PTileStemIndex>& stems = itsStems[pool]) {
        for (auto member = first; member != members.end(); ++member)
            stems->Remove(itsLetters[member->id], member->join);
    }
    members.erase(first, members.end());
}

PTilePoolDimers::Mark PTilePoolDimers::GetMark() const
{
    Mark mark{{}, itsState.worst};
    for (const std::vector<Member>& members : itsState.pools)
        mark.sizes.push_back(members.size());
    return mark;
}

bool PTilePoolDimers::LeaveFrom(long index)
{
    // All pools are looked at before any is altered, so a refusal leaves everything as it stood.
    // An absent worst holds -1, which a place of 0 or above never matches.
    const auto leaves = [&](const Worst& worst) { return worst.first >= index || worst.second >= index; };
    if (std::any_of(itsState.worst.begin(), itsState.worst.end(), leaves))
        return false;
    for (std::size_t pool = 0; pool < itsState.pools.size(); ++pool) {
        std::vector<Member>& members = itsState.pools[pool];
        Drop(pool, std::stable_partition(members.begin(), members.end(),
                                         [&](const Member& member) { return member.index < index; }));
    }
    return true;
}

void PTilePoolDimers::RollBackTo(const Mark& mark)
{
    // Cutting to the marked length brings back the marked members only if none has left since; a
    // pool shorter than its mark would give an iterator beyond its end.
    for (std::size_t pool = 0; pool < itsState.pools.size(); ++pool)
        Drop(pool, itsState.pools[pool].begin() + std::ptrdiff_t(mark.sizes.at(pool)));
    itsState.worst = mark.worst;
}
