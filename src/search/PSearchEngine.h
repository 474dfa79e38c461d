#pragma once

#include "primer/AlignedStructureSearch.h"
#include "primer/AnalysisConditions.h"
#include "search/PBestFirstPairs.h"
#include "search/PBestFirstPrimers.h"
#include "search/PCandidateList.h"
#include "search/PSearchCriteria.h"
#include "search/PSearchResults.h"
#include "search/PSearchSteps.h"
#include "search/PSearchTexts.h"
#include "search/PSearchThresholds.h"
#include "search/PWindowLevels.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class PCandidateFilters;
class PCPrimer;
class PLoadedBackground;
class PPair;
class POffTargetCheck;
class PPrimerDesignDoc;

class PSearchProgress;
class PStructureLimitFilter;

// The automatic primer search: one pass per stringency level over the candidate windows of
// one or both strands, the survivors built into analysed primers and, for pair searches,
// combined into pairs. It shows its work through a PSearchProgress and stops at the next
// poll once an abort is asked for or the document goes away.
class PSearchEngine {
public:
    static constexpr int kRequiredAutomatic = 4;
    static constexpr int kRequiredManual = 1;

    PSearchEngine(PPrimerDesignDoc& document, std::unique_ptr<PSearchCriteria> criteria, PSearchProgress& progress);
    ~PSearchEngine();
    PSearchEngine(const PSearchEngine&) = delete;
    PSearchEngine& operator=(const PSearchEngine&) = delete;

    // The run command: runs the search and shows "Search aborted." after an abort.
    bool Run();
    // True when the last pass produced enough results.
    bool RunSearch();
    // False when the pass was aborted; replaces the result lists.
    bool SearchPass();
    // Polls the progress (which lets pending events run) while no abort is known.
    bool IsAborted();
    void RequestAbort() { itsAborted = true; }
    // The document is going: the search stops at its next poll and touches it no more.
    void OnDocumentClosed();

    bool IsSucceeded() const { return itsSucceeded; }
    // The user aborted the last run.
    bool WasAborted() const { return itsAborted; }
    // Null once the document has gone.
    PPrimerDesignDoc* GetDocument() const { return itsDocument; }
    const PSearchResults& GetResults() const { return itsResults; }
    // The accept command: after a successful run the results go to the document; false otherwise.
    bool AcceptResults();
    PSearchCriteria* GetCriteria() const { return itsCriteria.get(); }
    std::unique_ptr<PSearchCriteria> DetachCriteria() { return std::move(itsCriteria); }
    // The caller reads the pairs alone: a search for pairs rates only the primers it must to
    // find the same pairs, and its primer lists hold those primers alone, in their order. Its
    // costly steps judge only the candidates the pairing reaches, so their figures and the
    // count of survivors are not shown.
    void ReadPairsOnly() { itsPairsOnly = true; }
    // Besides, the caller reads the pairs only up to the count-th that takes answers true for: the
    // search finds the cross dimers of no pair after it, and its pair list ends there.
    void ReadPairsUpTo(std::size_t count, std::function<bool(const PPair&)> takes)
    {
        itsPairsRead = count;
        itsPairTaken = std::move(takes);
    }
    // No pair takes a primer vetoed answers true for, so that the pairs searched for go to others;
    // vetoed may be asked of a primer more than once.
    void VetoPrimers(std::function<bool(const PCPrimer&)> vetoed) { itsVetoed = std::move(vetoed); }
    // The caller reads no pair but the two best: the background is searched for as few pairs
    // as tell those and whether the pass found enough pairs.
    void ReadTwoBestPairsOnly() { itsTwoBestPairsOnly = true; }
    // Where the background the criteria name is read from; the program's shared one unless set.
    void UseBackgrounds(PLoadedBackground& backgrounds) { itsBackgrounds = &backgrounds; }
    // Total Possible of the strand searched last.
    int64_t GetCandidateTotal() const { return itsCandidateTotal; }

