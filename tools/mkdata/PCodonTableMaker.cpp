#include "mkdata/PCodonTableMaker.h"

#include "mkdata/PTextSource.h"
#include "platform/collect/RWSortedVector.h"
#include "seqedit/PCodonTableStore.h"
#include "seqedit/POrganism.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

std::size_t SlotOf(const std::string& letter)
{
    const auto& names = POrganism::OneLetterNames;
    return static_cast<std::size_t>(std::find(names.begin(), names.end(), letter) - names.begin());
}

// The table being filled, which `tables` already owns.
struct TableBuilder {
    POrganism* table = nullptr;
    std::set<std::size_t> slotsGiven;
};

bool StartTable(const PTextSource& source, const PTextSource::Line& line, RWSortedVector& tables,
                TableBuilder& builder, std::set<std::string>& names, std::string& error)
{
    const std::string name = line.JoinedFrom(1);
    if (name.empty() || name.size() > POrganism::maxNameLength || !names.insert(name).second) {
        error = source.Where(line, "table name empty, longer than 25 characters or given twice: " + name);
        return false;
    }
    builder.table = new POrganism;
    builder.table->SetName(RWCString(name));
    tables.insert(builder.table);
    builder.slotsGiven.clear();
    for (std::size_t slot = 0; slot < POrganism::slotCount; ++slot)
        builder.table->SetCodons(slot, {});
    return true;
}

bool AddSlot(const PTextSource& source, const PTextSource::Line& line, TableBuilder& builder, std::string& error)
{
    const std::size_t slot = SlotOf(line.fields.front());
    if (!builder.table || slot >= POrganism::slotCount || !builder.slotsGiven.insert(slot).second) {
        error = source.Where(line, "expected 'table <name>' or a new amino acid, found " + line.fields.front());
        return false;
    }
    std::vector<RWCString> codons(line.fields.begin() + 1, line.fields.end());
    if (!builder.table->SetCodons(slot, codons)) {
        error = source.Where(line, "at most eight codons of A, C, G and T");
        return false;
    }
    return true;
}

} // namespace

bool PCodonTableMaker::Parse(const PTextSource& source, RWSortedVector& tables, std::string& error)
{
    std::set<std::string> names;
    TableBuilder builder;
    for (const PTextSource::Line& line : source.GetLines()) {
        const bool ok = line.fields.front() == "table" ? StartTable(source, line, tables, builder, names, error)
                                                       : AddSlot(source, line, builder, error);
        if (!ok)
            return false;
    }
    if (names.count(PCodonTableStore::standardName) == 0) {
        error = source.GetName() + ": no table named " + PCodonTableStore::standardName;
        return false;
    }
    return true;
}

bool PCodonTableMaker::Make(const std::filesystem::path& sourceFolder, const std::filesystem::path& target,
                            std::string& error) const
{
    const auto source = PTextSource::Read(sourceFolder / "codons.txt", error);
    if (!source)
        return false;
    RWSortedVector tables;
    const bool parsed = Parse(*source, tables, error);
    bool written = false;
    if (parsed) {
        RWCString writeError;
        written = PCodonTableStore::Write(RWCString(target.string()), tables, writeError);
        error = writeError.str();
    }
    tables.clearAndDestroy();
    return written;
}
