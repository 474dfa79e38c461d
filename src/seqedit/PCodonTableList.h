#pragma once
// The codon tables the codon dialogs work on: copies of their own, in the byte order of the
// names, read from data/CODON.TBL and written back to it whole.
#include "seqedit/PCodonTableStore.h"
#include "seqedit/POrganism.h"

#include <cstddef>
#include <string>
#include <vector>

class PCodonTableList {
public:
    enum class Naming { Kept, Renamed, Empty, Taken };

    PCodonTableStore::Status Read(const std::string& path, std::string& error);
    bool Write(const std::string& path, std::string& error) const;

    std::size_t GetCount() const { return tables.size(); }
    const POrganism& At(std::size_t position) const { return tables.at(position); }
    POrganism& At(std::size_t position) { return tables.at(position); }
    std::vector<std::string> GetNames() const;
    // The position of the table of exactly that name, -1 when there is none.
    int Find(const std::string& name) const;
    // "<New Organism:N>" with the smallest N from 1 that no table has.
    std::string NewTableName() const;
    // Adds a copy of the "Standard" table under the name; its position, -1 without "Standard".
    int AddCopyOfStandard(const std::string& name);
    // Gives the table at the position the name; a renamed table moves to its place in name
    // order and the position follows it. A name that any table has, ignoring letter case, is
    // Taken (the table's own name in other letters too); the empty name is refused.
    Naming SetName(int& position, const std::string& name);
    void Remove(std::size_t position);

private:
    void Sort();

    std::vector<POrganism> tables;
};
