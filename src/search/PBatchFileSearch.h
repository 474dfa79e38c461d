#pragma once

#include "search/PSearchCriteria.h"
#include "store/POffTargetSettings.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class PCPrimer;
class PLoadedBackground;
class PPrimerDesignDoc;
class RWSortedVector;

// One file of the batch search on a design document: its letters become the working sequence,
// then come the search for the two best pairs and a probe search between the primers of each.
// What the file gives the report and the error list comes back, to be written in its turn.
class PBatchFileSearch {
public:
    struct Outcome {
        enum class Kind { kSummarised, kRefused, kSkipped, kCancelled };
        Kind kind = Kind::kSummarised;
        std::string fileName;
        // The line of error.txt of a refused file.
        std::string refusal;
        // The lines of error.txt of the probes a summarised file lacks.
        std::vector<std::string> missing;
        // The summary of a searched file, without the skipped files before it.
        std::string summary;
    };

    static constexpr int32_t kShortestSequence = 250;
    // The rules of a summary are this long.
    static constexpr std::size_t kRuleLength = 78;

    // backgrounds: where the pair search reads its background from; the program's shared one
    // when null.
    PBatchFileSearch(PPrimerDesignDoc& document, const POffTargetSettings& offTargets,
                     PLoadedBackground* backgrounds);
    ~PBatchFileSearch();
    PBatchFileSearch(const PBatchFileSearch&) = delete;
    PBatchFileSearch& operator=(const PBatchFileSearch&) = delete;

    Outcome Search(const std::filesystem::path& file);

    static PSearchCriteria MakePairCriteria();
    static PSearchCriteria MakeProbeCriteria();
    // The first primer of the list whose GC% lies nearest 50 (whole degrees of distance).
    static const PCPrimer* NearestToHalfGc(const RWSortedVector& primers);
    // The summary of the document's batch primers, under the name given (the current
    // sequence's when empty); a probe that was not found is named as such.
    static std::string Summary(PPrimerDesignDoc& document, const std::string& fileName);

private:
    // Every criterion on, searched automatically.
    static PSearchCriteria MakeAutomaticCriteria(int32_t searchFor, int32_t searchType, int32_t length,
                                                 int32_t tolerance);
    // False when the file was refused or skipped, or its reading cancelled.
    bool LoadFile(const std::filesystem::path& file, Outcome& outcome);
    bool SearchPairs(Outcome& outcome);
    // False only when the search was cancelled: a probe not found leaves its place empty.
    bool SearchProbe(int pairIndex, const char* searching, const char* notFound, Outcome& outcome);
    // False when the search was cancelled or found nothing to accept.
    bool RunOneSearch(std::unique_ptr<PSearchCriteria> criteria, const std::string& status,
                      const char* notFoundStatus, bool pairs, Outcome& outcome);
    void Refuse(const std::string& line, Outcome& outcome);

    PPrimerDesignDoc& itsDocument;
    const POffTargetSettings itsOffTargets;
    PLoadedBackground* itsBackgrounds;
};
