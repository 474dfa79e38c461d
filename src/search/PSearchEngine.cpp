#include "search/PSearchEngine.h"

#include "store/PPreferences.h"
#include "primer/PCPrimer.h"
#include "primer/PPair.h"
#include "primer/PThreePrimeComplementarity.h"
#include "background/PLoadedBackground.h"
#include "search/PBestFirstPartners.h"
#include "search/PBestFirstPrimers.h"
#include "search/PCandidateFilters.h"
#include "search/PStructureLimitFilter.h"
#include "search/POffTargetCheck.h"
#include "search/PPrimerDesignDoc.h"
#include "search/PResultList.h"
#include "search/PSearchCriteria.h"
#include "search/PSearchProgress.h"
#include "search/PSearchSteps.h"

#include <algorithm>
#include <optional>

namespace {

using Light = PSearchProgress::Light;
using C = PSearchCriteria;

constexpr int kRowTotal = 0;
// Rows 1 to 9 are the steps' own (PSearchSteps).
constexpr int kFirstStepRow = 1;
constexpr int kRowOptimal = 10;
constexpr int32_t kLevels = 5;

bool SearchesSense(int32_t type)
{
    return type != C::kAntisense && type != C::kCompatibleWithSense;
}

bool SearchesAntisense(int32_t type)
{
    return type != C::kSense && type != C::kCompatibleWithAntisense;
}

bool FormsPairs(int32_t type)
{
    return type == C::kCompatibleWithSense || type == C::kCompatibleWithAntisense || type == C::kPairs;
}

}  // namespace

PSearchEngine::PSearchEngine(PPrimerDesignDoc& document, std::unique_ptr<PSearchCriteria> criteria,
                             PSearchProgress& progress)
    : itsDocument(&document), itsCriteria(std::move(criteria)), itsProgress(progress)
{
}

PSearchEngine::~PSearchEngine() = default;

void PSearchEngine::OnDocumentClosed()
{
    itsDocument = nullptr;
    itsAborted = true;
}

bool PSearchEngine::IsAborted()
{
    if (!itsAborted && itsProgress.PollAbort()) {
        itsAborted = true;
    }
    return itsAborted || !itsDocument;
}

bool PSearchEngine::Run()
{
    itsSucceeded = RunSearch();
    if (itsAborted) {
        itsProgress.SetStatus("Search aborted.");
    }
    return itsSucceeded;
}

bool PSearchEngine::RunSearch()
{
    itsSucceeded = false;
    // Lengths outside 10 .. 70 bases or unknown choices never come from the criteria windows
    // or the file; such criteria find nothing.
    if (!itsDocument || !itsCriteria || !itsCriteria->HasValidFields()) {
        return false;
    }
    itsDocument->AttachSearch(this);
    TakeTexts();
    itsSucceeded = PrepareOffTargets() && RunPasses();
    if (itsDocument) {
        itsDocument->DetachSearch(this);
    }
    return itsSucceeded;
}

bool PSearchEngine::RunPasses()
{
    const bool automatic = itsCriteria->searchMode == C::kAutomatic;
    if (automatic) {
        itsCriteria->stringency = 0;
    }
    TakeLevels(automatic);
    while (true) {
        if (automatic) {
            itsCriteria->ApplyStringencyAt(itsCriteria->stringency, itsReferenceTm);
        }
        itsLevel = automatic ? static_cast<std::size_t>(itsCriteria->stringency) : 0;
        if (!SearchPass() || IsAborted()) {
            return false;
        }
        itsProgress.SetLevelLight(itsCriteria->stringency, Light::kDone);
        if (ResultCount() >= (automatic ? kRequiredAutomatic : kRequiredManual)) {
            itsProgress.SetStatus("Search Complete.");
            return true;
        }
        if (!automatic) {
            itsProgress.SetStatus("No primers found. Lower search stringency.");
            return false;
        }
        if (++itsCriteria->stringency == kLevels) {
            itsProgress.SetStatus("Unable to locate sufficient primers. Try manual search.");
            return false;
        }
    }
}

void PSearchEngine::TakeLevels(bool automatic)
{
    itsLevels.clear();
    if (!automatic) {
        itsLevels.push_back(PSearchThresholds::FromCriteria(*itsCriteria));
        return;
    }
    for (int32_t level = 0; level < kLevels; ++level) {
        PSearchCriteria preset = *itsCriteria;
        preset.ApplyStringencyAt(level, itsReferenceTm);
        itsLevels.push_back(PSearchThresholds::FromCriteria(preset));
    }
}

