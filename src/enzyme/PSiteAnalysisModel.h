#pragma once
// What the site analysis document holds apart from its windows: the enzyme and motif lists,
// the sequence text under analysis, the results of the last search of each kind, the label
// lists of the sites maps and the search-complete flag.

#include "enzyme/PEnzymeList.h"
#include "platform/collect/RWCString.h"
#include "platform/collect/RWOrdered.h"

#include <cstdint>
#include <memory>

class PSiteAnalysisModel {
public:
    // The text the user sees when a list cannot be read.
    static constexpr const char* missingTablesMessage =
        "Some of the required files have been missing or corrupted. Please reinstall the application.";

    // Reads ENZYME.TBL and MOTIF.TBL from `dataFolder` (which ends in '/'); nullptr, with the
    // cause in `error`, when either is missing or damaged.
    static std::unique_ptr<PSiteAnalysisModel> Open(const RWCString& dataFolder, RWCString& error);
    ~PSiteAnalysisModel();
    PSiteAnalysisModel(const PSiteAnalysisModel&) = delete;
    PSiteAnalysisModel& operator=(const PSiteAnalysisModel&) = delete;

    // Writes both lists back; false, with the files that failed named in `error`, when one
    // could not be written (it is then left as it was).
    bool SaveTables(RWCString& error) const;

    PEnzymeList& GetEnzymes() { return *enzymes_; }
    PEnzymeList& GetMotifs() { return *motifs_; }
    PEnzymeList& GetList(PEnzymeList::Kind kind) { return kind == PEnzymeList::enzymes ? *enzymes_ : *motifs_; }

    // The text is the sequence's own; it must outlive its use here.
    void SetSequence(const char* text, std::int32_t length);
    const char* GetSequenceText() const { return sequenceText_; }
    std::int32_t GetSequenceLength() const { return sequenceLength_; }

    // The last search's hits (owned with their records) and the names without a hit (the
    // names are the lists' own).
    RWOrdered& GetEnzymeHits() { return enzymeHits_; }
    RWOrdered& GetMotifHits() { return motifHits_; }
    RWOrdered& GetNonCutters() { return nonCutters_; }
    RWOrdered& GetAbsentMotifs() { return absentMotifs_; }
    // Filled and emptied by the sites window, which owns the labels.
    RWOrdered& GetEnzymeLabels() { return enzymeLabels_; }
    RWOrdered& GetMotifLabels() { return motifLabels_; }

    std::uint16_t IsSearchComplete() const { return searchComplete_; }
    void SetSearchComplete(std::uint16_t complete) { searchComplete_ = complete; }

private:
    PSiteAnalysisModel(RWCString dataFolder, std::unique_ptr<PEnzymeList> enzymes,
                       std::unique_ptr<PEnzymeList> motifs);

    RWCString dataFolder_;
    RWOrdered enzymeLabels_;
    RWOrdered motifLabels_;
    const char* sequenceText_ = "";
    std::int32_t sequenceLength_ = 0;
    RWOrdered enzymeHits_;
    RWOrdered motifHits_;
    RWOrdered nonCutters_;
    RWOrdered absentMotifs_;
    std::unique_ptr<PEnzymeList> enzymes_;
    std::unique_ptr<PEnzymeList> motifs_;
    std::uint16_t searchComplete_ = 1;
};
