#include "store/PSequenceWriter.h"

#include "store/PMessageSink.h"
#include "store/PPreferences.h"
#include "store/PSaveOverSource.h"
#include "store/PSequence.h"
#include "store/PSequenceDoc.h"
#include "store/PSequenceDocHost.h"
#include "store/PSequenceDocListener.h"
#include "store/PSequenceLayout.h"
#include "store/PSequenceTextWriter.h"
#include "store/PSequenceWindow.h"
#include "align/MSAlignmentSet.h"
#include "platform/collect/RWCollectableString.h"
#include "platform/collect/RWOrdered.h"
#include "platform/collect/SafeFileWriter.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <cstring>

namespace {

constexpr int kDnaFileKind = 1;
constexpr int kProteinFileKind = 3;

std::string NameUpToDot(const std::string& name)
{
    return name.substr(0, name.find('.'));
}

// A name without a suffix gets the file type of its kind ("NewSequence" becomes "NewSequence.seq").
std::string WithSuffix(const std::string& name, const std::string& type)
{
    if (name.empty() || type.empty() || !std::filesystem::path(name).extension().empty())
        return name;
    return name + "." + type;
}

// The header a record is written under: a file of another layout is written in the program's
// own, so that it reads back as that.
std::vector<std::string> HeaderForFile(const PSequence& record, const std::vector<std::string>& header)
{
    const PSequence::SourceLayout layout = record.GetSourceLayout();
    if (layout == PSequence::SourceLayout::Own || layout == PSequence::SourceLayout::GenBank)
        return header;
    return PSequenceTextWriter::HeaderInOwnLayout(header, layout == PSequence::SourceLayout::Html);
}

} // namespace

std::string PSequenceWriter::FileTypeForKind(int kind)
{
    if (kind == PSequenceDoc::kDNA)
        return "seq";
    if (kind == PSequenceDoc::kRNA)
        return "rna";
    return "pro";
}

bool PSequenceWriter::WriteText(const std::string& path, const std::string& shownName, const std::string& text)
{
    SafeFileWriter writer(path);
    writer.write(text);
    if (writer.commit())
        return true;
    doc.GetMessages().Error(SaveFailureText(path, shownName, writer.errorNumber(), writer.fileWasReadOnly()));
    return false;
}

std::string PSequenceWriter::SaveFailureText(const std::string& path, const std::string& file, int errorNumber,
                                             bool fileReadOnly)
{
    const std::string start = "Unable to save file " + file + ". ";
    switch (errorNumber) {
    case ENOSPC:
    case EDQUOT:
        return start + "There is no space left on the disk.";
    case EACCES:
    case EPERM:
    case EROFS:
        if (fileReadOnly)
            return start + "The file appears to be read only.";
        return start + "The folder " + std::filesystem::path(path).parent_path().string() + " cannot be written.";
    case ELOOP:
        return start + "Its symbolic links form a loop.";
    default:
        return start + std::strerror(errorNumber) + ".";
    }
}

void PSequenceWriter::AddRecentFile(const std::string& path, int kind)
{
    if (PPreferences* preferences = PPreferences::GetCurrent())
        preferences->AddRecentFile(path, kind, doc.GetMessages());
}

bool PSequenceWriter::WriteFile()
{
    return WriteShown(doc.GetHeaderLines(), ShownFormat());
}

PSaveFormat::Kind PSequenceWriter::ShownFormat() const
{
    const PSequence* record = doc.GetShownRecord();
    if (record == nullptr || doc.GetViewIndex() != 0)
        return PSaveFormat::Kind::Own;
    return PSaveFormat::KeptFormat(*record, doc.GetHeaderLines()).value_or(PSaveFormat::Kind::Own);
}

