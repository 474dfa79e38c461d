#pragma once

#include "cli/PCliArguments.h"
#include "platform/collect/PTableWriter.h"
#include "cli/PTemplateReader.h"

#include <string>
#include <vector>

class PCPrimer;
class PPair;
class PPrimerDesignDoc;
class PStreamMessages;
struct PCliStreams;

// "analyze": the primer analysis for each primer given (rating, Tm, GC%, dG, 3' end stability,
// optical activity, degeneracy and the most stable hairpin, dimer and false priming site),
// against a template when one is named. One primer is analysed as the Edit Primer window
// analyses it; two as the design window's pair (the first sense, the second anti-sense), whose
// rating and cross dimers fill the last columns of both rows. Under the unified model the
// structures are the thermodynamic alignment's, each with its Tm.
class PAnalyzeCommand {
public:
    static constexpr int kShortestPrimer = 10;
    static constexpr int kLongestPrimer = 70;
    static constexpr const char* kHelp =
        "Usage: vantiro analyze PRIMER... [options]\n"
        "       vantiro analyze --file FILE [options]\n"
        "Analyses each primer (letters 5' to 3', 10 to 70 bases) and writes one row a primer;\n"
        "two primers are analysed as a pair as well, the second as the anti-sense primer.\n"
        "Under --tm-model unified the hairpins and dimers are thermodynamic alignments of oligos\n"
        "to 60 bases, and each kind adds the Tm of its most stable structure (hairpin_tm, ...).\n"
        "\n"
        "Options:\n"
        "  --file FILE             primers from a FASTA file, or one a line (- reads standard input)\n"
        "  --template FILE         the template (its first record) searched for false priming sites\n"
        "  --preferences FILE      preferences table (default: HOME/data/PREF.TBL)\n"
        "  --home FOLDER           home folder of the tables (default, as for the windows:\n"
        "                          VANTIRO_HOME, else the user's data folder of an installed\n"
        "                          Vantiro, else the current folder)\n"
        "  --json                  one JSON object a line instead of tab-separated values\n"
        "  --help                  this text\n"
        "  --version               the program's version\n"
        "\n"
        "Exit status: 0 rows written, 2 bad use or unreadable input.\n";

    static PCliArguments::Spec Options();
    static int Run(const PCliArguments& arguments, PCliStreams& streams);
    // Under the unified model each structure kind adds the Tm of its most stable member.
    static std::vector<std::string> Columns(bool pair, bool unified);

private:
    static std::vector<PTemplateReader::Record> ReadPrimers(const PCliArguments& arguments, PCliStreams& streams);
    static void ReportRefusals(const std::vector<PTemplateReader::Record>& records, PStreamMessages& messages);
    static bool HasStructureFigures(const std::string& letters, bool unified);
    static std::vector<PTableWriter::Cell> Cells(const std::string& name, const PCPrimer& primer,
                                                 const PPrimerDesignDoc& document, bool unified);
    static std::vector<PTableWriter::Cell> PairCells(const PPair& pair, bool unified);
};
