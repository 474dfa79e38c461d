#pragma once

#include "platform/collect/PTableWriter.h"

#include <string>
#include <vector>

class PMultiplexSet;
class PPrimerDesignDoc;

// The primers of a multiplex set as the Multiplex window exports them: a row a member, in the
// table's order, under the template's name with the figures of the command line's rows.
class PMultiplexTable {
public:
    static std::vector<std::string> Columns();
    static void WriteRows(const PMultiplexSet& set, const PPrimerDesignDoc& document, const std::string& name,
                          PTableWriter& table);
};
