#pragma once

#include "platform/collect/PTableWriter.h"

#include <cstdint>
#include <string>
#include <vector>

class PPrimerDesignDoc;

// The rows of a design document's search results, as the command line and the Search Results
// window's export write them: a row a pair after a pair search, else a row a primer of each
// strand. Each list is written in its present order and ranked by it. Pairs checked against a
// background carry the count of their off-target products in a column of its own.
class PResultTable {
public:
    static std::vector<std::string> PairColumns(bool offTargets);
    static std::vector<std::string> PrimerColumns();
    // Whether the document's last search was a pair search.
    static bool HoldsPairs(const PPrimerDesignDoc& document);
    // The stringency level's name, as the search progress shows it.
    static std::string StringencyName(int32_t level);
    // The rows written under the template's name: pair rows, or primer rows, as the table's
    // columns are; none when a pair search found no pair.
    static int WriteRows(const PPrimerDesignDoc& document, const std::string& name, bool pairs, bool offTargets,
                         PTableWriter& table);
    // The count of a pair's off-target products; blank when it was not checked.
    static std::string OffTargetText(int count);

private:
    static int WritePairRows(const PPrimerDesignDoc& document, const std::string& name, bool offTargets,
                             PTableWriter& table);
    static int WritePrimerRows(const PPrimerDesignDoc& document, const std::string& name, PTableWriter& table);
};