void PSearchEngine::TakeTexts()
{
    const PPrimerDesignDoc& doc = *itsDocument;
    itsTexts = PSearchTexts();
    itsTexts.consensus = !doc.IsSingleSequence();
    if (itsTexts.consensus) {
        itsTexts.sense = doc.GetWorkSequence3();
        itsTexts.complement = doc.GetWorkSequence2();
        itsTexts.minority = doc.GetWorkSequence();
        itsTexts.falsePrimingSense = itsTexts.sense;
        itsTexts.falsePrimingAntisense = itsTexts.complement;
    } else {
        itsTexts.sense = doc.GetWorkingSequence();
        itsTexts.complement = doc.GetWorkingAntisense();
        itsTexts.falsePrimingSense = doc.GetFalsePrimingSense();
        itsTexts.falsePrimingAntisense = doc.GetFalsePrimingAntisense();
    }
    std::size_t limit = std::min(itsTexts.sense.size(), itsTexts.complement.size());
    if (itsTexts.consensus) {
        limit = std::min(limit, itsTexts.minority.size());
    }
    itsTextLimit = static_cast<int32_t>(limit);
    itsSenseFirst = doc.GetSenseFirst();
    itsSenseLast = doc.GetSenseLast();
    itsAntisenseFirst = doc.GetAntisenseFirst();
    itsAntisenseLast = doc.GetAntisenseLast();
    itsProductMin = doc.GetProductMin();
    itsProductMax = doc.GetProductMax();
    const PPreferences& preferences = doc.GetPreferences();
    itsMaxPairs = preferences.maxPairsSearched;
    itsReferenceTm = doc.CalcReferenceTm(itsCriteria->primerLength);
    if (const PPair* pair = doc.GetCurrentPair()) {
        itsCurrentSense = pair->GetSense() ? std::make_unique<PCPrimer>(*pair->GetSense()) : nullptr;
        itsCurrentAntisense = pair->GetAntisense() ? std::make_unique<PCPrimer>(*pair->GetAntisense()) : nullptr;
    }
    AnalysisConditions conditions = PAnalysisSettings::Current().GetConditions();
    conditions.nucleicAcidMolar = float(preferences.nucleicAcidConcentration * 1e-12);
    conditions.monovalentIonMolar = preferences.totalNaEquivalent * 0.001f;
    itsConditions = conditions;
    for (PWindowLevels& judged : itsJudged) {
        judged.Clear();
    }
    itsFilters = std::make_unique<PCandidateFilters>(itsTexts, conditions,
                                                     [this] { return IsAborted(); });
    itsStructureFilter = std::make_unique<PStructureLimitFilter>(itsTexts, conditions);
}

bool PSearchEngine::PrepareOffTargets()
{
    itsOffTargets.reset();
    if (!FormsPairs(itsCriteria->searchType) || !itsCriteria->offTarget.IsOn()) {
        return true;
    }
    itsOffTargets = std::make_unique<POffTargetCheck>(itsCriteria->offTarget,
                                                      itsBackgrounds ? *itsBackgrounds : PLoadedBackground::Shared());
    if (itsOffTargets->Prepare(itsProgress) == POffTargetCheck::Readiness::kCancelled) {
        itsAborted = true;
        return false;
    }
    return true;
}

bool PSearchEngine::SearchPass()
{
    itsResults.Clear();
    itsPairsMade = 0;
    for (std::unique_ptr<PBestFirstPrimers>& waiting : itsBestFirst) {
        waiting.reset();
    }
    itsLimits = PSearchThresholds::FromCriteria(*itsCriteria);
    itsProgress.SetLevelLight(itsCriteria->stringency, Light::kRunning);
    itsProgress.ClearFigures();
    itsProgress.SetPairLight(Light::kIdle);
    const int32_t type = itsCriteria->searchType;
    for (const bool isSense : {true, false}) {
        if ((isSense ? SearchesSense(type) : SearchesAntisense(type)) && (!SearchStrand(isSense) || IsAborted())) {
            return false;
        }
    }
    if (type == C::kCompatibleWithSense) {
        itsResults.sense = CopyCurrentPrimer(true);
    } else if (type == C::kCompatibleWithAntisense) {
        itsResults.antisense = CopyCurrentPrimer(false);
    }
    if (FormsPairs(type)) {
        itsProgress.SetPairLight(Light::kRunning);
        FormPairs(itsProductMin, itsProductMax);
        itsProgress.SetPairLight(Light::kDone);
    }
    return !itsAborted && itsDocument;
}

