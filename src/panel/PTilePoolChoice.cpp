/*
 * Picks an option for each member of a pool by local search, first to clear dimers below the
 * threshold and stray products, then to weaken the worst dimer. Resolve enters the chosen pairs in
 * the sites, and ResolvePool improves one pool at a time on a state of its dimers and products:
 * ToChooseAgain names members, TriedLoss weighs their options, and Take commits the best. The
 * sites have to match the chosen options between these steps, so a trial puts back what it
 * changes. Dimer energies are cached and serve later calls too.
 */
#include "panel/PTilePoolChoice.h"

#include <algorithm>
#include <tuple>

namespace {

// kcal/mol: a dimer the alignment's bound proves less stable than this counts as none, so that
// only the pairs that matter are aligned.
constexpr float kNotice = -6.0f;
// Rounds of a pool free of conflicts that lower its worst dimer.
constexpr std::size_t kWorstRounds = 24;

}  // namespace

// Stored energies are zero or negative and are negated to rank: with equal conflicts, a worst
// dimer of -7 counts as 7 and beats one of -9, which counts as 9.
bool PTilePoolChoice::Loss::operator<(const Loss& other) const
{
    // Fewer conflicts first, then the least stable worst dimer, then the least stable sum.
    return std::tuple(conflicts, -worst, -sum) < std::tuple(other.conflicts, -other.worst, -other.sum);
}

PTilePoolChoice::PTilePoolChoice(float threshold, const AnalysisConditions& conditions, PTilePoolSites& sites)
    : itsThreshold(threshold), itsAlignment(conditions), itsSites(sites)
{
}

std::uint32_t PTilePoolChoice::IdOf(const std::string& primer)
{
    // The id is the primer's index in itsLetters, so the size is read before the letters are
    // added. A repeated primer keeps its id and shares its cached energies.
    const auto [known, added] = itsIds.try_emplace(primer, std::uint32_t(itsLetters.size()));
    if (added)
        itsLetters.push_back(primer);
    return known->second;
}

float PTilePoolChoice::FreeEnergy(const std::string& first, const std::string& second)
{
    return FreeEnergy(IdOf(first), IdOf(second));
}

float PTilePoolChoice::FreeEnergy(std::uint32_t first, std::uint32_t second)
{
    // The smaller id takes the upper half, so ids 5 and 2 share a key with 2 and 5 and the pair is
    // aligned once.
    const std::uint64_t key = std::uint64_t(std::min(first, second)) << 32 | std::max(first, second);
    // The 0 entered here stays as the result when the bound rules the pair out or no figure is
    // found, so neither case is worked out again.
    const auto [known, added] = itsFigures.try_emplace(key, 0.0f);
    if (!added)
        return known->second;
    const std::string& one = itsLetters[std::min(first, second)];
    const std::string& other = itsLetters[std::max(first, second)];
    using Mode = AlignedStructureSearch::Mode;
    if (!itsAlignment.DimerMayBeBelow(one, other, Mode::any, kNotice))
        return 0;
    if (const std::optional<AlignedStructureSearch::Figure> figure = itsAlignment.Dimer(one, other, Mode::any))
        known->second = std::min(0.0f, figure->freeEnergy);
    return known->second;
}

float PTilePoolChoice::Between(const Option& a, const Option& b)
{
    // Only the strongest of the four cross pairs counts, so two members add at most one dimer to
    // the pool's loss.
    return std::min({FreeEnergy(a.leftId, b.leftId), FreeEnergy(a.leftId, b.rightId),
                     FreeEnergy(a.rightId, b.leftId), FreeEnergy(a.rightId, b.rightId)});
}

float PTilePoolChoice::Within(const Option& option)
{
    return FreeEnergy(option.leftId, option.rightId);
}

bool PTilePoolChoice::MakesProduct(int pool, const PTilePoolSites::Pair& laid, const PTilePoolSites::Pair& tried)
{
    // The laid pair is taken out first, so that the tried one is not held against the pair it
    // would replace. With both the same, this asks whether a placed pair makes a product with the
    // rest of the pool. The laid pair must be in the sites on entry and is back on return.
    itsSites.Remove(pool, laid);
    const bool fits = itsSites.Fits(pool, tried);
    itsSites.Add(pool, laid);
    return !fits;
}

