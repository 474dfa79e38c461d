#pragma once

#include "platform/collect/PTableWriter.h"
#include "primer/POligoTmProfile.h"

#include <ostream>
#include <string>
#include <vector>

class PDatabasePrimer;

// A primer database as the Primer Database window exports it: a row a primer, in the window's
// order, under the database's name with the figures of the command line's rows, worked under
// the conditions in force (which the caller names in the table); or FASTA, a
// record a primer of its letters 5' to 3' as it is ordered, whatever its strand.
class PPrimerDatabaseExport {
public:
    static std::vector<std::string> Columns();
    static void WriteRows(const PDatabasePrimer& database, int firstBaseNumber,
                          const POligoTmProfile::Conditions& conditions, PTableWriter& table);
    static void WriteFasta(const PDatabasePrimer& database, std::ostream& out);
};
