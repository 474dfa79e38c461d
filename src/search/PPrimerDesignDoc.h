#pragma once

#include "primer/PAnalysisDocument.h"
#include "primer/PAnalysisSettings.h"
#include "primer/POligoTmProfile.h"
#include "search/PDesignSource.h"
#include "search/PSearchResults.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class PCPrimer;
class PDependentWindow;
class PDesignDocHost;
class PMessageSink;
class PPair;
class PPreferences;
class PPrimerTemplate;
class PSearchEngine;

// The document behind primer design on the current sequence or on an alignment's consensus:
// the working texts, the search ranges, the results of the last search, the current pair,
// the texts searched for false priming and the record of the windows that show its primers.
// At most one exists; itsCurrent names it. A batch worker's documents are not the program's:
// each lives on a thread with its own analysis settings, which alone name it.
class PPrimerDesignDoc : public PAnalysisDocument {
public:
    static PPrimerDesignDoc* itsCurrent;
    enum class Standing { kCurrent, kThreadOwn };
    // Appended false-priming sequences stay under this many letters with the working text.
    static constexpr std::size_t kAppendLimit = 50000;
    static constexpr int kBatchPrimers = 6;

    enum WindowSlot {
        kDesignWindow,
        kSearchCriteriaWindow,
        kSearchResultsWindow,
        kEditPrimerWindow,
        kMultiplexWindow,
        kPrintPrimerDialog,
        kPrintMultiplexDialog,
        kSenseHairpinWindow,
        kAntisenseHairpinWindow,
        kSenseDimerWindow,
        kAntisenseDimerWindow,
        kSenseFalsePrimingWindow,
        kAntisenseFalsePrimingWindow,
        kCrossDimerWindow,
        kHybridizationTimeDialog,
        kGraphWindow,
        kSenseStabilityWindow,
        kAntisenseStabilityWindow,
        kInSilicoPcrWindow,
        kTileWindow,
        kWindowSlots
    };

    PPrimerDesignDoc(PDesignSource source, const PPreferences& preferences, PDesignDocHost& host,
                     PMessageSink& messages, Standing standing = Standing::kCurrent);
    ~PPrimerDesignDoc() override;
    PPrimerDesignDoc(const PPrimerDesignDoc&) = delete;
    PPrimerDesignDoc& operator=(const PPrimerDesignDoc&) = delete;

    // What the primer analysis reads.
    const PPrimerTemplate& GetPrimerTemplate() const override;
    RatingWeights GetRatingWeights() const override;
    int GetSortCriterion() const override { return itsSortCriterion; }
    int GetCurrentFirstBaseNumber() const override { return itsFirstBaseNumber; }

    // Working texts.
    bool IsSingleSequence() const { return itsSingleSequence; }
    // The name of the sequence or alignment the design was opened on.
    const std::string& GetSourceName() const { return itsSourceName; }
    const std::string& GetWorkingSequence() const { return itsWorkingSequence; }
    int32_t GetWorkingLength() const { return itsWorkingLength; }
    const std::string& GetWorkingAntisense() const { return itsWorkingAntisense; }
    // A translated view pairs the working sequence with the sequence store's current text.
    void SetWorkingAntisense(std::string antisense);
    // Consensus case (View > Minority / Majority Consensus): the working texts become the chosen
    // consensus and its anti-sense; the working length stays.
    void UseConsensus(bool majority);
    // The batch search works on each file's text in turn, a single sequence numbered from 1.
    void LoadWorkingSequence(std::string sequence);
    // Copies of the minority consensus, the majority anti-sense and the majority consensus.
    std::string GetWorkSequence() const { return itsMinorityConsensus; }
    std::string GetWorkSequence2() const { return itsMajorityAntisense; }
    std::string GetWorkSequence3() const { return itsMajorityConsensus; }
    // The anti-sense of the minority consensus as the sequence store holds it.
    const std::string& GetMinorityAntisense() const { return itsMinorityAntisense; }
    // The aligned sequences of a consensus design; none for one sequence.
    const std::vector<PDesignSource::AlignedRow>& GetAlignedRows() const { return itsAlignedRows; }
    int16_t GetWorkMode() const { return 0; }
    // The mean Tm of the working sequence's windows of that length (the stringency presets).
    float CalcReferenceTm(int32_t windowLength) const;
    // The conditions of the melting temperature and stability profiles: the preferences'
    // concentrations and the analysis temperature for free energy.
    POligoTmProfile::Conditions GetProfileConditions() const;
    const PPreferences& GetPreferences() const { return itsPreferences; }