int64_t PSearchEngine::CountCandidates(int32_t first, int32_t last, int32_t shortest, int32_t longest)
{
    const int64_t span = int64_t{last} - first + 1;
    int64_t total = 0;
    for (int64_t length = std::max(shortest, 1); length <= std::min<int64_t>(longest, span); ++length) {
        total += span - length + 1;
    }
    return total;
}

int64_t PSearchEngine::TotalPossible(int32_t first, int32_t last, int32_t shortest, int32_t longest) const
{
    int64_t total = CountCandidates(first, last, shortest, longest);
    if (!itsTexts.consensus) {
        return total;
    }
    for (int32_t s = first; s + shortest - 1 <= last; ++s) {
        for (int32_t length = shortest; length <= longest && s + length - 1 <= last; ++length) {
            total -= itsFilters->IsGapped(s, length) ? 1 : 0;
        }
    }
    return total;
}

bool PSearchEngine::SearchStrand(bool isSense)
{
    for (int row = kFirstStepRow; row <= kRowOptimal; ++row) {
        itsProgress.SetCriterionLight(row, Light::kIdle);
    }
    const auto [first, last] = StrandRange(isSense);
    itsCandidateTotal =
        TotalPossible(first, last, itsCriteria->ShortestLength(), itsCriteria->LongestLength());
    itsProgress.SetFigure(isSense, kRowTotal, itsCandidateTotal);
    itsProgress.Redraw();

    PCandidateList survivors;
    if (!RunSteps(isSense, first, last, survivors)) {
        return false;
    }
    itsProgress.SetCriterionLight(kRowOptimal, Light::kRunning);
    std::unique_ptr<RWSortedVector> list;
    if (RatesOnDemand())
        itsBestFirst[isSense ? 0 : 1] = std::make_unique<PBestFirstPrimers>(
            survivors, isSense ? itsTexts.sense : itsTexts.complement, isSense,
            PAnalysisSettings::Current().GetDesignDocument(), JudgeOnDemand(isSense));
    else
        list = BuildPrimerList(survivors, isSense);
    itsProgress.SetCriterionLight(kRowOptimal, Light::kDone);
    // The survivors of the steps left to the order are never counted.
    if (!RatesOnDemand())
        itsProgress.SetFigure(isSense, kRowOptimal, static_cast<int64_t>(survivors.Size()));
    (isSense ? itsResults.sense : itsResults.antisense) = std::move(list);
    return true;
}

void PSearchEngine::ShowStepFigure(bool isSense, int row, int64_t rejected)
{
    itsProgress.SetFigure(isSense, row, rejected);
    itsProgress.SetCriterionLight(row, Light::kDone);
}

std::pair<int32_t, int32_t> PSearchEngine::StrandRange(bool isSense) const
{
    return {std::max(isSense ? itsSenseFirst : itsAntisenseFirst, 0),
            std::min(isSense ? itsSenseLast : itsAntisenseLast, itsTextLimit - 1)};
}

bool PSearchEngine::RunSteps(bool isSense, int32_t first, int32_t last, PCandidateList& survivors)
{
    // The anti-sense strand searches next on the same windows: both are judged in one walk.
    PWindowLevels* alsoAntisense = isSense && SearchesAntisense(itsCriteria->searchType) &&
                                           StrandRange(false) == std::pair<int32_t, int32_t>{first, last}
                                       ? &itsJudged[1]
                                       : nullptr;
    const int32_t shortest = itsCriteria->ShortestLength();
    const int32_t longest = std::min(itsCriteria->LongestLength(), last - first + 1);
    PCandidateList in;
    PCandidateList out;
    for (const PSearchSteps::Step& step : PSearchSteps::All()) {
        if (IsAborted()) {
            return false;
        }
        if (!step.Runs(itsLimits) || (step.judgedOnDemand && RatesOnDemand())) {
            continue;
        }
        if (const PSearchSteps::Judged* lit = step.Lit(itsLimits)) {
            itsProgress.SetCriterionLight(lit->row, Light::kRunning);
        }
        PSearchSteps::Work work =
            StepWork(isSense, {first, last - shortest + 1, shortest, longest}, alsoAntisense, in, out);
        step.filter(work);
        for (int i = 0; i < step.judgedCount; ++i) {
            if (step.judged[i].IsOn(itsLimits)) {
                ShowStepFigure(isSense, step.judged[i].row, work.rejected[i]);
            }
        }
        std::swap(in, out);
        itsProgress.Redraw();
    }
    if (itsAborted || !itsDocument) {
        return false;
    }
    survivors = std::move(in);
    return true;
}