PTilePoolChoice::Loss PTilePoolChoice::LossOf(const PoolState& state) const
{
    Loss loss;
    for (const PoolState::Dimer& dimer : state.dimers) {
        // A dimer exactly at the threshold is no conflict: with a threshold of -8, dimers of -9,
        // -8 and -7 give one conflict, a worst of -9 and a sum of -24.
        loss.conflicts += dimer.freeEnergy < itsThreshold ? 1 : 0;
        loss.worst = std::min(loss.worst, dimer.freeEnergy);
        loss.sum += dimer.freeEnergy;
    }
    for (const auto& [member, makes] : state.products)
        loss.conflicts += makes ? 1 : 0;
    return loss;
}

std::vector<PTilePoolChoice::PoolState::Dimer> PTilePoolChoice::DimersOf(const std::vector<Member>& members,
                                                                         const PoolState& state, std::size_t changed,
                                                                         std::size_t option)
{
    std::vector<PoolState::Dimer> dimers;
    const Option& chosen = members[changed].options[option];
    // Against itself, the changed member is measured by the tried option's own two primers, not
    // against the option it would leave.
    for (const std::size_t other : state.members) {
        const float energy = other == changed ? Within(chosen) : Between(chosen, members[other].Chosen());
        if (energy < 0)
            dimers.push_back({std::min(other, changed), std::max(other, changed), energy});
    }
    return dimers;
}

std::map<std::size_t, bool> PTilePoolChoice::ProductsOf(const std::vector<Member>& members, const PoolState& state,
                                                        std::size_t changed, std::size_t option)
{
    std::map<std::size_t, bool> products;
    const int pool = members[changed].pool;
    const PTilePoolSites::Pair& laid = members[changed].Chosen().pair;
    const PTilePoolSites::Pair& tried = members[changed].options[option].pair;
    // A product that comes with the tried pair is counted on the changed member. The others are
    // asked again only if they made one before, with the tried pair standing in the sites for the
    // laid one.
    products[changed] = MakesProduct(pool, laid, tried);
    // The others that made a product may have made it with the one changed.
    itsSites.Remove(pool, laid);
    itsSites.Add(pool, tried);
    for (const auto& [member, makes] : state.products) {
        if (member != changed && makes)
            products[member] = MakesProduct(pool, members[member].Chosen().pair, members[member].Chosen().pair);
    }
    itsSites.Remove(pool, tried);
    itsSites.Add(pool, laid);
    return products;
}

PTilePoolChoice::Loss PTilePoolChoice::TriedLoss(const std::vector<Member>& members, const PoolState& state,
                                                 std::size_t changed, std::size_t option)
{
    Loss loss;
    const auto count = [&](const PoolState::Dimer& dimer) {
        loss.conflicts += dimer.freeEnergy < itsThreshold ? 1 : 0;
        loss.worst = std::min(loss.worst, dimer.freeEnergy);
        loss.sum += dimer.freeEnergy;
    };
    // Dimers that do not touch the changed member carry over, so a trial measures one member
    // against the pool and not every pair again.
    for (const PoolState::Dimer& dimer : state.dimers) {
        if (dimer.first != changed && dimer.second != changed)
            count(dimer);
    }
    // Dimers alone decide, unless the pool makes products or the option might.
    for (const PoolState::Dimer& dimer : DimersOf(members, state, changed, option))
        count(dimer);
    for (const auto& [member, makes] : ProductsOf(members, state, changed, option))
        loss.conflicts += makes ? 1 : 0;
    return loss;
}

