#pragma once

#include "store/POffTargetSettings.h"

#include <filesystem>
#include <string>
#include <vector>

class PBatchReport;
class PLoadedBackground;
class PPrimerDesignDoc;

// The batch primer search (the batch commands of the design document): for every sequence file
// of a folder ("*.seq", GenBank, EMBL or FASTA) the two best pairs and a hybridization probe
// between the primers of each, summarised in a report file; files that fail a step, and probes
// that were not found for pairs that were, are listed in "error.txt" beside it.
class PBatchSearch {
public:
    static constexpr const char* kErrorFileName = "error.txt";
    static constexpr const char* kFilesRead = "the batch search reads *.seq, GenBank (*.gb *.gbk *.genbank *.gbff), "
                                              "EMBL (*.embl *.emb) and FASTA (*.fasta *.fa *.fas *.fna *.ffn) files.";

    explicit PBatchSearch(PPrimerDesignDoc& document);
    ~PBatchSearch();
    PBatchSearch(const PBatchSearch&) = delete;
    PBatchSearch& operator=(const PBatchSearch&) = delete;

    // The background the pair searches check their pairs against; the Preferences' default
    // unless given.
    void UseOffTargets(const POffTargetSettings& settings) { itsOffTargets = settings; }
    // Where that background is read from; the program's shared one unless set.
    void UseBackgrounds(PLoadedBackground& backgrounds) { itsBackgrounds = &backgrounds; }
    // Files searched at once, each on a document and thread of its own, sharing the loaded
    // background; the report is the same. One (the default) searches on the document itself,
    // on the calling thread; more only where the host may be called from any thread (no
    // windows) and the program's analysis settings stay as they are during the run.
    void UseWorkers(unsigned workers) { itsWorkers = workers; }

    // False for a command that is not one of the four.
    bool DoCommand(int command);
    void Run();
    // False when the report file could not be written.
    bool AppendSummary();
    void AskFolder();
    void AskReportFile();

    // Whether the batch reads the file by its name's suffix, whatever its case: "*.seq" and the
    // suffixes of GenBank, EMBL and nucleotide FASTA files.
    static bool IsSequenceFileName(const std::filesystem::path& file);
    // The files of the folder the batch reads, in the order it reads them.
    static std::vector<std::filesystem::path> ListSequenceFiles(const std::filesystem::path& folder);

    // What a run did, for the note that ends it.
    struct Tally {
        int searched = 0;
        // Of the files searched, those reported without one or both probes.
        int withoutProbe = 0;
        int refused = 0;
        int skipped = 0;
        // The file whose search the user cancelled; empty when the run went through.
        std::string cancelledAt;
    };
    static std::string EndNote(const Tally& tally, const std::string& reportFile, const std::string& errorFile);

private:
    // Runs over the files once error.txt is there.
    void RunOver(const std::vector<std::filesystem::path>& files, PBatchReport& report);
    void RunInTurn(const std::vector<std::filesystem::path>& files, PBatchReport& report);
    void RunOnWorkers(const std::vector<std::filesystem::path>& files, PBatchReport& report);

    PPrimerDesignDoc& itsDocument;
    POffTargetSettings itsOffTargets;
    PLoadedBackground* itsBackgrounds = nullptr;
    unsigned itsWorkers = 1;
};