// Only a plain pair search whose caller reads nothing but its pairs.
bool PSearchEngine::RatesOnDemand() const
{
    return itsPairsOnly && itsCriteria->searchType == C::kPairs;
}

PSearchSteps::Work PSearchEngine::StepWork(bool isSense, const PWindowLevels::Range& range,
                                           PWindowLevels* alsoAntisense, const PCandidateList& in,
                                           PCandidateList& out)
{
    return {*itsFilters, itsLimits, isSense, range, itsLevels, itsLevel, itsJudged[isSense ? 0 : 1], alsoAntisense,
            in,          out,       {0, 0},  *itsStructureFilter};
}

// The pass's limits, read when the order reaches a candidate, are still those the cheap steps
// judged it by.
PBestFirstPrimers::Admits PSearchEngine::JudgeOnDemand(bool isSense)
{
    return [this, isSense](int32_t start, int32_t length) {
        PCandidateList candidate;
        candidate.Add(start, length);
        PCandidateList passed;
        for (const PSearchSteps::Step& step : PSearchSteps::All()) {
            if (!step.judgedOnDemand || !step.Runs(itsLimits))
                continue;
            if (step.judged[0].criterion == C::kDimerHairpin && itsConditions.model == ThermodynamicModel::unified) {
                if (FormsAlignedStructure(itsFilters->CandidateLetters(start, length, isSense)))
                    return false;
                continue;
            }
            PSearchSteps::Work work = StepWork(isSense, {}, nullptr, candidate, passed);
            step.filter(work);
            if (passed.Size() == 0)
                return false;
        }
        return true;
    };
}

// The dimer and hairpin step's judgement by the figures its bounds stand for: the order has
// aligned them already to rate the candidate, so they are recalled, where the bounds would be
// made anew.
bool PSearchEngine::FormsAlignedStructure(std::string_view letters) const
{
    AlignedStructureSearch search(itsConditions);
    return PCandidateFilters::FormsAlignedStructure(search, letters, itsLimits.structureEnergyLimit) ||
           (itsLimits.structureLimits.IsOn() && itsStructureFilter->Rejects(letters, itsLimits.structureLimits));
}

std::unique_ptr<RWSortedVector> PSearchEngine::BuildPrimerList(const PCandidateList& survivors, bool isSense) const
{
    const std::string& text = isSense ? itsTexts.sense : itsTexts.complement;
    std::vector<PCPrimer*> primers;
    primers.reserve(survivors.Size());
    for (std::size_t i = 0; i < survivors.Size(); ++i) {
        primers.push_back(new PCPrimer(survivors.starts[i], survivors.lengths[i], text,
                                       static_cast<int16_t>(isSense ? 1 : 0), int16_t{0}, int16_t{1}));
    }
    return SortedByRating(std::move(primers));
}

// The primers are sorted together into the list, as inserting them one by one would, by rating:
// the pairs are formed from the best of them.
std::unique_ptr<RWSortedVector> PSearchEngine::SortedByRating(std::vector<PCPrimer*> primers) const
{
    auto list = std::make_unique<PResultList>();
    const PPrimerDesignDoc::RatingOrder byRating(*itsDocument);
    list->InsertAll(std::vector<RWCollectable*>(primers.begin(), primers.end()));
    return list;
}

std::unique_ptr<RWSortedVector> PSearchEngine::CopyCurrentPrimer(bool sense) const
{
    auto list = std::make_unique<PResultList>();
    const std::unique_ptr<PCPrimer>& primer = sense ? itsCurrentSense : itsCurrentAntisense;
    if (primer) {
        list->insert(new PCPrimer(*primer));
    }
    return list;
}

// The polls between the sense primers let events run, so the pairs are put in order once all
// are made, by rating like the primer lists they come from.
void PSearchEngine::FormPairs(int32_t productMin, int32_t productMax)
{
    const bool readsSome = ReadsSomePairs();
    std::vector<PPair*> made =
        itsBestFirst[0] ? PairsBestFirst(productMin, productMax, readsSome) : PairLists(productMin, productMax);
    if (itsOffTargets) {
        CheckOffTargets(made);
    }
    if (!readsSome) {
        itsPairsMade = int64_t(made.size());
    }
    auto pairs = std::make_unique<PResultList>();
    std::optional<PPrimerDesignDoc::RatingOrder> byRating;
    if (itsDocument) {
        byRating.emplace(*itsDocument);
    }
    pairs->InsertAll(std::vector<RWCollectable*>(made.begin(), made.end()));
    itsResults.pairs = std::move(pairs);
}

