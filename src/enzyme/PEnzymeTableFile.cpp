#include "enzyme/PEnzymeTableFile.h"

#include "enzyme/PEnzyme.h"
#include "enzyme/PEnzymeEntryCheck.h"
#include "platform/collect/BoundedFileRead.h"
#include "platform/collect/RWExternalErr.h"
#include "platform/collect/RWOrdered.h"
#include "platform/collect/RWpistream.h"
#include "platform/collect/RWpostream.h"
#include "platform/collect/SafeFileWriter.h"
#include "platform/collect/StoredGraph.h"

#include <algorithm>
#include <istream>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

bool IsItemList(const RWCollection* items, PEnzymeList::Kind kind)
{
    if (items == nullptr || items->isEmpty() || items->entries() > PEnzymeTableFile::maxItems)
        return false;
    std::unordered_set<const RWCollectable*> seen;
    return std::all_of(items->begin(), items->end(), [&seen, kind](const RWCollectable* item) {
        const auto* enzyme = dynamic_cast<const PEnzyme*>(item);
        return enzyme != nullptr && item->isA() == PEnzyme::classId && seen.insert(item).second &&
               enzyme->IsEnzymeSite() == (kind == PEnzymeList::enzymes);
    });
}

bool IsSelectionOf(const RWCollection* selected, const RWCollection* items)
{
    if (selected == nullptr || selected == items || selected->entries() > items->entries())
        return false;
    const std::unordered_set<const RWCollectable*> all(items->begin(), items->end());
    std::unordered_set<const RWCollectable*> seen;
    return std::all_of(selected->begin(), selected->end(),
                       [&](const RWCollectable* item) { return all.count(item) && seen.insert(item).second; });
}

bool IsTable(const RWCollectable* restored, PEnzymeList::Kind kind)
{
    const auto* outer = dynamic_cast<const RWOrdered*>(restored);
    if (outer == nullptr || outer->isA() != RWIdOrdered || outer->entries() != 2)
        return false;
    const auto* all = dynamic_cast<const RWCollection*>(outer->at(0));
    const auto* selected = dynamic_cast<const RWCollection*>(outer->at(1));
    return all != outer && selected != outer && IsItemList(all, kind) && IsSelectionOf(selected, all);
}

std::string Joined(const std::vector<std::string>& notes)
{
    std::string text;
    for (const std::string& note : notes)
        text += (text.empty() ? "" : " ") + note;
    return text;
}

bool OnlyBlanksLeft(std::istream& in)
{
    in >> std::ws;
    return in.peek() == std::istream::traits_type::eof();
}

} // namespace

const char* PEnzymeTableFile::FileName(PEnzymeList::Kind kind)
{
    return kind == PEnzymeList::enzymes ? "ENZYME.TBL" : "MOTIF.TBL";
}

std::unique_ptr<PEnzymeList> PEnzymeTableFile::Read(const RWCString& path, PEnzymeList::Kind kind, Status& status,
                                                    RWCString& error)
{
    const BoundedFileRead::Result content = BoundedFileRead::Of(path.str(), maxFileSize);
    if (content.outcome == BoundedFileRead::Outcome::NotAFile || content.outcome == BoundedFileRead::Outcome::TooLarge) {
        status = Status::Damaged;
        error = path + (content.outcome == BoundedFileRead::Outcome::TooLarge ? " is too large" : " is not a regular file");
        return nullptr;
    }
    if (content.outcome != BoundedFileRead::Outcome::Read || content.bytes.empty()) {
        status = Status::Missing;
        error = path + " is missing, empty or unreadable";
        return nullptr;
    }
    std::istringstream text(content.bytes);
    return Read(text, path, kind, status, error);
}

std::unique_ptr<PEnzymeList> PEnzymeTableFile::Read(std::istream& in, const RWCString& name,
                                                    PEnzymeList::Kind kind, Status& status, RWCString& error)
{
    RWCollectable* restored = nullptr;
    try {
        RWpistream stream(in);
        restored = RWCollectable::recursiveRestoreFrom(stream);
    } catch (const RWExternalErr& failure) {
        status = Status::Damaged;
        error = name + ": " + failure.what();
        return nullptr;
    }
    if (!IsTable(restored, kind) || !OnlyBlanksLeft(in)) {
        StoredGraph::Destroy(restored);
        status = Status::Damaged;
        error = name + " does not hold a sound " + (kind == PEnzymeList::enzymes ? "enzyme" : "motif") + " list";
        return nullptr;
    }
    auto* outer = static_cast<RWOrdered*>(restored);
    auto list = std::make_unique<PEnzymeList>(kind, static_cast<RWCollection*>(outer->at(0)),
                                              static_cast<RWCollection*>(outer->at(1)));
    outer->clear();
    delete outer;
    status = Status::Read;
    return list;
}

bool PEnzymeTableFile::Write(const RWCString& path, const PEnzymeList& list, RWCString& error)
{
    // A record the editors would have refused would make the table unreadable at the next start.
    const std::vector<std::string> notes = PEnzymeEntryCheck::ListNotes(*list.GetAllItems(), list.GetKind());
    if (!notes.empty()) {
        error = path + " was not written: " + Joined(notes);
        return false;
    }
    SafeFileWriter writer(path.str());
    RWOrdered table;
    table.append(list.GetAllItems());
    table.append(list.GetSelectedItems());
    RWpostream stream(writer.stream());
    table.recursiveSaveOn(stream);
    if (!writer.commit()) {
        error = RWCString(writer.error());
        return false;
    }
    return true;
}
