/*
 * Keeps a sequence's letters next to the letters as last saved, together with its shown name and
 * its header. The saved letters, the edit list and the modified flag change together: MarkWritten
 * makes the written letters the new base, and DiscardChanges returns to the old one. The header is
 * one string of fixed-width records, so writing and reading it back depend on the same two widths.
 */
#include "store/PSequence.h"

#include "platform/collect/RWFactoryRegistration.h"

#include <algorithm>

namespace {

const auto sequenceRegistration = RWFactoryRegistration::of<PSequence>(PSequence::kClassId, "PSequence");

constexpr std::size_t kKeptCharacters = 12;

bool StartsCharacter(char byte)
{
    // In UTF-8 the bytes after a character's first have the form 10xxxxxx; any other byte starts a
    // character.
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

// File names are UTF-8: a cut inside a character would leave a broken one in titles and lists.
std::size_t CharacterCount(const std::string& text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), StartsCharacter));
}

std::string FirstCharacters(const std::string& text, std::size_t count)
{
    std::size_t end = 0;
    // Stops at the first byte of character count + 1, so the last character kept has all its
    // bytes.
    for (std::size_t started = 0; end < text.size(); ++end)
        if (StartsCharacter(text[end]) && started++ == count)
            break;
    return text.substr(0, end);
}

std::string DisplayForm(const std::string& name)
{
    if (CharacterCount(name) <= PSequence::kShownNameLength)
        return name;
    return FirstCharacters(name, kKeptCharacters) + "...";
}

// The display form with "(n)" at its end, the name cut before it so that all fits in 15.
std::string NumberedForm(const std::string& name, std::size_t number)
{
    const std::string mark = "(" + std::to_string(number) + ")";
    if (CharacterCount(name) + mark.size() <= PSequence::kShownNameLength)
        return name + mark;
    // For number 2 the mark "(2)" takes 3 of the 15 characters and the dots 3, which leaves 9:
    // "ABCDEFGHIJKL..." becomes "ABCDEFGHI...(2)".
    return FirstCharacters(name, PSequence::kShownNameLength - mark.size() - 3) + "..." + mark;
}

bool IsBorne(const std::vector<std::unique_ptr<PSequence>>& list, const PSequence& self, const std::string& shown)
{
    return std::any_of(list.begin(), list.end(),
                       [&](const auto& record) { return record.get() != &self && record->GetName() == shown; });
}

} // namespace

// savedText is copied from the member text, not from the emptied parameter; this holds because
// text is declared before savedText.
PSequence::PSequence(std::string rowName, std::string letters)
    : name(std::move(rowName)), dna(true), text(std::move(letters)), nameFixed(true), savedText(text)
{
}

void PSequence::MarkWritten(const std::string& letters, SourceLayout layout, int format)
{
    savedText = letters;
    edits.clear();
    modified = false;
    fileFormat = format;
    readGap = ReadGap::None;
    sourceLayout = layout;
}

void PSequence::DiscardChanges()
{
    text = savedText;
    edits.clear();
    modified = false;
}

RWCollectable* PSequence::newSpecies() const
{
    return new PSequence;
}

RWCollectable* PSequence::copy() const
{
    auto* twin = new PSequence(*this);
    // Copying takes over the id as well, so the twin needs a new one to count as another record.
    twin->id = NextId();
    return twin;
}

PSequence::Id PSequence::NextId()
{
    static Id last = kNoRecord;
    // Counting up before returning makes the first id 1 and leaves 0 to kNoRecord.
    return ++last;
}

RWClassID PSequence::isA() const
{
    return kClassId;
}

std::string PSequence::DisplayFormOf(const std::string& name)
{
    return DisplayForm(name);
}

bool PSequence::SetDisplayName(const std::string& newName, const std::vector<std::unique_ptr<PSequence>>* list)
{
    const std::string shown = DisplayForm(newName);
    name = shown;
    if (list == nullptr || list->size() <= 1 || list->front().get() == this || shown.empty())
        return false;
    if (!IsBorne(*list, *this, shown))
        return false;
    // Each try starts from the plain form, so marks do not pile up: "(2)", then "(3)", until no
    // other record bears the name.
    for (std::size_t number = 2; IsBorne(*list, *this, name); ++number)
        name = NumberedForm(shown, number);
    return true;
}

void PSequence::AppendNoteLines(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines) {
        if (line.empty())
            continue;
        // Lines of at most 121 characters keep every record starting at a multiple of 121, where
        // GetNoteLines looks for it.
        note += line;
        if (line.size() < kNoteRecordWidth)
            note.append(kNoteRecordWidth - line.size(), ' ');
    }
}

std::vector<std::string> PSequence::GetNoteLines() const
{
    std::vector<std::string> lines;
    // Two records make 242 characters, read at 0 and 121. The lines come back 120 wide, with their
    // padding spaces.
    for (std::size_t at = 0; at + kNoteLineWidth <= note.size(); at += kNoteRecordWidth)
        lines.push_back(note.substr(at, kNoteLineWidth));
    return lines;
}

void PSequence::ReplaceNoteLines(const std::vector<std::string>& lines)
{
    note.clear();
    AppendNoteLines(lines);
}