    // Candidates (start, length) of a range with lengths shortest..longest, ignoring gaps.
    static int64_t CountCandidates(int32_t first, int32_t last, int32_t shortest, int32_t longest);

private:
    bool RunPasses();
    // The thresholds of every pass the run may make: the five levels of an automatic search,
    // the criteria as they stand for a manual one.
    void TakeLevels(bool automatic);
    void TakeTexts();
    // False when the user cancelled the reading of the background.
    bool PrepareOffTargets();
    int64_t TotalPossible(int32_t first, int32_t last, int32_t shortest, int32_t longest) const;
    bool SearchStrand(bool isSense);
    // The strand's range within the texts.
    std::pair<int32_t, int32_t> StrandRange(bool isSense) const;
    bool RunSteps(bool isSense, int32_t first, int32_t last, PCandidateList& survivors);
    bool RatesOnDemand() const;
    PSearchSteps::Work StepWork(bool isSense, const PWindowLevels::Range& range, PWindowLevels* alsoAntisense,
                                const PCandidateList& in, PCandidateList& out);
    // Whether a candidate passes the steps left to the order of a search that rates on demand.
    PBestFirstPrimers::Admits JudgeOnDemand(bool isSense);
    // The candidate's letters 5' to 3'.
    // Whether the candidate's self dimer or hairpin, or its structure limits, reject it.
    bool FormsAlignedStructure(std::string_view letters) const;
    std::unique_ptr<RWSortedVector> BuildPrimerList(const PCandidateList& survivors, bool isSense) const;
    std::unique_ptr<RWSortedVector> SortedByRating(std::vector<PCPrimer*> primers) const;
    std::unique_ptr<RWSortedVector> CopyCurrentPrimer(bool sense) const;
    void FormPairs(int32_t productMin, int32_t productMax);
    std::vector<PPair*> PairLists(int32_t productMin, int32_t productMax);
    // The same pairs in the same order, the primers rated as the order reaches them; the pairs
    // made when they are read.
    std::vector<PBestFirstPairs::Prospect> PairProspects(int32_t productMin, int32_t productMax);
    std::vector<PPair*> PairsBestFirst(int32_t productMin, int32_t productMax, bool readsSome);
    // The pairs read where they are those of the best sense primer alone; none otherwise.
    std::optional<std::vector<PPair*>> PartnersOfTheBest(int32_t productMin, int32_t productMax);
    // The primers analysed to the result lists, in their order.
    void ReleaseBestFirst();
    // Whether the pairs are made only as far as the caller reads them.
    bool ReadsSomePairs() const;
    // Shows the count of pairs made; false when no more are to be made.
    bool PairsGoOn(std::size_t made);
    bool MayPair(const PCPrimer& primer) const { return !itsVetoed || !itsVetoed(primer); }
    static PPair* MakePair(PCPrimer& sense, PCPrimer& antisense);
    static bool ProductFits(const PCPrimer& sense, const PCPrimer& antisense, int32_t productMin, int32_t productMax);
    static bool ProductFits(int64_t senseStart, int64_t antisenseStart, int64_t antisenseLength, int32_t productMin,
                            int32_t productMax);
    void CheckOffTargets(std::vector<PPair*>& pairs);
    int64_t ResultCount() const;
    void ShowStepFigure(bool isSense, int row, int64_t rejected);
    // sense and antisense 5' to 3'.
    bool ThreePrimeEndsPair(std::string_view sense, std::string_view antisense,
                            std::optional<AlignedStructureSearch>& aligned) const;

    PPrimerDesignDoc* itsDocument;
    std::unique_ptr<PSearchCriteria> itsCriteria;
    PSearchProgress& itsProgress;
    // What the run reads of the document, taken when it starts.
    PSearchTexts itsTexts;
    int32_t itsTextLimit = 0;
    int32_t itsSenseFirst = 0, itsSenseLast = -1;
    int32_t itsAntisenseFirst = 0, itsAntisenseLast = -1;
    int32_t itsProductMin = 0, itsProductMax = 0;
    int32_t itsMaxPairs = 0;
    float itsReferenceTm = 0;
    // The conditions the filters judge structures under.
    AnalysisConditions itsConditions;
    std::unique_ptr<PCPrimer> itsCurrentSense;
    std::unique_ptr<PCPrimer> itsCurrentAntisense;

    PSearchThresholds itsLimits;
    std::vector<PSearchThresholds> itsLevels;
    // The pass's place in itsLevels.
    std::size_t itsLevel = 0;
    // The judged windows of the sense and the anti-sense strand.
    PWindowLevels itsJudged[2];
    std::unique_ptr<PCandidateFilters> itsFilters;
    std::unique_ptr<PStructureLimitFilter> itsStructureFilter;
    bool itsPairsOnly = false;
    // How many pairs the caller takes, and which; 0 for all.
    std::size_t itsPairsRead = 0;
    std::function<bool(const PPair&)> itsPairTaken;
    std::function<bool(const PCPrimer&)> itsVetoed;
    // The pairs the pass made, read or not.
    int64_t itsPairsMade = 0;
    bool itsTwoBestPairsOnly = false;
    // The survivors of each strand, sense first, while they wait to be rated on demand.
    std::unique_ptr<PBestFirstPrimers> itsBestFirst[2];
    PLoadedBackground* itsBackgrounds = nullptr;
    // Set while the run checks its pairs against a background.
    std::unique_ptr<POffTargetCheck> itsOffTargets;
    PSearchResults itsResults;
    int64_t itsCandidateTotal = 0;
    bool itsAborted = false;
    bool itsSucceeded = false;
};