std::vector<PPair*> PSearchEngine::PairLists(int32_t productMin, int32_t productMax)
{
    std::optional<AlignedStructureSearch> aligned;
    std::vector<PPair*> made;
    if (!itsResults.sense || !itsResults.antisense) {
        return made;
    }
    std::vector<PCPrimer*> antisenses;
    for (RWCollectable* antisenseItem : *itsResults.antisense) {
        auto* antisense = static_cast<PCPrimer*>(antisenseItem);
        if (MayPair(*antisense))
            antisenses.push_back(antisense);
    }
    for (RWCollectable* senseItem : *itsResults.sense) {
        auto* sense = static_cast<PCPrimer*>(senseItem);
        if (!MayPair(*sense))
            continue;
        for (PCPrimer* antisense : antisenses) {
            if (!ProductFits(*sense, *antisense, productMin, productMax) ||
                ThreePrimeEndsPair(sense->GetSequence().str(), antisense->GetSequence().str(), aligned)) {
                continue;
            }
            if (int64_t(made.size()) >= itsMaxPairs) {
                break;
            }
            made.push_back(MakePair(*sense, *antisense));
        }
        if (!PairsGoOn(made.size())) {
            break;
        }
    }
    return made;
}

// In the order made, unless the caller reads some alone: then in the order read.
std::vector<PPair*> PSearchEngine::PairsBestFirst(int32_t productMin, int32_t productMax, bool readsSome)
{
    if (readsSome)
        if (std::optional<std::vector<PPair*>> read = PartnersOfTheBest(productMin, productMax)) {
            ReleaseBestFirst();
            return *read;
        }
    std::vector<PBestFirstPairs::Prospect> prospects = PairProspects(productMin, productMax);
    itsPairsMade = int64_t(prospects.size());
    if (readsSome)
        return PBestFirstPairs(std::move(prospects), MakePair).Read(itsPairsRead, itsPairTaken);
    std::vector<PPair*> made;
    made.reserve(prospects.size());
    for (const auto& [sense, antisense] : prospects)
        made.push_back(MakePair(*sense, *antisense));
    return made;
}

// Without a background to check the pairs against, as the pairs it reads are those of the sorted
// list whole.
bool PSearchEngine::ReadsSomePairs() const
{
    return itsBestFirst[0] != nullptr && itsPairsRead > 0 && !itsOffTargets;
}

std::vector<PBestFirstPairs::Prospect> PSearchEngine::PairProspects(int32_t productMin, int32_t productMax)
{
    std::optional<AlignedStructureSearch> aligned;
    std::vector<PBestFirstPairs::Prospect> made;
    const auto every = [](int32_t, int32_t) { return true; };
    itsBestFirst[0]->Visit(every, [&](PCPrimer& sense) {
        if (!MayPair(sense))
            return true;
        itsBestFirst[1]->Visit(
            [&](int32_t start, int32_t length) {
                return ProductFits(sense.GetPosition(), start, length, productMin, productMax);
            },
            // The last pair stops the order at once: the next primer would be rated for nothing.
            [&](PCPrimer& antisense) {
                if (int64_t(made.size()) >= itsMaxPairs) {
                    return false;
                }
                if (!MayPair(antisense) ||
                    ThreePrimeEndsPair(sense.GetSequence().str(), antisense.GetSequence().str(), aligned)) {
                    return true;
                }
                made.push_back({&sense, &antisense});
                return int64_t(made.size()) < itsMaxPairs;
            });
        return PairsGoOn(made.size());
    });
    ReleaseBestFirst();
    return made;
}

void PSearchEngine::ReleaseBestFirst()
{
    for (const bool isSense : {true, false}) {
        std::unique_ptr<PBestFirstPrimers>& waiting = itsBestFirst[isSense ? 0 : 1];
        (isSense ? itsResults.sense : itsResults.antisense) = SortedByRating(waiting->ReleaseAnalysed());
        waiting.reset();
    }
}

