#include "app/PSequence.h"

#include "platform/collect/RWFactoryRegistration.h"

namespace {

const auto kRegistration = RWFactoryRegistration::of<PSequence>(PSequence::kClassId, "PSequence");

std::string DisplayForm(const std::string& name)
{
    if (name.size() <= PSequence::kShownNameLength)
        return name;
    return name.substr(0, 12) + "...";
}

} // namespace

PSequence::PSequence(std::string rowName, std::string letters)
    : name(std::move(rowName)), dna(true), text(std::move(letters)), nameFixed(true)
{
}

RWCollectable* PSequence::newSpecies() const
{
    return new PSequence;
}

RWCollectable* PSequence::copy() const
{
    return new PSequence(*this);
}

RWClassID PSequence::isA() const
{
    return kClassId;
}

void PSequence::SetDisplayName(const std::string& newName, const std::vector<std::unique_ptr<PSequence>>* list)
{
    const std::string shown = DisplayForm(newName);
    if (list == nullptr || list->size() <= 1 || list->front().get() == this) {
        name = shown;
        return;
    }
    for (const auto& record : *list) {
        if (record->name == shown) {
            name.clear();
            return;
        }
    }
    name = shown;
}

void PSequence::AppendNoteLines(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines) {
        if (line.empty())
            continue;
        note += line;
        if (line.size() < kNoteRecordWidth)
            note.append(kNoteRecordWidth - line.size(), ' ');
    }
}

std::vector<std::string> PSequence::GetNoteLines() const
{
    std::vector<std::string> lines;
    for (std::size_t at = 0; at + kNoteLineWidth <= note.size(); at += kNoteRecordWidth)
        lines.push_back(note.substr(at, kNoteLineWidth));
    return lines;
}