void PTilePoolChoice::Take(std::vector<Member>& members, PoolState& state, std::size_t changed, std::size_t option)
{
    // Both are worked out while the old option is still chosen, because ProductsOf takes that
    // option's pair out of the sites and puts it back.
    std::vector<PoolState::Dimer> dimers = DimersOf(members, state, changed, option);
    std::map<std::size_t, bool> products = ProductsOf(members, state, changed, option);
    std::erase_if(state.dimers, [&](const PoolState::Dimer& dimer) {
        return dimer.first == changed || dimer.second == changed;
    });
    state.dimers.insert(state.dimers.end(), dimers.begin(), dimers.end());
    for (const auto& [member, makes] : products)
        state.products[member] = makes;
    Member& member = members[changed];
    // The old pair has to leave before the choice changes; afterwards Chosen would name a pair
    // that is not in the sites yet.
    itsSites.Remove(member.pool, member.Chosen().pair);
    member.chosen = option;
    itsSites.Add(member.pool, member.Chosen().pair);
}

PTilePoolChoice::PoolState PTilePoolChoice::StateOf(const std::vector<Member>& members, int pool)
{
    PoolState state;
    for (std::size_t member = 0; member < members.size(); ++member) {
        if (members[member].pool == pool)
            state.members.push_back(member);
    }
    // The inner loop starts at the member itself to find the dimer between its own two primers.
    // The product test needs the pool's chosen pairs in the sites already, which Resolve sees to.
    for (std::size_t i = 0; i < state.members.size(); ++i) {
        const Member& member = members[state.members[i]];
        for (std::size_t j = i; j < state.members.size(); ++j) {
            const float energy = i == j ? Within(member.Chosen()) : Between(member.Chosen(), members[state.members[j]].Chosen());
            if (energy < 0)
                state.dimers.push_back({state.members[i], state.members[j], energy});
        }
        const PTilePoolSites::Pair& pair = member.Chosen().pair;
        if (MakesProduct(pool, pair, pair))
            state.products[state.members[i]] = true;
    }
    return state;
}

std::vector<std::size_t> PTilePoolChoice::ToChooseAgain(const std::vector<Member>& members, const PoolState& state,
                                                        const std::vector<bool>& settled)
{
    const PoolState::Dimer* worst = nullptr;
    for (const PoolState::Dimer& dimer : state.dimers) {
        // A dimer is passed over only once both its members are settled, since either could still
        // move it.
        if ((!settled[dimer.first] || !settled[dimer.second]) && (!worst || dimer.freeEnergy < worst->freeEnergy))
            worst = &dimer;
    }
    for (const auto& [member, makes] : state.products) {
        // Open dimers below the threshold come first, then products, then the worst of the
        // remaining dimers.
        if (makes && !settled[member] && (!worst || worst->freeEnergy >= itsThreshold)) {
            // The product's other side: the members whose sites face its primers.
            std::vector<std::size_t> named{member};
            const Member& making = members[member];
            for (const std::string& primer : {making.Chosen().pair.left, making.Chosen().pair.right}) {
                for (const PTilePoolSites::Owner& owner : itsSites.ProductMakers(making.pool, primer)) {
                    for (const std::size_t other : state.members) {
                        const PTilePoolSites::Pair& pair = members[other].Chosen().pair;
                        if (other != member && pair.start == owner.start && pair.end == owner.end)
                            named.push_back(other);
                    }
                }
            }
            return named;
        }
    }
    if (!worst)
        return {};
    std::vector<std::size_t> named{worst->first};
    if (worst->second != worst->first)
        named.push_back(worst->second);
    return named;
}

bool PTilePoolChoice::Improve(std::vector<Member>& members, PoolState& state, const std::vector<std::size_t>& chosenAgain,
                              const Allowed& allowed)
{
    // The search starts from the present loss, so an option that merely equals it is not taken.
    // One call makes one move at most, the best over the named members.
    Loss best = LossOf(state);
    std::optional<std::pair<std::size_t, std::size_t>> taken;
    for (const std::size_t member : chosenAgain) {
        for (std::size_t option = 0; option < members[member].options.size(); ++option) {
            if (option == members[member].chosen || !allowed(member, option))
                continue;
            if (const Loss loss = TriedLoss(members, state, member, option); loss < best) {
                best = loss;
                taken = std::pair(member, option);
            }
        }
    }
    if (taken)
        Take(members, state, taken->first, taken->second);
    return taken.has_value();
}

