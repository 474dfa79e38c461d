#include "mkdata/PEnzymeTableMaker.h"

#include "enzyme/PEnzyme.h"
#include "enzyme/PEnzymeTableFile.h"
#include "mkdata/PTextSource.h"
#include "platform/collect/RWSortedVector.h"

#include <set>

namespace {

constexpr const char* sourceNames[] = {"enzymes.txt", "motifs.txt"};

bool IsFlag(const std::string& field)
{
    return field == "0" || field == "1";
}

// The item of one line, or nullptr with the cause in error.
std::unique_ptr<PEnzyme> ParseItem(const PTextSource& source, const PTextSource::Line& line,
                                   PEnzymeList::Kind kind, std::string& error)
{
    const auto& fields = line.fields;
    if (fields.size() < 4 || !IsFlag(fields[2]) || !IsFlag(fields[3])) {
        error = source.Where(line, "expected name, site, heat flag (0 or 1), selected flag (0 or 1)");
        return nullptr;
    }
    auto item = std::make_unique<PEnzyme>(RWCString(fields[0]), kind == PEnzymeList::motifs);
    item->SetSite(RWCString(fields[1]));
    item->SetHeatInactivated(fields[2] == "1");
    const std::string description = line.JoinedFrom(4);
    if (!description.empty()) {
        const RWCString text(description);
        item->SetDescription(&text);
    }
    if (fields[0].size() > PEnzyme::maxNameLength || !PEnzyme::IsValidSite(item->GetSite()) ||
        item->IsEnzymeSite() != (kind == PEnzymeList::enzymes) ||
        description.size() > PEnzyme::maxDescriptionLength) {
        error = source.Where(line, "name longer than 25 characters, or a site that is not IUPAC letters with " +
                                       std::string(kind == PEnzymeList::enzymes ? "one '^'" : "no '^'"));
        return nullptr;
    }
    return item;
}

} // namespace

std::string PEnzymeTableMaker::GetFileName() const
{
    return PEnzymeTableFile::FileName(kind_);
}

std::unique_ptr<PEnzymeList> PEnzymeTableMaker::Parse(const PTextSource& source, PEnzymeList::Kind kind,
                                                      std::string& error)
{
    auto list = std::make_unique<PEnzymeList>(kind, new RWSortedVector, new RWSortedVector);
    std::set<std::string> names;
    for (const PTextSource::Line& line : source.GetLines()) {
        std::unique_ptr<PEnzyme> item = ParseItem(source, line, kind, error);
        if (!item)
            return nullptr;
        if (!names.insert(line.fields[0]).second) {
            error = source.Where(line, "name given twice: " + line.fields[0]);
            return nullptr;
        }
        if (line.fields[3] == "1")
            list->GetSelectedItems()->insert(item.get());
        list->GetAllItems()->insert(item.release());
    }
    if (names.empty()) {
        error = source.GetName() + ": no items";
        return nullptr;
    }
    return list;
}

bool PEnzymeTableMaker::Make(const std::filesystem::path& sourceFolder, const std::filesystem::path& target,
                             std::string& error) const
{
    const auto source = PTextSource::Read(sourceFolder / sourceNames[kind_], error);
    if (!source)
        return false;
    const std::unique_ptr<PEnzymeList> list = Parse(*source, kind_, error);
    if (!list)
        return false;
    RWCString writeError;
    const bool written = PEnzymeTableFile::Write(RWCString(target.string()), *list, writeError);
    error = writeError.str();
    return written;
}
