#pragma once

#include "mkdata/PTableMaker.h"

class PTextSource;
class RWSortedVector;

// CODON.TBL from codons.txt: one block a table, "table <name>" and then a line per amino acid
// with its one-letter name ('-' for stop) and its codons.
class PCodonTableMaker : public PTableMaker {
public:
    std::string GetFileName() const override { return "CODON.TBL"; }
    bool Make(const std::filesystem::path& sourceFolder, const std::filesystem::path& target,
              std::string& error) const override;

    // Adds the source's tables (POrganism) to `tables`; false, with the cause in error, for a
    // name that is too long or given twice, an unknown amino acid, a bad codon or too many,
    // and when no table is named "Standard".
    static bool Parse(const PTextSource& source, RWSortedVector& tables, std::string& error);
};