void PTilePoolChoice::ResolvePool(std::vector<Member>& members, int pool, const Allowed& allowed,
                                  std::vector<Stuck>& stuck)
{
    PoolState state = StateOf(members, pool);
    std::vector<bool> settled(members.size(), false);
    // Conflicts first, each chosen again a few times at most; then a bounded number of rounds
    // lowers the worst dimer.
    std::size_t worstRounds = 0;
    // The bound is worked out anew each round: 3 conflicts allow 4 * 4 + 24 = 40 rounds counted
    // from the start, and none allow 28. Rounds without a conflict are also counted by themselves
    // and end after 24.
    for (std::size_t round = 0; round < 4 * (std::size_t(LossOf(state).conflicts) + 1) + kWorstRounds; ++round) {
        const std::vector<std::size_t> named = ToChooseAgain(members, state, settled);
        if (named.empty() || (LossOf(state).conflicts == 0 && worstRounds++ == kWorstRounds))
            break;
        if (!Improve(members, state, named, allowed)) {
            // No option of these members helps, so they are settled for the rest of this pool and
            // the next round turns to another dimer or product.
            for (const std::size_t member : named)
                settled[member] = true;
        }
    }
    for (const PoolState::Dimer& dimer : state.dimers) {
        if (dimer.freeEnergy < itsThreshold) {
            stuck.push_back({dimer.first, false});
            stuck.push_back({dimer.second, false});
        }
    }
    for (const auto& [member, makes] : state.products) {
        if (makes)
            stuck.push_back({member, true});
    }
}

std::vector<PTilePoolChoice::Stuck> PTilePoolChoice::Resolve(std::vector<Member>& members, int pools,
                                                             const Allowed& allowed)
{
    // Ids are needed before Between and Within read them, and the pairs have to be in the sites
    // before the first pool's state is built.
    for (Member& member : members) {
        for (Option& option : member.options) {
            option.leftId = IdOf(option.plainLeft);
            option.rightId = IdOf(option.plainRight);
        }
        itsSites.Add(member.pool, member.Chosen().pair);
    }
    std::vector<Stuck> stuck;
    // Pools are taken in turn, and a test in allowed that looks at members of other pools sees the
    // choices already made there.
    for (int pool = 1; pool <= pools; ++pool)
        ResolvePool(members, pool, allowed, stuck);
    // The final pairs are taken out again, so that a further call with new members does not meet
    // the old ones.
    for (const Member& member : members)
        itsSites.Remove(member.pool, member.Chosen().pair);
    // A member stuck by dimers is named once so, before any naming by products.
    std::stable_sort(stuck.begin(), stuck.end(), [](const Stuck& a, const Stuck& b) {
        // False sorts before true: of (4, true) and (4, false) the second comes first and is the
        // one that stays.
        return std::tuple(a.member, a.byProducts) < std::tuple(b.member, b.byProducts);
    });
    stuck.erase(std::unique(stuck.begin(), stuck.end(),
                            [](const Stuck& a, const Stuck& b) { return a.member == b.member; }),
                stuck.end());
    return stuck;
}

PTilePoolChoice::Worst PTilePoolChoice::WorstOf(const std::vector<Member>& members, int pool)
{
    Worst worst;
    // The primer pairs are compared one by one, because the caller needs to know which two primers
    // form the dimer and not just its energy. On a tie the first pair met stays.
    const auto consider = [&](std::size_t a, std::size_t b, const std::string& first, const std::string& second) {
        const float energy = FreeEnergy(first, second);
        if (energy < worst.freeEnergy)
            worst = Worst{a, b, first, second, energy};
    };
    for (std::size_t a = 0; a < members.size(); ++a) {
        if (members[a].pool != pool)
            continue;
        const Option& one = members[a].Chosen();
        consider(a, a, one.plainLeft, one.plainRight);
        for (std::size_t b = a + 1; b < members.size(); ++b) {
            if (members[b].pool != pool)
                continue;
            const Option& other = members[b].Chosen();
            consider(a, b, one.plainLeft, other.plainLeft);
            consider(a, b, one.plainLeft, other.plainRight);
            consider(a, b, one.plainRight, other.plainLeft);
            consider(a, b, one.plainRight, other.plainRight);
        }
    }
    return worst;
}
