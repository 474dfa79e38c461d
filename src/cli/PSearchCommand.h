#pragma once

#include "cli/PCliArguments.h"
#include "platform/collect/PTableWriter.h"
#include "search/PSearchCriteria.h"

#include <optional>
#include <string>
#include <vector>

class PCliSettings;
class PPrimerDesignDoc;
class PStreamMessages;
struct PCliStreams;

// "search": the automatic search of the Search Criteria window, with its stringency
// relaxation, on every record of every template file. A pair search writes a row a pair, a
// search for sequencing primers or probes a row a primer; the figures are those of the Search
// Results window.
class PSearchCommand {
public:
    static constexpr const char* kHelp =
        "Usage: vantiro search TEMPLATE... [options]\n"
        "Searches each record of each template file (FASTA, GenBank, EMBL, PIR; - reads standard\n"
        "input) for PCR primer pairs, sequencing primers or hybridization probes, relaxing the\n"
        "stringency until enough are found, and writes one row a pair (or a primer).\n"
        "\n"
        "Options:\n"
        "  --type pcr|sequencing|probe  what to search for (default: the search criteria's)\n"
        "  --range FIRST-LAST      bases searched on both strands, numbered from 1\n"
        "  --product MIN-MAX       product sizes of a pair search\n"
        "  --pairs N               most pairs searched, 10 to 1000 (default: the preferences')\n"
        "  --background FILE       a FASTA or GenBank file of the background genome; repeat the\n"
        "                          option for more files. Each pair's products there besides its\n"
        "                          own are counted in the column off_target_products\n"
        "  --off-targets drop|rate\n"
        "                          what a pair with off-target products gets: dropped, or its\n"
        "                          rating lowered by 10 a product (default: rate)\n"
        "  --max-mismatches N      mismatches a primer may have at a site, 0 to 64 (default 3)\n"
        "  --three-prime-exact K   3' bases of a primer that must match, 0 to 64 (default 2)\n"
        "  --max-product L         longest off-target product, 1 to 1000000000 (default 3000)\n"
        "  --criteria FILE         search criteria table (default: HOME/data/SRCHCRIT.TBL)\n"
        "  --preferences FILE      preferences table (default: HOME/data/PREF.TBL)\n"
        "  --home FOLDER           home folder of the tables (default, as for the windows:\n"
        "                          VANTIRO_HOME, else the user's data folder of an installed\n"
        "                          Vantiro, else the current folder)\n"
        "  --json                  one JSON object a line instead of tab-separated values\n"
        "  --help                  this text\n"
        "  --version               the program's version\n"
        "\n"
        "Exit status: 0 rows written, 1 nothing found, 2 bad use or unreadable input.\n";

    static PCliArguments::Spec Options();
    static int Run(const PCliArguments& arguments, PCliStreams& streams);

    // "A-B" as two whole numbers from 1 to the limit, the first not above the second.
    static std::pair<int, int> ParseSpan(const std::string& text, const std::string& option);
    // The background settings of the options over those of the criteria.
    static void TakeBackgroundOptions(const PCliArguments& arguments, POffTargetSettings& settings);
    // A PUsageError when the background named cannot be used.
    static void CheckBackground(const POffTargetSettings& settings);

private:
    struct Request {
        PSearchCriteria criteria;
        std::optional<std::pair<int, int>> range;
        std::optional<std::pair<int, int>> product;
    };

    static Request MakeRequest(const PCliArguments& arguments, PCliSettings& settings);
    // False when the record gave no row.
    static bool SearchRecord(const std::string& name, const std::string& letters, const Request& request,
                             PCliSettings& settings, PCliStreams& streams, PTableWriter& table);
    // False (with the window's note said) when the ranges are refused.
    static bool SetRanges(PPrimerDesignDoc& document, const Request& request, PStreamMessages& messages);
};
