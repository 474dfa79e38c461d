#pragma once

#include "platform/collect/PTableWriter.h"

#include <cstdint>
#include <string>
#include <vector>

class PPrimerDesignDoc;

// The rows of a design document's search results, as the command line and the Search Results
// window's export write them: a row a pair after a pair search, else a row a primer of each
// strand. Each list is written in its present order and ranked by it.
class PResultTable {
public:
    static std::vector<std::string> PairColumns();
    static std::vector<std::string> PrimerColumns();
    // Whether the document's last search was a pair search.
    static bool HoldsPairs(const PPrimerDesignDoc& document);
    // The stringency level's name, as the search progress shows it.
    static std::string StringencyName(int32_t level);
    // The rows written under the template's name: pair rows, or primer rows, as the table's
    // columns are; none when a pair search found no pair.
    static int WriteRows(const PPrimerDesignDoc& document, const std::string& name, bool pairs, PTableWriter& table);

private:
    static int WritePairRows(const PPrimerDesignDoc& document, const std::string& name, PTableWriter& table);
    static int WritePrimerRows(const PPrimerDesignDoc& document, const std::string& name, PTableWriter& table);
};
