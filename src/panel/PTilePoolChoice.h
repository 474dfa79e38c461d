#pragma once

#include "panel/PTilePoolSites.h"
#include "primer/AlignedStructureSearch.h"
#include "primer/AnalysisConditions.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The pair each amplicon of a pool takes among its options, so that the pool's primers form no
// cross dimer more stable than the threshold and make no stray product on the reference, the
// most stable dimer and then the sum of the stable ones as low as the search gets them. The
// search is a greedy improvement: the worst conflict of the pool (else its worst dimer) names
// the amplicons to choose again, and the option that most lowers the pool's loss is taken,
// until no option does. Dimers are the thermodynamic alignment's under the conditions given;
// a degenerate primer is figured by its commonest bases. The result is the same for the same
// input, as every choice is taken in order.
class PTilePoolChoice {
public:
    struct Option {
        PTilePoolSites::Pair pair;
        // The letters the alignment reads, 5' to 3'.
        std::string plainLeft;
        std::string plainRight;
        // Their ids among the primers met, given by Resolve.
        std::uint32_t leftId = 0;
        std::uint32_t rightId = 0;
    };
    struct Member {
        int pool = 1;
        // The first is the one laid out.
        std::vector<Option> options;
        std::size_t chosen = 0;
        const Option& Chosen() const { return options[chosen]; }
    };
    struct Worst {
        // Indices into the members; absent while the pool holds no dimer to speak of.
        std::optional<std::size_t> member;
        std::optional<std::size_t> partner;
        // 5' to 3'.
        std::string first;
        std::string second;
        float freeEnergy = 0;
    };

    // A member whose conflicts no option clears: by dimers, or else by stray products.
    struct Stuck {
        std::size_t member = 0;
        bool byProducts = false;
    };

    PTilePoolChoice(float threshold, const AnalysisConditions& conditions, PTilePoolSites& sites);

    // Whether a member may take an option, its neighbours standing as chosen.
    using Allowed = std::function<bool(std::size_t member, std::size_t option)>;

    // Chooses among the options of every member that `allowed` lets it take; returns the members
    // whose conflicts no option clears, ascending.
    std::vector<Stuck> Resolve(std::vector<Member>& members, int pools, const Allowed& allowed);
    // kcal/mol of the most stable cross dimer the two primers form, either on top; 0 for none
    // (or none the alignment's bound lets be below a few kcal/mol).
    float FreeEnergy(const std::string& first, const std::string& second);
    Worst WorstOf(const std::vector<Member>& members, int pool);

private:
    struct Loss {
        int conflicts = 0;
        float worst = 0;
        double sum = 0;
        bool operator<(const Loss& other) const;
    };
    // A pool's members, the dimers among their chosen primers that count (by the members'
    // indices, the lower first; a member's own two primers too) and which members make a stray
    // product with the pool.
    struct PoolState {
        struct Dimer {
            std::size_t first = 0;
            std::size_t second = 0;
            float freeEnergy = 0;
        };
        std::vector<std::size_t> members;
        std::vector<Dimer> dimers;
        std::map<std::size_t, bool> products;
    };

    // The dimers of one member's chosen primers with another's, and of its own two.
    float Between(const Option& a, const Option& b);
    float Within(const Option& option);
    // Whether the tried pair, standing in for the laid one, makes a stray product with the pool.
    bool MakesProduct(int pool, const PTilePoolSites::Pair& laid, const PTilePoolSites::Pair& tried);
    Loss LossOf(const PoolState& state) const;
    PoolState StateOf(const std::vector<Member>& members, int pool);
    // The dimers and the products of the pool involving member `changed` were it to take `option`.
    std::vector<PoolState::Dimer> DimersOf(const std::vector<Member>& members, const PoolState& state,
                                           std::size_t changed, std::size_t option);
    std::map<std::size_t, bool> ProductsOf(const std::vector<Member>& members, const PoolState& state,
                                           std::size_t changed, std::size_t option);
    // The pool's loss were member `changed` to take `option`.
    Loss TriedLoss(const std::vector<Member>& members, const PoolState& state, std::size_t changed, std::size_t option);
    void Take(std::vector<Member>& members, PoolState& state, std::size_t changed, std::size_t option);
    // The members of the pool to choose again next: those of its worst conflict, else of its
    // worst dimer, leaving out those settled; empty where none is left to try.
    std::vector<std::size_t> ToChooseAgain(const std::vector<Member>& members, const PoolState& state,
                                           const std::vector<bool>& settled);
    // Whether choosing one of them again lowers the pool's loss; the best choice is then taken.
    bool Improve(std::vector<Member>& members, PoolState& state, const std::vector<std::size_t>& chosenAgain,
                 const Allowed& allowed);
    void ResolvePool(std::vector<Member>& members, int pool, const Allowed& allowed, std::vector<Stuck>& stuck);

    std::uint32_t IdOf(const std::string& primer);
    // FreeEnergy of the primers of those ids, worked once.
    float FreeEnergy(std::uint32_t first, std::uint32_t second);

    float itsThreshold;
    AlignedStructureSearch itsAlignment;
    PTilePoolSites& itsSites;
    std::unordered_map<std::string, std::uint32_t> itsIds;
    std::vector<std::string> itsLetters;
    // By the lower id in the high half and the higher in the low.
    std::unordered_map<std::uint64_t, float> itsFigures;
};
