#pragma once

#include "search/PSearchCriteria.h"

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

class PCPrimer;
class RWSortedVector;
class PPrimerDesignDoc;

// The batch primer search (the batch commands of the design document): for every "*.seq"
// file of a folder the two best pairs and a hybridization probe between the primers of each,
// summarised in a report file; files that fail a step are listed in "error.txt".
class PBatchSearch {
public:
    static constexpr int32_t kShortestSequence = 250;

    explicit PBatchSearch(PPrimerDesignDoc& document);

    // False for a command that is not one of the four.
    bool DoCommand(int command);
    void Run();
    // False when the report file could not be written.
    bool AppendSummary();
    void AskFolder();
    void AskReportFile();

    static PSearchCriteria MakePairCriteria();
    static PSearchCriteria MakeProbeCriteria();
    // The first primer of the list whose GC% lies nearest 50 (whole degrees of distance).
    static const PCPrimer* NearestToHalfGc(const RWSortedVector& primers);

private:
    enum class Outcome { kDone, kStop };

    Outcome ProcessFile(const std::filesystem::path& file);
    bool SearchPairs(const std::string& name);
    bool SearchProbe(const std::string& name, int firstPrimer, const char* searching, const char* notFound);
    bool RunOneSearch(std::unique_ptr<PSearchCriteria>& criteria, const std::string& status,
                      const char* notFoundStatus, bool pairs);
    void WriteSummary(std::ostream& out);
    bool CommitErrors();

    PPrimerDesignDoc& itsDocument;
    std::unique_ptr<PSearchCriteria> itsPairCriteria;
    std::unique_ptr<PSearchCriteria> itsProbeCriteria;
    std::filesystem::path itsErrorFile;
    std::ostringstream itsErrors;
};
