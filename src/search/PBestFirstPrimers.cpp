/*
 * Yields the primers of one direction best rated first and analyses only those the order reaches.
 * Each candidate carries a ceiling on its rating, which Refine tightens a stage at a time, through
 * the judge and up to the full analysis, when it becomes the rating itself. Visit drives this from
 * a heap, while Step moves a single candidate on; both work on the same stages, so neither repeats
 * the other's work. Candidates are named by their index, so dropped ones keep their place until
 * ReleaseAnalysed empties the list.
 */
#include "search/PBestFirstPrimers.h"

#include "primer/AlignedStructureSearch.h"
#include "primer/PAnalysisDocument.h"
#include "primer/PAnalysisSettings.h"
#include "primer/PCPrimer.h"
#include "search/PCandidateList.h"
#include "search/PDimerCeiling.h"

#include <algorithm>
#include <limits>

namespace {

// Stages of a candidate: nothing known, its self dimer bounded, its hairpin counted, its self
// dimer counted too, admitted by the judge, analysed, or dropped by the judge.
constexpr int kDimerBounded = 1;
// Refine reaches the first three stages by adding one, so they must stay consecutive from 1.
constexpr int kHairpinCounted = 2;
constexpr int kDimerCounted = 3;
constexpr int kAdmitted = 4;
constexpr int kAnalysed = 5;
constexpr int kDropped = 6;
constexpr int64_t kBestRating = 100;

std::optional<float> EnergyOf(const std::optional<AlignedStructureSearch::Figure>& figure)
{
    return figure ? std::optional<float>(figure->freeEnergy) : std::nullopt;
}

}  // namespace

PBestFirstPrimers::PBestFirstPrimers(const PCandidateList& survivors, std::string_view text, bool isSense,
                                     const PAnalysisDocument* document, Admits admits)
    : itsText(text),
      itsIsSense(isSense),
      itsDocument(document),
      itsAdmits(std::move(admits)),
      itsConditions(PAnalysisSettings::Current().GetConditions())
{
    if (document) {
        itsWeights = document->GetRatingWeights();
        // With a negative weight a structure could raise the rating, and the running figure would
        // bound nothing.
        itsBounded = itsWeights.dimer >= 0 && itsWeights.hairpin >= 0 && itsWeights.falsePriming >= 0;
    }
    itsCandidates.resize(survivors.Size());
    for (std::size_t i = 0; i < survivors.Size(); ++i) {
        Candidate& candidate = itsCandidates[i];
        candidate.start = survivors.starts[i];
        candidate.length = survivors.lengths[i];
        candidate.running = kBestRating;
        // Without a bound the ceiling stays at the maximum until the analysis, so each such
        // candidate in a heap is analysed or dropped before the first is visited.
        candidate.ceiling = itsBounded || !document ? kBestRating : std::numeric_limits<int64_t>::max();
    }
}

PBestFirstPrimers::~PBestFirstPrimers() = default;

// The best first; among equal ratings, the one that survived first.
bool PBestFirstPrimers::RanksBelow(std::size_t one, std::size_t other) const
{
    const int64_t mine = itsCandidates[one].ceiling;
    const int64_t theirs = itsCandidates[other].ceiling;
    return mine < theirs || (mine == theirs && one > other);
}

// A candidate on top of the others' ceilings is next once it is analysed: none below can pass it.
void PBestFirstPrimers::Visit(const Takes& takes, const std::function<bool(PCPrimer&)>& visit)
{
    const auto below = [this](std::size_t one, std::size_t other) { return RanksBelow(one, other); };
    std::vector<std::size_t> heap;
    for (std::size_t i = 0; i < itsCandidates.size(); ++i)
        if (itsCandidates[i].stage != kDropped && takes(itsCandidates[i].start, itsCandidates[i].length))
            heap.push_back(i);
    std::make_heap(heap.begin(), heap.end(), below);
    while (!heap.empty()) {
        std::pop_heap(heap.begin(), heap.end(), below);
        Candidate& top = itsCandidates[heap.back()];
        if (top.stage == kAnalysed) {
            heap.pop_back();
            // False ends the walk. The stages reached are kept, so a later Visit or Step goes on
            // from there.
            if (!visit(*top.primer))
                return;
            continue;
        }
        Refine(top);
        if (top.stage == kDropped) {
            heap.pop_back();
            continue;
        }
        std::push_heap(heap.begin(), heap.end(), below);
    }
}