    // Search ranges (0-based, kept inside the working text) and product size.
    void SetSenseRange(int32_t first, int32_t last);
    void SetAntisenseRange(int32_t first, int32_t last);
    void SetProductRange(int32_t smallest, int32_t largest);
    int32_t GetSenseFirst() const { return itsSenseFirst; }
    int32_t GetSenseLast() const { return itsSenseLast; }
    int32_t GetAntisenseFirst() const { return itsAntisenseFirst; }
    int32_t GetAntisenseLast() const { return itsAntisenseLast; }
    int32_t GetProductMin() const { return itsProductMin; }
    int32_t GetProductMax() const { return itsProductMax; }

    // False priming.
    const std::string& GetFalsePrimingSense() const { return itsFalsePrimingSense; }
    const std::string& GetFalsePrimingAntisense() const { return itsFalsePrimingAntisense; }
    void ResetFalsePrimingTexts();
    // A sequence the sequence store read while the false-priming files are read in.
    void AppendSequence(std::string_view text, std::string_view antisense);
    void SelectFalsePrimingFiles();
    bool IsAppendMode() const { return itsAppendMode; }
    // A sequence opened by the user replaces the current one rather than joining these texts.
    void EndAppendMode() { itsAppendMode = false; }
    const std::vector<std::string>& GetFileList() const { return itsFileList; }
    void CreateFileList(std::vector<std::string> files) { itsFileList = std::move(files); }

    // Results of the last search.
    const PSearchResults& GetResults() const { return itsResults; }
    PSearchResults& GetResults() { return itsResults; }
    // The search's accept: the lists replace the document's, the multiplex window closes and
    // the results are shown.
    void AcceptSearchResults(PSearchResults results);
    void ShowSearchResults();
    // Whether the lists were found under other analysis conditions or rating weights than those
    // in force now: their figures are of those.
    bool AreResultsOfEarlierConditions() const;
    // The conditions the lists were found under: what their rows, printouts and exports show
    // and name, whatever the preferences say now.
    const AnalysisConditions& GetResultsConditions() const { return itsResultsConditions.conditions; }
    const POligoTmProfile::Conditions& GetResultsProfileConditions() const { return itsResultsProfile; }
    void SetSortCriterion(int32_t criterion) { itsSortCriterion = criterion; }
    // While one lives, sorted inserts into result lists order by rating, as a search builds its
    // lists, whatever order the Search Results window shows; that order's criterion comes back
    // when it goes.
    class RatingOrder {
    public:
        explicit RatingOrder(PPrimerDesignDoc& document);
        ~RatingOrder();
        RatingOrder(const RatingOrder&) = delete;
        RatingOrder& operator=(const RatingOrder&) = delete;

    private:
        PPrimerDesignDoc& document;
        int32_t shown;
        PAnalysisSettings::SortingByCriterion sorting;
    };
    // 'S' sense list, 'A' anti-sense list, 'P' pair list; any other letter does nothing.
    void SortResults(char kind);

    // The current pair: the first primer length of bases at the positions (single sequence) or
    // of the first gap-free window of the majority consensus. False when no pair could be made.
    bool MakeCurrentPair(int32_t sensePosition, int32_t antisensePosition);
    PPair* GetCurrentPair() const { return itsCurrentPair.get(); }
    // Whoever changes the current pair's primers in place says so, and the windows that show
    // them follow.
    void CurrentPairChanged();
    // Whether the design window works on the anti-sense primer (it does when it opens).
    bool IsAntisenseCurrent() const { return itsAntisenseCurrent; }
    void SetAntisenseCurrent(bool antisense) { itsAntisenseCurrent = antisense; }
    // The amino acids of the working sequence spaced under their codons, for the design window;
    // empty when it shows none.
    const std::string& GetTranslationText() const { return itsTranslationText; }
    void SetTranslationText(std::string text) { itsTranslationText = std::move(text); }

