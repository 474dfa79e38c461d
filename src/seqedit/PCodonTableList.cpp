#include "seqedit/PCodonTableList.h"

#include "platform/collect/RWSortedVector.h"

#include <algorithm>
#include <cctype>

namespace {

bool SameIgnoringCase(const std::string& first, const std::string& second)
{
    return first.size() == second.size() &&
           std::equal(first.begin(), first.end(), second.begin(), [](unsigned char a, unsigned char b) {
               return std::tolower(a) == std::tolower(b);
           });
}

} // namespace

PCodonTableStore::Status PCodonTableList::Read(const std::string& path, std::string& error)
{
    RWSortedVector restored;
    RWCString reason;
    const PCodonTableStore::Status status = PCodonTableStore::Read(RWCString(path), restored, reason);
    error = reason.str();
    if (status != PCodonTableStore::Status::Read)
        return status;
    tables.clear();
    for (const RWCollectable* item : restored) {
        if (const auto* table = dynamic_cast<const POrganism*>(item))
            tables.push_back(*table);
    }
    restored.clearAndDestroy();
    Sort();
    return status;
}

bool PCodonTableList::Write(const std::string& path, std::string& error) const
{
    // The stored vector only borrows the tables for the write.
    std::vector<POrganism> copies = tables;
    RWSortedVector stored;
    for (POrganism& table : copies)
        stored.insert(&table);
    RWCString reason;
    const bool written = PCodonTableStore::Write(RWCString(path), stored, reason);
    stored.clear();
    error = reason.str();
    return written;
}

std::vector<std::string> PCodonTableList::GetNames() const
{
    std::vector<std::string> names;
    for (const POrganism& table : tables)
        names.push_back(table.GetName().str());
    return names;
}

int PCodonTableList::Find(const std::string& name) const
{
    for (std::size_t position = 0; position < tables.size(); ++position) {
        if (tables[position].GetName().str() == name)
            return static_cast<int>(position);
    }
    return -1;
}

std::string PCodonTableList::NewTableName() const
{
    for (int number = 1;; ++number) {
        std::string name = "<New Organism:" + std::to_string(number) + ">";
        if (Find(name) < 0)
            return name;
    }
}

int PCodonTableList::AddCopyOfStandard(const std::string& name)
{
    const int standard = Find(PCodonTableStore::standardName);
    if (standard < 0)
        return -1;
    POrganism copy = tables[static_cast<std::size_t>(standard)];
    copy.SetName(RWCString(name));
    tables.push_back(std::move(copy));
    Sort();
    return Find(name);
}

PCodonTableList::Naming PCodonTableList::SetName(int& position, const std::string& name)
{
    if (name.empty())
        return Naming::Empty;
    POrganism& table = tables.at(static_cast<std::size_t>(position));
    if (table.GetName().str() == name)
        return Naming::Kept;
    for (const POrganism& other : tables) {
        if (SameIgnoringCase(other.GetName().str(), name))
            return Naming::Taken;
    }
    table.SetName(RWCString(name));
    Sort();
    position = Find(name);
    return Naming::Renamed;
}

void PCodonTableList::Remove(std::size_t position)
{
    tables.erase(tables.begin() + static_cast<std::ptrdiff_t>(position));
}

void PCodonTableList::Sort()
{
    std::stable_sort(tables.begin(), tables.end(), [](const POrganism& first, const POrganism& second) {
        return first.GetName().str() < second.GetName().str();
    });
}