PSaveFormat::Kind PSequenceWriter::ChosenFormat(const PSequence* record, const std::string& name) const
{
    if (const auto asked = PSaveFormat::ForFileName(name))
        return *asked;
    const std::string ownType = "." + FileTypeForKind(doc.GetOriginalKind());
    if (record == nullptr || doc.GetViewIndex() != 0 || std::filesystem::path(name).extension() == ownType)
        return PSaveFormat::Kind::Own;
    return PSaveFormat::KeptFormat(*record, doc.GetHeaderLines()).value_or(PSaveFormat::Kind::Own);
}

PSequenceWriter::Prepared PSequenceWriter::Prepare(const PSequence* record, const std::vector<std::string>& header,
                                                   bool withOrigin, std::string_view letters,
                                                   PSaveFormat::Kind format, const std::string& file)
{
    Prepared prepared{format, header, std::string()};
    if (record != nullptr) {
        const PSaveFormat::Followed followed = PSaveFormat::FollowEdits(
            header, record->GetEdits(), record->GetSavedText().size(), letters.size());
        prepared.header = followed.header;
        for (const std::string& dropped : followed.dropped)
            doc.GetMessages().Note("The feature " + dropped + " of " + file +
                                   " lost all its letters in the edits; it was left out of the saved file.");
        if (followed.keptAsText)
            doc.GetMessages().Note("The feature table of " + file +
                                   " could not be read, so its locations did not follow the edits; it was saved as "
                                   "it stood. Check its locations.");
    }
    const PRecordFacts facts = PSaveFormat::FactsOf(prepared.header, record ? record->GetName() : doc.GetCurrentName(),
                                                    doc.GetShownKind(), PSaveFormat::Today());
    prepared.text = PSaveFormat::Text(format, prepared.header, letters, facts, withOrigin);
    if (format != PSaveFormat::Kind::Own)
        prepared.header = PSaveFormat::HeaderOf(format, prepared.text);
    return prepared;
}

bool PSequenceWriter::WriteShown(const std::vector<std::string>& header, PSaveFormat::Kind format)
{
    PSequenceDocHost& host = doc.GetHost();
    if (!doc.GetFileSpec())
        doc.SetFileSpec(PFileLocation{host.GetDefaultFolder(), FileTypeForKind(doc.GetOriginalKind()), doc.GetCurrentName()});
    const PFileLocation spec = *doc.GetFileSpec();
    const bool withOrigin = doc.GetSaveTarget().has_value() || host.GetSeqFileFlag();
    const PSequence* record = doc.GetViewIndex() == 0 ? doc.GetShownRecord() : nullptr;
    lastWritten = Prepare(record, header, withOrigin, doc.GetShownText(), format, spec.name);
    if (!WriteText(spec.GetPath(), spec.name, lastWritten.text))
        return false;
    if (withOrigin) {
        doc.SetCurrentName(spec.name);
        if (!spec.name.empty())
            AddRecentFile(spec.GetPath(), doc.GetOriginalKind());
        host.UpdateMenus();
    }
    MarkCurrentSaved();
    return true;
}

void PSequenceWriter::MarkCurrentSaved()
{
    auto& list = doc.GetSequenceList();
    if (PSequence* shown = doc.GetShownRecord())
        shown->SetModified(false);
    const bool othersModified =
        std::any_of(list.begin(), list.end(), [](const auto& record) { return record->IsModified(); });
    if (othersModified && list.size() != 1)
        return;
    doc.SetSave(false);
    doc.Announce(&PSequenceDocListener::Saved);
}

bool PSequenceWriter::Save()
{
    PSequence* record = doc.GetShownRecord();
    if (doc.GetViewIndex() != 0 || record == nullptr || record->GetFilePath().empty())
        return DoSaveAs();
    if (const std::string refusal = PSaveOverSource::Refusal(*record, doc.GetOriginalKind()); !refusal.empty()) {
        doc.GetMessages().Note(refusal);
        return DoSaveAs();
    }
    doc.SetFileSpec(RecordLocation(*record));
    if (!WriteFile())
        return false;
    MarkWritten(*record, lastWritten, doc.GetViewText(0), true);
    return true;
}

