/*
 * Finds the best pairs of one sense primer while analysing only the partners it must. Read first
 * has EnoughPass check that itsMost partners are admitted and pass the 3' test, then works through
 * a heap of pairs by rating ceiling, where Refine takes the top one on until its pair is made. A
 * made pair is given out only once Kept tells that its partner is among the first itsMost;
 * StepBefore settles the candidates that leave this open. Progress made in the shared anti-sense
 * list stays there for its other readers.
 */
#include "search/PBestFirstPartners.h"

#include "primer/PAnalysisSettings.h"
#include "primer/PCPrimer.h"
#include "primer/PPair.h"
#include "search/PBestFirstPrimers.h"
#include "search/PDimerCeiling.h"

#include <algorithm>
#include <limits>

namespace {

// Stages of a pair: bounded by the partner's ceiling, by both primers' ratings, by the ceiling of
// its cross dimer too, made.
constexpr std::int8_t kPartnerRated = 1;
constexpr std::int8_t kPartnerCrossDimerBounded = 2;
constexpr std::int8_t kPairMade = 3;
constexpr int64_t kPartnerUnbounded = std::numeric_limits<int>::max();

}  // namespace

PBestFirstPartners::PBestFirstPartners(PCPrimer& sense, PBestFirstPrimers& antisense,
                                       std::vector<std::size_t> candidates, EndsPair endsPair,
                                       PBestFirstPairs::Make make, std::size_t most)
    : itsSense(sense),
      itsAntisense(antisense),
      itsEndsPair(std::move(endsPair)),
      itsMake(std::move(make)),
      itsMost(most),
      itsConditions(PAnalysisSettings::Current().GetConditions()),
      itsSenseLetters(sense.GetSequence().str())
{
    // Sized once: the heaps hold pointers to these prospects, so the vector must not grow later.
    itsProspects.resize(candidates.size());
    for (std::size_t i = 0; i < candidates.size(); ++i)
        itsProspects[i].place = candidates[i];
}

PBestFirstPartners::~PBestFirstPartners() = default;

// The candidates best rated first, as the order of partners would reach them.
bool PBestFirstPartners::EnoughPass()
{
    std::vector<std::size_t> heap;
    for (const Prospect& prospect : itsProspects)
        heap.push_back(prospect.place);
    const auto below = [this](std::size_t one, std::size_t other) { return itsAntisense.RanksBelow(one, other); };
    std::make_heap(heap.begin(), heap.end(), below);
    // Indexed by place: candidates 3 and 7 give eight slots, of which only those two are set and
    // read.
    std::vector<Prospect*> byPlace(heap.empty() ? 0 : *std::max_element(heap.begin(), heap.end()) + 1);
    for (Prospect& prospect : itsProspects)
        byPlace[prospect.place] = &prospect;
    std::size_t passing = 0;
    while (!heap.empty() && passing < itsMost) {
        std::pop_heap(heap.begin(), heap.end(), below);
        const std::size_t place = heap.back();
        if (itsAntisense.IsDropped(place)) {
            heap.pop_back();
        } else if (itsAntisense.IsAdmitted(place)) {
            // Admission is enough: only the number that pass matters here, so the partner need not
            // be analysed.
            heap.pop_back();
            passing += Passes(*byPlace[place]) ? 1 : 0;
        } else {
            itsAntisense.Step(place);
            std::push_heap(heap.begin(), heap.end(), below);
        }
    }
    return passing >= itsMost;
}

bool PBestFirstPartners::Passes(Prospect& prospect)
{
    // Passing means that the 3' ends do not pair. The answer is kept, and no value means not
    // tested yet.
    if (!prospect.passes)
        prospect.passes =
            !itsEndsPair(itsSenseLetters, itsAntisense.Unanalysed(prospect.place).GetSequence().str());
    return *prospect.passes;
}

// The best first; among equal ceilings one not made yet, as it may still come first; among made
// pairs of equal ratings, the one whose partner comes first, as the pairs were made in that order.
bool PBestFirstPartners::RanksBelow(const Prospect& one, const Prospect& other) const
{
    if (one.ceiling != other.ceiling)
        return one.ceiling < other.ceiling;
    const bool oneMade = one.stage == kPairMade;
    if (oneMade != (other.stage == kPairMade))
        return oneMade;
    // A made pair's partner has been analysed, so two made pairs are compared by their partners'
    // true ratings.
    return oneMade ? itsAntisense.RanksBelow(one.place, other.place) : one.place > other.place;
}

// The pair's rating grows with its partner's: the partner's ceiling stands for it. The cross
// dimer counts against the pair only where its weight is not negative.
int64_t PBestFirstPartners::PartnerCeiling(const Prospect& prospect)
{
    const float weight = PAnalysisSettings::Current().GetCrossDimerWeight();
    if (weight < 0)
        return kPartnerUnbounded;
    // The partner may not be analysed yet, so its Tm has to be known from its construction.
    const PCPrimer& partner = itsAntisense.Unanalysed(prospect.place);
    return PPair::PairRating(itsSense.GetRating(), int(itsAntisense.Ceiling(prospect.place)), itsSense.GetTm(),
                             partner.GetTm(), std::nullopt, weight);
}

