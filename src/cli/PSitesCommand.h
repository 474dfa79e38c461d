#pragma once

#include "cli/PCliArguments.h"
#include "platform/collect/PTableWriter.h"

#include <string>
#include <vector>

class PSiteAnalysisModel;
struct PCliStreams;

// "sites": the site search of the Site Analysis window over each record of a file, for the
// selected enzymes of the user's table, the enzymes named, or (--motifs) the motifs; one row a
// site, positions in the user's numbering as the Sites window shows them.
class PSitesCommand {
public:
    static constexpr const char* kHelp =
        "Usage: vantiro sites FILE... [options]\n"
        "Lists every site of the chosen enzymes (or motifs) in each record of each file (FASTA,\n"
        "GenBank, EMBL, PIR; - reads standard input): one row a site. An enzyme's position is the\n"
        "first base after its cut, a motif's its first base, numbered from 1.\n"
        "\n"
        "Options:\n"
        "  --enzymes NAME,NAME...  these enzymes (default: those selected in the enzyme table)\n"
        "  --motifs                the motifs selected in the motif table instead of enzymes\n"
        "  --home FOLDER           home folder of the tables (default, as for the windows:\n"
        "                          VANTIRO_HOME, else the user's data folder of an installed\n"
        "                          Vantiro, else the current folder)\n"
        "  --json                  one JSON object a line instead of tab-separated values\n"
        "  --help                  this text\n"
        "  --version               the program's version\n"
        "\n"
        "Exit status: 0 rows written, 1 no site found, 2 bad use or unreadable input.\n";

    static PCliArguments::Spec Options();
    static int Run(const PCliArguments& arguments, PCliStreams& streams);
    static std::vector<std::string> Columns();

private:
    // Makes the named enzymes the list's selection; an unknown name is a PUsageError.
    static void SelectEnzymes(PSiteAnalysisModel& model, const std::string& names);
};