void PSequenceWriter::MarkWritten(PSequence& record, const Prepared& written, const std::string& letters,
                                  bool current)
{
    record.ReplaceNoteLines(written.header);
    if (current)
        doc.SetHeaderLines(written.header);
    record.MarkWritten(letters, PSaveFormat::LayoutOf(written.format), PSaveFormat::FileFormatCode(written.format));
}

PFileLocation PSequenceWriter::RecordLocation(const PSequence& record) const
{
    PFileLocation location = PFileLocation::FromPath(record.GetFilePath());
    location.type = FileTypeForKind(doc.GetOriginalKind());
    return location;
}

// The shown record's own file, or for a record without one the default folder; the document's
// file only when no record is shown.
PFileLocation PSequenceWriter::OwnLocation(const PSequence* record) const
{
    const std::string defaultFolder = doc.GetHost().GetDefaultFolder();
    PFileLocation own = record == nullptr ? doc.GetFileSpec().value_or(PFileLocation{defaultFolder, "", ""})
                        : record->GetFilePath().empty() ? PFileLocation{defaultFolder, "", ""}
                                                        : RecordLocation(*record);
    own.type = FileTypeForKind(doc.GetOriginalKind());
    return own;
}

bool PSequenceWriter::DoSaveAs()
{
    PSequenceDocHost& host = doc.GetHost();
    PSequence* record = doc.GetShownRecord();
    const PFileLocation own = OwnLocation(record);
    doc.SetFileSpec(own);
    const bool translated = doc.GetViewIndex() != 0;
    PFileLocation chosen = translated ? PFileLocation{host.GetDefaultFolder(), FileTypeForKind(doc.GetShownKind()),
                                              NameUpToDot(own.name)}
                                  : own;
    // A file kept in a standard format is offered in that format's type.
    if (!translated && record != nullptr && PSaveOverSource::MayWriteOver(*record))
        if (const std::string type = PSaveFormat::FileType(ShownFormat()); !type.empty())
            chosen.type = type;
    if (!translated && record != nullptr && !record->GetFilePath().empty())
        chosen.name = PSaveOverSource::ProposedName(*record, chosen.type);
    if (!translated && chosen.name.empty())
        chosen.name = WithSuffix(doc.GetCurrentName(), chosen.type);
    if (!host.AskSaveFile(chosen))
        return true;
    chosen.name = WithSuffix(chosen.name, chosen.type);

    const PSaveFormat::Kind format = ChosenFormat(record, chosen.name);
    const bool ownLayout = format == PSaveFormat::Kind::Own;
    const std::vector<std::string> header = translated || record == nullptr || !ownLayout
                                                ? doc.GetHeaderLines()
                                                : HeaderForFile(*record, doc.GetHeaderLines());
    const Naming naming = NameForSave(record, chosen);
    doc.SetFileSpec(chosen);
    const bool written = WriteShown(header, format);
    if (translated || !written)
        doc.SetFileSpec(own);
    if (!written) {
        if (record) {
            record->SetDisplayName(naming.oldName, nullptr);
            record->SetFilePath(naming.oldPath);
        }
        return false;
    }
    if (!translated && record) {
        // Later saves, those of the close prompts too, go to the file saved as.
        record->SetFilePath(chosen.GetPath());
        MarkWritten(*record, lastWritten, doc.GetViewText(0), true);
    }
    if (!translated && naming.newlyNamed) {
        // The record's name is the file's name as lists show it, cut when long.
        doc.SetCurrentName(record->GetName());
        if (doc.GetWindow())
            doc.GetWindow()->ShowRenamedSequence(record->GetName());
    }
    if (!naming.newlyNamed && !doc.GetFileSpec()->name.empty())
        AddRecentFile(doc.GetFileSpec()->GetPath(), doc.GetOriginalKind());
    return true;
}

