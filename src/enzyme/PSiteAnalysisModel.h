#pragma once
// What the site analysis document holds apart from its windows: the enzyme and motif lists,
// the sequence text under analysis, the results of the last search of each kind, the label
// lists of the sites maps and the search-complete flag.

#include "enzyme/PEnzymeList.h"
#include "enzyme/PEnzymeSites.h"
#include "enzyme/PSiteSearch.h"
#include "platform/collect/RWCString.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class PSiteSearchProgress;

class PSiteAnalysisModel {
public:
    // The text the user sees when a list cannot be read.
    static constexpr const char* missingTablesMessage =
        "Some of the required files have been missing or corrupted. Please reinstall the application.";

    // Reads ENZYME.TBL and MOTIF.TBL from `dataFolder` (which ends in '/'); nullptr, with the
    // cause in `error`, when either is missing or damaged.
    static std::unique_ptr<PSiteAnalysisModel> Open(const RWCString& dataFolder, RWCString& error);
    PSiteAnalysisModel(const PSiteAnalysisModel&) = delete;
    PSiteAnalysisModel& operator=(const PSiteAnalysisModel&) = delete;

    // Writes both lists back; false, with the files that failed named in `error`, when one
    // could not be written (it is then left as it was).
    bool SaveTables(RWCString& error) const;

    PEnzymeList& GetEnzymes() { return *enzymes_; }
    PEnzymeList& GetMotifs() { return *motifs_; }
    PEnzymeList& GetList(PEnzymeList::Kind kind) { return kind == PEnzymeList::enzymes ? *enzymes_ : *motifs_; }

    // A copy: the sequence may change or go while the model is still asked about it.
    void SetSequence(std::string_view text) { sequence_ = text; }
    const char* GetSequenceText() const { return sequence_.c_str(); }
    std::int32_t GetSequenceLength() const { return static_cast<std::int32_t>(sequence_.size()); }

    // Searches `text` for the selected items of the `kind` list (see PSiteSearch::Run). When
    // the search runs to its end, `hits` and `absent` receive its result; after a cancel they
    // keep what they held and the search-complete flag is cleared.
    PSiteSearch::Outcome FindSites(std::string_view text, std::vector<PEnzymeSites>& hits,
                                   std::vector<std::string>& absent, std::int32_t offset, PEnzymeList::Kind kind,
                                   std::int32_t maxSites, bool cutFromStart, PSiteSearchProgress* progress);

    // The last search of each kind: the hits, and the names of the items without a hit. They
    // are copies, valid whatever becomes of the lists.
    std::vector<PEnzymeSites>& GetHits(PEnzymeList::Kind kind);
    std::vector<std::string>& GetAbsent(PEnzymeList::Kind kind);

    std::uint16_t IsSearchComplete() const { return searchComplete_; }
    void SetSearchComplete(std::uint16_t complete) { searchComplete_ = complete; }

private:
    PSiteAnalysisModel(RWCString dataFolder, std::unique_ptr<PEnzymeList> enzymes,
                       std::unique_ptr<PEnzymeList> motifs);

    RWCString dataFolder_;
    std::string sequence_;
    std::vector<PEnzymeSites> enzymeHits_;
    std::vector<PEnzymeSites> motifHits_;
    std::vector<std::string> nonCutters_;
    std::vector<std::string> absentMotifs_;
    std::unique_ptr<PEnzymeList> enzymes_;
    std::unique_ptr<PEnzymeList> motifs_;
    std::uint16_t searchComplete_ = 1;
};