    // Windows that show the document's primers.
    PDependentWindow* GetWindow(WindowSlot slot) const { return itsWindows[slot]; }
    void SetWindow(WindowSlot slot, PDependentWindow* window);
    bool IsWindowOpen(const PDependentWindow* window) const;
    void BringToFront(PDependentWindow* window);
    void CloseSenseReports();
    void CloseAntisenseReports();
    void CloseCrossDimerWindow() { CloseRecorded(kCrossDimerWindow); }
    void CloseStabilityWindow1() { CloseRecorded(kSenseStabilityWindow); }
    void CloseStabilityWindow2() { CloseRecorded(kAntisenseStabilityWindow); }
    void CloseGraphWindow() { CloseRecorded(kGraphWindow); }
    void CloseFalsePrimingWindows();
    void ClearMultiplexWindow() { itsWindows[kMultiplexWindow] = nullptr; }
    PDesignDocHost& GetHost() const { return itsHost; }
    PMessageSink& GetMessages() const { return itsMessages; }

    // A running search registers, so that closing the document stops it.
    void AttachSearch(PSearchEngine* search);
    void DetachSearch(PSearchEngine* search);

    // Batch search: the batch commands of CommandIds.
    bool DoMenuCommand(int command);
    std::string& BatchFolder() { return itsBatchFolder; }
    std::string& BatchReportFile() { return itsBatchReportFile; }
    std::vector<std::string>& SkippedFiles() { return itsSkippedFiles; }
    std::array<std::unique_ptr<PCPrimer>, kBatchPrimers>& BatchPrimers() { return itsBatchPrimers; }

private:
    // What the figures of primers and pairs depend on beside their letters.
    struct FigureConditions {
        AnalysisConditions conditions;
        RatingWeights weights;
        float crossDimerWeight = 0;

        bool operator==(const FigureConditions&) const = default;
    };

    FigureConditions ConditionsInForce() const;
    void SetUpRanges();
    void CloseRecorded(WindowSlot slot);
    bool MakeConsensusPair(int32_t length);
    void MakePair(std::string_view senseText, int32_t sensePosition, std::string_view antisenseText,
                  int32_t antisensePosition, int32_t length);
    void DropCurrentPair();
    int32_t ClampToText(int32_t position) const;
    void ReadFalsePrimingFiles();

    const PPreferences& itsPreferences;
    PDesignDocHost& itsHost;
    PMessageSink& itsMessages;
    bool itsSingleSequence;
    std::string itsSourceName;
    int32_t itsFirstBaseNumber;
    std::string itsWorkingSequence;
    int32_t itsWorkingLength;
    std::string itsWorkingAntisense;
    std::string itsMinorityConsensus;
    std::string itsMajorityConsensus;
    std::string itsMajorityAntisense;
    std::string itsMinorityAntisense;
    std::vector<PDesignSource::AlignedRow> itsAlignedRows;
    mutable std::unique_ptr<PPrimerTemplate> itsTemplate;

    int32_t itsSenseFirst = 0;
    int32_t itsSenseLast = 0;
    int32_t itsAntisenseFirst = 0;
    int32_t itsAntisenseLast = 0;
    int32_t itsProductMin = 0;
    int32_t itsProductMax = 0;
    int32_t itsSortCriterion = 1;

    std::string itsFalsePrimingSense;
    std::string itsFalsePrimingAntisense;
    bool itsAppendMode = false;
    bool itsAppendAllowed = true;
    std::vector<std::string> itsFileList;

    PSearchResults itsResults;
    FigureConditions itsResultsConditions;
    POligoTmProfile::Conditions itsResultsProfile;
    std::unique_ptr<PCPrimer> itsCurrentSense;
    std::unique_ptr<PCPrimer> itsCurrentAntisense;
    std::unique_ptr<PPair> itsCurrentPair;
    bool itsAntisenseCurrent = true;
    std::string itsTranslationText;
    std::array<PDependentWindow*, kWindowSlots> itsWindows{};
    std::vector<PSearchEngine*> itsSearches;

    std::string itsBatchFolder;
    std::string itsBatchReportFile;
    std::vector<std::string> itsSkippedFiles;
    std::array<std::unique_ptr<PCPrimer>, kBatchPrimers> itsBatchPrimers;
};
