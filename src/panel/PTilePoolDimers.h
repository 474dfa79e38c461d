#pragma once

#include "panel/PTileStemIndex.h"
#include "primer/AlignedStructureSearch.h"
#include "primer/AnalysisConditions.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// The primers chosen for each pool so far and the cross dimers among them, worked by the
// program's cross-dimer analysis under the conditions given (under the unified model the
// thermodynamic alignment's figures). A candidate is judged against every primer of its pool
// that could form a dimer more stable than both the threshold and the pool's worst; under the
// classic model the pool's stem index names those, under the unified model the alignment's
// proven lower bound clears the others, which change neither verdict nor worst.
// The figures of two primers are kept, as the same primers meet again and again as candidates.
class PTilePoolDimers {
public:
    struct Worst {
        // Indices into the design's primers; -1 while the pool holds no cross dimer.
        long first = -1;
        long second = -1;
        float freeEnergy = 0;
    };

    struct Member {
        std::uint32_t id;
        long index;
        // Counts the joins to every pool: a pool's members stand in the order of theirs, and a
        // member that leaves and comes back is told from one that joins anew.
        std::size_t join;
    };
    // What the pools hold, to be gone back to when placements are withdrawn.
    struct State {
        std::vector<std::vector<Member>> pools;
        std::vector<Worst> worst;
    };

    PTilePoolDimers(int pools, const AnalysisConditions& conditions);

    // kcal/mol of the most stable cross dimer the two primers (5' to 3') form, the first on top
    // as the multiplex set puts the later of two members; 0 for none.
    float FreeEnergy(const std::string& first, const std::string& second) const;
    // Whether the primers (5' to 3') form no cross dimer more stable than the threshold with
    // each other (the first on top) or with a primer of the pool (the candidate on top).
    bool Fits(int pool, const std::vector<std::string>& candidates, float threshold);
    // The design's places of the pool's members that form a dimer more stable than the threshold
    // with the primer (5' to 3', on top).
    std::vector<long> Blockers(int pool, const std::string& primer, float threshold);
    // The members at those places of the design leave the pool; none of them may be in the
    // pool's worst dimer, which then stays the worst. Until the next join, candidates take the
    // first of those places, below the members after it as the multiplex set puts them.
    void Withdraw(int pool, const std::vector<long>& indices);
    // The primers last judged to fit join the pool; `indices` are their places in the design.
    void AddJudged(const std::vector<long>& indices);
    const Worst& WorstOf(int pool) const { return itsState.worst.at(std::size_t(pool - 1)); }
    const State& GetState() const { return itsState; }
    void Restore(State state);
    // Where the pools stand, to be gone back to while members have only joined since.
    struct Mark {
        std::vector<std::size_t> sizes;
        std::vector<Worst> worst;
    };
    Mark GetMark() const;
    void RollBackTo(const Mark& mark);
    // The members from that place of the design on leave the pools, as though they had never
    // joined, where marks no longer hold; false, and nothing changed, where one of them is in a
    // pool's worst dimer, as the worst among the others is not known.
    bool LeaveFrom(long index);

private:

    // The stems of the pool's members from `first` on leave its index, and they the pool.
    void Drop(std::size_t pool, std::vector<Member>::iterator first);
    // The pool's index made to file `members`, which the pool then holds.
    void Refile(std::size_t pool, std::vector<Member> members);
    std::uint32_t IdOf(const std::string& primer);
    // The places in the pool of the members the candidate must be judged against, to be found
    // no more stable than `limit`.
    std::vector<std::size_t> Rivals(std::size_t pool, std::uint32_t candidate, float limit);
    // The places in the pool of its members that joined as those, ascending.
    std::vector<std::size_t> PlacesOf(std::size_t pool, const std::vector<std::size_t>& joins) const;
    // The pool's stem index, filed again when it does not serve the limit or files far more
    // than it asks; none where the classic model's runs do not bound the figures.
    PTileStemIndex* StemsFor(std::size_t pool, float limit);
    // FreeEnergy of the primers of those ids, worked once for each order.
    float KeptFreeEnergy(std::uint32_t first, std::uint32_t second);
    // False only where the unified model's bound proves the primers form no dimer below `limit`.
    bool MayFormBelow(std::uint32_t first, std::uint32_t second, float limit);
    static std::uint64_t KeyOf(std::uint32_t first, std::uint32_t second) { return std::uint64_t(first) << 32 | second; }

    // A candidate's place in the last judged list is kept as -(place + 2) until it joins, as
    // -1 means no primer.
    static long CandidateMark(std::size_t place) { return -long(place) - 2; }

    AnalysisConditions itsConditions;
    // The alignment's bounds, under the unified model only.
    std::optional<AlignedStructureSearch> itsBounds;
    // The place candidates take among the members, while a member withdrawn is replaced.
    std::optional<long> itsReplacing;
    // What the last Fits judged, for AddJudged.
    int itsJudgedPool = 1;
    std::vector<std::uint32_t> itsJudged;
    Worst itsJudgedWorst;
    State itsState;
    std::size_t itsJoins = 0;
    // Filed by the members' joins; kept as members leave and come back, filed again only for
    // another stability.
    std::vector<std::optional<PTileStemIndex>> itsStems;
    // Each primer met so far, by its letters, and the letters by id.
    std::unordered_map<std::string, std::uint32_t> itsIds;
    std::vector<std::string> itsLetters;
    // By the first primer's id in the high half and the second's in the low.
    std::unordered_map<std::uint64_t, float> itsFreeEnergies;
};