// The penalties are those the analysis takes, of the figures it reads again from the alignment's
// memo. The dimer's ceiling comes first, whose penalty is at most the dimer's, as the penalty grows
// with the stability; it stands for the dimer's until the hairpin, cheaper to align, is counted.
void PBestFirstPrimers::Refine(Candidate& candidate)
{
    const bool staged = itsBounded && itsConditions.model == ThermodynamicModel::unified;
    if (candidate.stage == kAdmitted) {
        Complete(candidate);
        return;
    }
    if (!staged || candidate.stage == kDimerCounted) {
        Judge(candidate);
        return;
    }
    const std::string_view letters = LettersOf(candidate);
    if (candidate.stage == 0) {
        candidate.dimerAtLeast =
            candidate.running - Penalized(candidate.running, PDimerCeiling::Of(letters, letters, itsConditions), itsWeights.dimer);
    } else {
        AlignedStructureSearch search(itsConditions);
        if (candidate.stage == kDimerBounded) {
            candidate.running = Penalized(candidate.running, EnergyOf(search.Hairpin(letters)), itsWeights.hairpin);
        } else {
            candidate.running = Penalized(candidate.running,
                                          EnergyOf(search.Dimer(letters, letters, AlignedStructureSearch::Mode::any)),
                                          itsWeights.dimer);
            // The dimer itself is now in the running rating; keeping its bound would count it
            // twice.
            candidate.dimerAtLeast = 0;
        }
    }
    // Say the dimer's bound costs 12, the hairpin 5 and the dimer 15: from 100 the ceiling goes to
    // 88, then 95 - 12 = 83, then 95 - 15 = 80.
    candidate.ceiling = std::max<int64_t>(candidate.running - candidate.dimerAtLeast, 0);
    ++candidate.stage;
}

// Judged last: a candidate the order never reaches needs no judgement, and the structures of one it
// reaches were aligned for its bounds already.
void PBestFirstPrimers::Judge(Candidate& candidate)
{
    // Judging leaves the ceiling alone. Without a judge every candidate is admitted.
    candidate.stage = !itsAdmits || itsAdmits(candidate.start, candidate.length) ? kAdmitted : kDropped;
}

void PBestFirstPrimers::Complete(Candidate& candidate)
{
    // The primer may be there already, made by Unanalysed; it is the same object that is analysed
    // now.
    Make(candidate);
    if (itsDocument)
        candidate.primer->Analyze(*itsDocument, 0);
    candidate.stage = kAnalysed;
    candidate.ceiling = candidate.primer->GetRating();
}

void PBestFirstPrimers::Make(Candidate& candidate)
{
    if (!candidate.primer)
        candidate.primer = std::make_unique<PCPrimer>(candidate.start, candidate.length, itsText,
                                                      static_cast<int16_t>(itsIsSense ? 1 : 0), int16_t{0}, int16_t{0});
}

std::string_view PBestFirstPrimers::LettersOf(const Candidate& candidate)
{
    const std::string_view window = itsText.substr(std::size_t(candidate.start), std::size_t(candidate.length));
    if (itsIsSense)
        return window;
    // The anti-sense letters are the window reversed and not complemented, "GACT" giving "TCAG".
    // The view returned points into itsLetters and lasts only until the next anti-sense call.
    itsLetters.assign(window.rbegin(), window.rend());
    return itsLetters;
}

int64_t PBestFirstPrimers::Penalized(int64_t rating, std::optional<float> energy, float weight) const
{
    // StructurePenalty gives the rating left over, not the points lost, so Refine subtracts to get
    // the loss; without a figure the rating stands.
    return energy ? PCPrimer::StructurePenalty(*energy, weight, int(rating)) : rating;
}

std::vector<std::size_t> PBestFirstPrimers::Taken(const Takes& takes) const
{
    std::vector<std::size_t> taken;
    for (std::size_t i = 0; i < itsCandidates.size(); ++i)
        if (itsCandidates[i].stage != kDropped && takes(itsCandidates[i].start, itsCandidates[i].length))
            taken.push_back(i);
    return taken;
}

void PBestFirstPrimers::Step(std::size_t index)
{
    Candidate& candidate = itsCandidates[index];
    // Finished candidates are left alone, so a caller may step without checking first.
    if (candidate.stage != kAnalysed && candidate.stage != kDropped)
        Refine(candidate);
}

bool PBestFirstPrimers::IsDropped(std::size_t index) const
{
    return itsCandidates[index].stage == kDropped;
}

bool PBestFirstPrimers::IsAdmitted(std::size_t index) const
{
    // Not a comparison with kAdmitted or more, as kDropped is the highest stage.
    return itsCandidates[index].stage == kAdmitted || itsCandidates[index].stage == kAnalysed;
}

bool PBestFirstPrimers::IsAnalysed(std::size_t index) const
{
    return itsCandidates[index].stage == kAnalysed;
}

const PCPrimer& PBestFirstPrimers::Unanalysed(std::size_t index)
{
    // Makes the primer when first asked for, so that its letters can be read before any analysis.
    Make(itsCandidates[index]);
    return *itsCandidates[index].primer;
}

std::vector<PCPrimer*> PBestFirstPrimers::ReleaseAnalysed()
{
    std::vector<PCPrimer*> analysed;
    // Ownership goes to the caller. The rest, with primers lent out by Unanalysed, are destroyed
    // by clear, after which no index is valid.
    for (Candidate& candidate : itsCandidates)
        if (candidate.stage == kAnalysed)
            analysed.push_back(candidate.primer.release());
    itsCandidates.clear();
    return analysed;
}