bool PBestFirstPartners::Refine(Prospect& prospect)
{
    const std::size_t place = prospect.place;
    if (prospect.stage == 0) {
        // Another pair's partner may have been judged meanwhile.
        if (itsAntisense.IsDropped(place) || (itsAntisense.IsAdmitted(place) && !Passes(prospect)))
            return false;
        if (itsAntisense.IsAnalysed(place)) {
            prospect.ceiling =
                PPair::RatingCeiling(itsSense, itsAntisense.Primer(place), std::nullopt).value_or(kPartnerUnbounded);
            prospect.stage = kPartnerRated;
            return true;
        }
        // The pair stays at stage 0 while its partner advances. Under the unified model with no
        // negative weight a fresh partner needs five such steps: dimer bounded, hairpin counted,
        // dimer counted, admitted, analysed.
        itsAntisense.Step(place);
        prospect.ceiling = PartnerCeiling(prospect);
        return !itsAntisense.IsDropped(place);
    }
    PCPrimer& antisense = itsAntisense.Primer(place);
    if (prospect.stage == kPartnerRated && itsConditions.model == ThermodynamicModel::unified) {
        const std::optional<float> crossDimer =
            PDimerCeiling::Of(itsSenseLetters, antisense.GetSequence().str(), itsConditions);
        prospect.ceiling = PPair::RatingCeiling(itsSense, antisense, crossDimer).value_or(kPartnerUnbounded);
        prospect.stage = kPartnerCrossDimerBounded;
        return true;
    }
    prospect.made.reset(itsMake(itsSense, antisense));
    prospect.ceiling = prospect.made->GetRating();
    prospect.stage = kPairMade;
    return true;
}

// Kept where fewer than the most partners may come before it, not where the most surely do.
std::optional<bool> PBestFirstPartners::Kept(const Prospect& prospect) const
{
    // The prospect's pair is made, so this is its partner's rating and no longer a bound.
    const int64_t rating = itsAntisense.Ceiling(prospect.place);
    std::size_t mayComeBefore = 0;
    std::size_t comeBefore = 0;
    for (const Prospect& other : itsProspects) {
        // Comparing with false matches only a failed test; an untested candidate still counts.
        if (&other == &prospect || itsAntisense.IsDropped(other.place) || other.passes == false)
            continue;
        const int64_t ceiling = itsAntisense.Ceiling(other.place);
        if (itsAntisense.IsAnalysed(other.place)) {
            const bool before = itsAntisense.RanksBelow(prospect.place, other.place);
            mayComeBefore += before ? 1 : 0;
            // Sure to come before only when analysed and passed; without the test it merely may.
            comeBefore += before && other.passes == true ? 1 : 0;
        } else if (ceiling > rating || (ceiling == rating && other.place < prospect.place)) {
            // An unanalysed candidate counts by its ceiling, with the tie broken by place as among
            // the primers themselves.
            ++mayComeBefore;
        }
    }
    // With itsMost 3: two that may come before keep the pair, three that surely do rule it out,
    // and three that may with only one sure leave it open.
    if (mayComeBefore < itsMost)
        return true;
    if (comeBefore >= itsMost)
        return false;
    return std::nullopt;
}

// A candidate that may come before the pair's partner, not known to: judged, tested or analysed.
bool PBestFirstPartners::StepBefore(const Prospect& prospect)
{
    // Goes by the same conditions as Kept, so that whenever Kept cannot tell there is a candidate
    // here to settle, and the loop in Read moves on.
    const int64_t rating = itsAntisense.Ceiling(prospect.place);
    for (Prospect& other : itsProspects) {
        if (&other == &prospect || itsAntisense.IsDropped(other.place) || other.passes == false)
            continue;
        const int64_t ceiling = itsAntisense.Ceiling(other.place);
        if (itsAntisense.IsAnalysed(other.place)) {
            if (!other.passes && itsAntisense.RanksBelow(prospect.place, other.place)) {
                Passes(other);
                return true;
            }
        } else if (ceiling > rating || (ceiling == rating && other.place < prospect.place)) {
            // The test goes first, as failing it rules the candidate out without an analysis.
            if (itsAntisense.IsAdmitted(other.place) && !other.passes)
                Passes(other);
            else
                itsAntisense.Step(other.place);
            return true;
        }
    }
    return false;
}

std::optional<std::vector<PPair*>> PBestFirstPartners::Read(std::size_t count,
                                                            const std::function<bool(const PPair&)>& takes)
{
    // With itsMost 0 EnoughPass would hold at once, though no pair could be kept.
    if (itsMost == 0 || !EnoughPass())
        return std::nullopt;
    std::vector<Prospect*> heap;
    for (Prospect& prospect : itsProspects) {
        if (itsAntisense.IsDropped(prospect.place) || prospect.passes == false)
            continue;
        // Set here and not in the constructor, as EnoughPass may have brought some partners'
        // ceilings down meanwhile.
        prospect.ceiling = PartnerCeiling(prospect);
        heap.push_back(&prospect);
    }
    const auto below = [this](const Prospect* one, const Prospect* other) { return RanksBelow(*one, *other); };
    std::make_heap(heap.begin(), heap.end(), below);
    std::vector<std::unique_ptr<PPair>> read;
    std::size_t taken = 0;
    while (!heap.empty() && taken < count) {
        std::pop_heap(heap.begin(), heap.end(), below);
        // The popped prospect sits at the back, outside the heap order, so its ceiling may change
        // before it is pushed again.
        Prospect& top = *heap.back();
        if (top.stage == kPairMade) {
            heap.pop_back();
            std::optional<bool> kept = Kept(top);
            while (!kept && StepBefore(top))
                kept = Kept(top);
            if (!kept)
                return std::nullopt;
            if (*kept) {
                read.push_back(std::move(top.made));
                taken += takes(*read.back()) ? 1 : 0;
            }
            continue;
        }
        if (!Refine(top)) {
            heap.pop_back();
            continue;
        }
        std::push_heap(heap.begin(), heap.end(), below);
    }
    // Released only now: until here the pairs are owned, so leaving early with no answer frees
    // them.
    std::vector<PPair*> pairs;
    for (std::unique_ptr<PPair>& pair : read)
        pairs.push_back(pair.release());
    return pairs;
}
