#pragma once

#include "cli/PCliArguments.h"
#include "cli/PTableWriter.h"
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
        "  --criteria FILE         search criteria table (default: HOME/data/SRCHCRIT.TBL)\n"
        "  --preferences FILE      preferences table (default: HOME/data/PREF.TBL)\n"
        "  --home FOLDER           home folder of the tables (default: the current folder)\n"
        "  --json                  one JSON object a line instead of tab-separated values\n"
        "  --help                  this text\n"
        "\n"
        "Exit status: 0 rows written, 1 nothing found, 2 bad use or unreadable input.\n";

    static PCliArguments::Spec Options();
    static int Run(const PCliArguments& arguments, PCliStreams& streams);

    static std::vector<std::string> PairColumns();
    static std::vector<std::string> PrimerColumns();
    // The stringency level's name, as the search progress shows it.
    static std::string StringencyName(int32_t level);
    // "A-B" as two whole numbers from 1 to the limit, the first not above the second.
    static std::pair<int, int> ParseSpan(const std::string& text, const std::string& option);

private:
    struct Request {
        PSearchCriteria criteria;
        std::optional<std::pair<int, int>> range;
        std::optional<std::pair<int, int>> product;
    };

    static Request MakeRequest(const PCliArguments& arguments, const PCliSettings& settings);
    // False when the record gave no row.
    static bool SearchRecord(const std::string& name, const std::string& letters, const Request& request,
                             PCliSettings& settings, PCliStreams& streams, PTableWriter& table);
    // False (with the window's note said) when the ranges are refused.
    static bool SetRanges(PPrimerDesignDoc& document, const Request& request, PStreamMessages& messages);
    static int WriteRows(const PPrimerDesignDoc& document, const std::string& name, int32_t stringency, bool pairs,
                         PTableWriter& table);
};