PSequenceWriter::Naming PSequenceWriter::NameForSave(PSequence* record, const PFileLocation& chosen)
{
    Naming naming;
    if (record == nullptr)
        return naming;
    naming.oldName = record->GetName();
    naming.oldPath = record->GetFilePath();
    naming.newlyNamed = naming.oldPath.empty() && !record->IsNameFixed();
    if (naming.newlyNamed)
        record->SetDisplayName(chosen.name, nullptr);
    if (naming.newlyNamed || record->IsNameFixed())
        record->SetFilePath(chosen.GetPath());
    return naming;
}

bool PSequenceWriter::DoSave()
{
    const auto& spec = doc.GetFileSpec();
    if (spec && !spec->name.empty() && doc.GetViewIndex() == 0)
        return WriteFile();
    if (!WriteFile())
        return false;
    if (!doc.GetFileSpec()->name.empty())
        AddRecentFile(doc.GetFileSpec()->GetPath(), doc.GetOriginalKind());
    return true;
}

std::string PSequenceWriter::TakeAlignmentSavePath()
{
    const MSAlignmentSet* set = doc.GetAlignmentSet();
    const RWOrdered* paths = set ? set->GetPendingSavePaths() : nullptr;
    if (paths == nullptr || nextSavePath >= paths->entries())
        return std::string();
    const auto* path = dynamic_cast<const RWCollectableString*>(paths->at(nextSavePath++));
    return path ? path->str() : std::string();
}

bool PSequenceWriter::SaveRequestedSequences()
{
    bool allSaved = true;
    for (auto& record : doc.GetSequenceList())
        if (record->IsModified() && record->IsSaveRequested() && !SaveRequested(*record))
            allSaved = false;
    if (allSaved)
        doc.SetSave(false);
    return allSaved;
}

bool PSequenceWriter::SaveRequested(PSequence& record)
{
    PSequenceDocHost& host = doc.GetHost();
    const int kind = record.IsDNA() ? kDnaFileKind : kProteinFileKind;
    bool alignmentRow = false;
    if (!record.GetName().empty() && record.GetFilePath().empty() && record.IsNameFixed()) {
        record.SetFilePath(TakeAlignmentSavePath());
        AddRecentFile(record.GetFilePath(), kind);
        host.UpdateMenus();
        alignmentRow = true;
    }
    const bool current = doc.GetWindow() && doc.GetRecords().GetShownId() == record.GetId();
    const auto& target = doc.GetSaveTarget();
    if (record.GetFilePath().empty() && !record.IsNameFixed() && target) {
        record.SetDisplayName(target->name, nullptr);
        record.SetFilePath(target->GetPath());
        AddRecentFile(record.GetFilePath(), kind);
        host.UpdateMenus();
    }
    const std::string path = record.GetFilePath();
    const bool withOrigin = target.has_value() || host.GetSeqFileFlag() || alignmentRow;
    const std::string letters = current ? doc.GetViewText(0) : record.GetText();
    const std::string shown = path.empty() ? record.GetName() : path;
    if (path.empty()) {
        doc.GetMessages().Error("Unable to save file " + shown + ". The file appears to be read only.");
        return false;
    }
    // Its own file keeps its format; a file chosen in its place takes the one its name asks for.
    const PSaveFormat::Kind format =
        PSaveOverSource::MayWriteOver(record)
            ? PSaveFormat::KeptFormat(record, record.GetNoteLines()).value_or(PSaveFormat::Kind::Own)
            : PSaveFormat::ForFileName(path).value_or(PSaveFormat::Kind::Own);
    // The close prompts sent a record of another layout to a file of the user's choice.
    const std::vector<std::string> header = format == PSaveFormat::Kind::Own
                                                ? HeaderForFile(record, record.GetNoteLines())
                                                : record.GetNoteLines();
    const Prepared prepared =
        Prepare(&record, header, withOrigin, letters, format, PSequenceLayout::FileNameOf(path));
    if (!WriteText(path, shown, prepared.text))
        return false;
    MarkWritten(record, prepared, letters, current);
    return true;
}
