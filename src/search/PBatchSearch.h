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
// summarised in a report file; files that fail a step are listed in "error.txt" beside it.
class PBatchSearch {
public:
    static constexpr int32_t kShortestSequence = 250;
    static constexpr const char* kErrorFileName = "error.txt";

    explicit PBatchSearch(PPrimerDesignDoc& document);
    // The background the pair searches check their pairs against; the Preferences' default
    // unless given.
    void UseOffTargets(const POffTargetSettings& settings) { itsOffTargets = settings; }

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
    // The files of the folder the batch reads, in the order it reads them.
    static std::vector<std::filesystem::path> ListSequenceFiles(const std::filesystem::path& folder);

    // What a run did, for the note that ends it.
    struct Tally {
        int searched = 0;
        int refused = 0;
        int skipped = 0;
        // The file whose search the user cancelled; empty when the run went through.
        std::string cancelledAt;
    };
    static std::string EndNote(const Tally& tally, const std::string& reportFile, const std::string& errorFile);

private:
    enum class Outcome { kDone, kCancelled, kReportUnwritable };

    // Runs over the files once error.txt is there.
    void RunOver(const std::vector<std::filesystem::path>& files);
    Outcome ProcessFile(const std::filesystem::path& file);
    // The file's letters become the working sequence; false when it was refused or skipped.
    bool LoadFile(const std::filesystem::path& file);
    bool SearchPairs();
    bool SearchProbe(int firstPrimer, const char* searching, const char* notFound);
    bool RunOneSearch(std::unique_ptr<PSearchCriteria>& criteria, const std::string& status,
                      const char* notFoundStatus, bool pairs);
    // A line of error.txt for a file that failed a step.
    void ListRefusal(const std::string& line);
    void WriteSummary(std::ostream& out);
    bool CommitErrors();

    PPrimerDesignDoc& itsDocument;
    std::unique_ptr<PSearchCriteria> itsPairCriteria;
    std::unique_ptr<PSearchCriteria> itsProbeCriteria;
    POffTargetSettings itsOffTargets;
    std::filesystem::path itsErrorFile;
    std::ostringstream itsErrors;
    // The name of the file being searched, which its summary names.
    std::string itsFileName;
    Tally itsTally;
};