// Where the best sense primer has the most pairs on its own, the pairs made are its alone: the
// pairing stops after it.
std::optional<std::vector<PPair*>> PSearchEngine::PartnersOfTheBest(int32_t productMin, int32_t productMax)
{
    if (itsVetoed || itsMaxPairs <= 0)
        return std::nullopt;
    PCPrimer* best = nullptr;
    itsBestFirst[0]->Visit([](int32_t, int32_t) { return true; },
                           [&best](PCPrimer& sense) {
                               best = &sense;
                               return false;
                           });
    if (!best)
        return std::nullopt;
    std::optional<AlignedStructureSearch> aligned;
    PBestFirstPartners partners(
        *best, *itsBestFirst[1],
        itsBestFirst[1]->Taken([best, productMin, productMax](int32_t start, int32_t length) {
            return ProductFits(best->GetPosition(), start, length, productMin, productMax);
        }),
        [this, &aligned](std::string_view sense, std::string_view antisense) {
            return ThreePrimeEndsPair(sense, antisense, aligned);
        },
        MakePair, std::size_t(itsMaxPairs));
    std::optional<std::vector<PPair*>> read = partners.Read(itsPairsRead, itsPairTaken);
    if (read) {
        itsPairsMade = itsMaxPairs;
        PairsGoOn(std::size_t(itsMaxPairs));
    }
    return read;
}

bool PSearchEngine::ProductFits(const PCPrimer& sense, const PCPrimer& antisense, int32_t productMin,
                                int32_t productMax)
{
    return ProductFits(sense.GetPosition(), antisense.GetPosition(), int64_t(antisense.GetSequence().length()),
                       productMin, productMax);
}

bool PSearchEngine::ProductFits(int64_t senseStart, int64_t antisenseStart, int64_t antisenseLength,
                                int32_t productMin, int32_t productMax)
{
    const int64_t product = antisenseStart + antisenseLength - senseStart;
    return product >= productMin && product <= productMax;
}

// The windows show the product figures and sort by them.
PPair* PSearchEngine::MakePair(PCPrimer& sense, PCPrimer& antisense)
{
    auto* pair = new PPair(&sense, &antisense);
    pair->CalcProductProperties();
    return pair;
}

bool PSearchEngine::PairsGoOn(std::size_t made)
{
    itsProgress.SetPairsFound(int64_t(made));
    itsProgress.Redraw();
    return int64_t(made) < itsMaxPairs && !IsAborted();
}

// Under the unified model by the alignment of the two primers, the tables made on first use.
bool PSearchEngine::ThreePrimeEndsPair(std::string_view sense, std::string_view antisense,
                                       std::optional<AlignedStructureSearch>& aligned) const
{
    if (itsConditions.model != ThermodynamicModel::unified)
        return PThreePrimeComplementarity::Test(sense, antisense, itsLimits.consecutiveBonds, itsLimits.bondLimit);
    if (!aligned)
        aligned.emplace(itsConditions);
    return PThreePrimeComplementarity::TestAligned(sense, antisense, *aligned, itsLimits.structureEnergyLimit);
}

// A pass with too few pairs fails whatever the background says: only a pass that may succeed
// checks its pairs.
void PSearchEngine::CheckOffTargets(std::vector<PPair*>& pairs)
{
    itsResults.offTargetNote = itsOffTargets->Note();
    const int64_t required = itsCriteria->searchMode == C::kAutomatic ? kRequiredAutomatic : kRequiredManual;
    if (!itsOffTargets->IsReady() || int64_t(pairs.size()) < required) {
        return;
    }
    if (itsTwoBestPairsOnly) {
        itsOffTargets->ApplyToBest(pairs, itsTexts.sense, static_cast<std::size_t>(required));
    } else {
        itsOffTargets->Apply(pairs, itsTexts.sense);
    }
    itsResults.offTargetsCounted = true;
}

int64_t PSearchEngine::ResultCount() const
{
    switch (itsCriteria->searchType) {
    case C::kSense: return PSearchResults::Count(itsResults.sense);
    case C::kAntisense: return PSearchResults::Count(itsResults.antisense);
    case C::kBoth:
    case C::kNoTypeChosen:
        return PSearchResults::Count(itsResults.sense) + PSearchResults::Count(itsResults.antisense);
    default: return itsPairsMade;
    }
}

bool PSearchEngine::AcceptResults()
{
    if (!itsSucceeded || !itsDocument) {
        return false;
    }
    if (itsCriteria)
        itsResults.stringency = itsCriteria->stringency;
    itsDocument->AcceptSearchResults(std::move(itsResults));
    return true;
}
