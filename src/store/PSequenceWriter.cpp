/*
 * Chooses where a sequence is saved, builds the file's text, writes it and brings the record and
 * document up to date. Each save gets a PSaveDestination, has Prepare make the header and text for
 * it, and passes the text to WriteText. The shown view goes through WriteShown, which leaves its
 * result in lastWritten for Save and DoSaveAs to hand to MarkWritten; records saved at close go
 * through SaveRequested with a result of their own. MarkWritten must follow a successful write,
 * because it makes the written header and letters the record's saved state.
 */
#include "store/PSequenceWriter.h"

#include "store/PMessageSink.h"
#include "store/PPreferences.h"
#include "store/PSaveDestination.h"
#include "store/PSaveOverSource.h"
#include "store/PSequence.h"
#include "store/PSequenceDoc.h"
#include "store/PSequenceDocHost.h"
#include "store/PSequenceDocListener.h"
#include "store/PSequenceWindow.h"
#include "align/MSAlignmentSet.h"
#include "platform/collect/RWCollectableString.h"
#include "platform/collect/RWOrdered.h"
#include "platform/collect/SafeFileWriter.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace {

// Kinds listed with the recent file of a record that takes its file at close; the other calls pass
// the document's original kind.
constexpr int kDnaFileKind = 1;
constexpr int kProteinFileKind = 3;

} // namespace

bool PSequenceWriter::WriteText(const std::string& path, const std::string& shownName, const std::string& text)
{
    SafeFileWriter writer(path);
    writer.write(text);
    // Both WriteShown and SaveRequested end here, and a failed commit is reported here, so their
    // callers return false without a second message.
    if (writer.commit())
        return true;
    doc.GetMessages().Error(SaveFailureText(shownName, writer));
    return false;
}

std::string PSequenceWriter::SaveFailureText(const std::string& file, const SafeFileWriter& writer)
{
    std::string refusal = writer.targetRefusal();
    // The writer's own refusal goes before the system's error number. Past this test the text is
    // not empty, so its first letter can be made a capital.
    if (refusal.empty())
        return SaveFailureText(writer.target().string(), file, writer.errorNumber(), writer.fileWasReadOnly());
    refusal.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(refusal.front())));
    return "Unable to save file " + file + ". " + refusal + ".";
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
    // Without current preferences the file is simply not listed.
    if (PPreferences* preferences = PPreferences::GetCurrent())
        preferences->AddRecentFile(path, kind, doc.GetMessages());
}

PSaveDestination::Setting PSequenceWriter::CurrentSetting() const
{
    PSequenceDocHost& host = doc.GetHost();
    PSaveDestination::Setting setting;
    setting.defaultFolder = host.GetDefaultFolder();
    setting.originalKind = doc.GetOriginalKind();
    setting.shownKind = doc.GetShownKind();
    // View 0 is the sequence itself; any other index counts as a translation.
    setting.translated = doc.GetViewIndex() != 0;
    setting.newSequence = host.GetSeqFileFlag();
    setting.closeTarget = doc.saveTarget;
    return setting;
}

bool PSequenceWriter::WriteFile()
{
    const PSaveDestination destination =
        PSaveDestination::ForDocumentFile(doc.fileSpec, doc.GetCurrentName(), doc.GetShownRecord(), CurrentSetting());
    // A document without a file keeps the one it was first written to.
    if (!doc.fileSpec)
        doc.fileSpec = destination.GetFile();
    return WriteShown(destination, doc.GetHeaderLines());
}

PSequenceWriter::Prepared PSequenceWriter::Prepare(const PSequence* record, const std::vector<std::string>& header,
                                                   std::string_view letters, const PSaveDestination& destination)
{
    const std::string& file = destination.GetFile().name;
    // The header starts as a copy of the caller's, so it goes out unchanged when there is no
    // record whose edits it should follow.
    Prepared prepared{destination.GetFormat(), header, std::string()};
    if (record != nullptr) {
        // The edits lead from the record's saved text to the letters now written, so the header's
        // locations must still be those of the saved text.
        const PSaveFormat::Followed followed =
            PSaveFormat::FollowEdits(header, record->GetEdits(), record->GetSavedText(), letters);
        prepared.header = followed.header;
        for (const std::string& dropped : followed.dropped)
            doc.GetMessages().Note("The feature " + dropped + " of " + file +
                                   " lost all its letters in the edits; it was left out of the saved file.");
        if (followed.keptAsText)
            doc.GetMessages().Note("The feature table of " + file +
                                   " could not be read, so its locations did not follow the edits; it was saved as "
                                   "it stood. Check its locations.");
    }
    // The facts are read after the header has followed the edits, so they agree with what is
    // written. Without a record the document's current name stands in.
    const PRecordFacts facts = PSaveFormat::FactsOf(prepared.header, record ? record->GetName() : doc.GetCurrentName(),
                                                    doc.GetShownKind(), PSaveFormat::Today());
    prepared.text = PSaveFormat::Text(prepared.format, prepared.header, letters, facts, destination.WritesOrigin());
    // In another format the text may hold a different header than the one passed in, so the header
    // is taken back from the text and the record later keeps what its file really holds.
    if (prepared.format != PSaveFormat::Kind::Own)
        prepared.header = PSaveFormat::HeaderOf(prepared.format, prepared.text);
    return prepared;
}

bool PSequenceWriter::WriteShown(const PSaveDestination& destination, const std::vector<std::string>& header)
{
    const PFileLocation& file = destination.GetFile();
    // A translation is written without a record: the record's edits belong to the original
    // letters, not to the translated ones.
    const PSequence* record = doc.GetViewIndex() == 0 ? doc.GetShownRecord() : nullptr;
    // This is replaced even when the write below fails, so callers may use lastWritten only after
    // a true result.
    lastWritten = Prepare(record, header, doc.GetShownText(), destination);
    if (!WriteText(file.GetPath(), file.name, lastWritten.text))
        return false;
    if (destination.WritesOrigin()) {
        doc.currentName = file.name;
        if (!file.name.empty())
            AddRecentFile(file.GetPath(), doc.GetOriginalKind());
        doc.GetHost().UpdateMenus();
    }
    MarkCurrentSaved();
    return true;
}

void PSequenceWriter::MarkCurrentSaved()
{
    auto& list = doc.GetSequenceList();
    // The shown record's flag is cleared first, because the search below covers the whole list and
    // would otherwise find it.
    if (PSequence* shown = doc.GetShownRecord())
        shown->SetModified(false);
    const bool othersModified =
        std::any_of(list.begin(), list.end(), [](const auto& record) { return record->IsModified(); });
    // With three records open, one other that is still modified keeps the document unsaved. A list
    // of one record never holds it back.
    if (othersModified && list.size() != 1)
        return;
    doc.MarkSaved();
    doc.Announce(&PSequenceDocListener::Saved);
}

bool PSequenceWriter::Save()
{
    PSequence* record = doc.GetShownRecord();
    std::string refusal;
    const std::optional<PSaveDestination> destination = PSaveDestination::ForSave(record, CurrentSetting(), refusal);
    if (!destination) {
        // An empty refusal means there is nothing to explain, and Save As opens without a note.
        if (!refusal.empty())
            doc.GetMessages().Note(refusal);
        return DoSaveAs();
    }
    // The record's file is the document's from now on.
    doc.fileSpec = destination->GetFile();
    if (!WriteShown(*destination, doc.GetHeaderLines()))
        return false;
    // The dereference relies on ForSave giving no destination when there is no shown record. The
    // letters come from view 0, the original, which is what was just written.
    MarkWritten(*record, lastWritten, doc.GetViewText(0), true);
    return true;
}

void PSequenceWriter::MarkWritten(PSequence& record, const Prepared& written, const std::string& letters,
                                  bool current)
{
    // Header and letters must come from the same write, since the next Prepare applies new edits
    // to this header starting from these letters.
    record.ReplaceNoteLines(written.header);
    // The forms show the current sequence, so saving another record must not change them.
    if (current)
        doc.GetForms().TakeHeader(written.header);
    record.MarkWritten(letters, PSaveFormat::LayoutOf(written.format), PSaveFormat::FileFormatCode(written.format));
}

bool PSequenceWriter::DoSaveAs()
{
    const PSaveDestination::Setting setting = CurrentSetting();
    PSequence* record = doc.GetShownRecord();
    // The shown original's own file is the document's, whatever the box's answer.
    doc.fileSpec = PSaveDestination::OwnFile(record, doc.fileSpec, setting);
    const std::optional<PSaveDestination> asked = AskSaveAsDestination(record, setting);
    // Cancelling the box is not a failed save, so the caller gets true although nothing was
    // written.
    if (!asked)
        return true;
    const PSaveDestination& destination = *asked;
    // Only an original with a record has a source layout to convert from; in the other cases the
    // document's header is used as it is.
    const std::vector<std::string> header = setting.translated || record == nullptr
                                                ? doc.GetHeaderLines()
                                                : destination.HeaderFor(record->GetSourceLayout(), doc.GetHeaderLines());
    // The naming comes before the write, because Prepare reads the record's name for the facts it
    // puts in the file.
    const Naming naming = NameForSave(record, destination.GetFile());
    if (!WriteShown(destination, header)) {
        if (record) {
            // The old name and path go back, so that the record does not point to a file that was
            // never written.
            record->SetDisplayName(naming.oldName, nullptr);
            record->SetFilePath(naming.oldPath);
        }
        return false;
    }
    // A translation goes to its own file; the document keeps the original's.
    if (!setting.translated)
        doc.fileSpec = destination.GetFile();
    if (!setting.translated && record) {
        // Later saves, those of the close prompts too, go to the file saved as.
        record->SetFilePath(destination.GetPath());
        MarkWritten(*record, lastWritten, doc.GetViewText(0), true);
    }
    if (!setting.translated && naming.newlyNamed) {
        // The record's name is the file's name as lists show it, cut when long.
        doc.currentName = record->GetName();
        if (doc.GetWindow())
            doc.GetWindow()->ShowRenamedSequence(record->GetName());
    }
    if (!naming.newlyNamed && !doc.fileSpec->name.empty())
        AddRecentFile(doc.fileSpec->GetPath(), doc.GetOriginalKind());
    return true;
}

std::optional<PSaveDestination> PSequenceWriter::AskSaveAsDestination(const PSequence* record,
                                                                      const PSaveDestination::Setting& setting)
{
    // The file must be set by now; DoSaveAs fills it just before calling.
    PFileLocation offer = PSaveDestination::SaveAsOffer(record, *doc.fileSpec, doc.GetCurrentName(), setting);
    std::vector<std::string> types = PSaveDestination::SaveAsTypes(record, setting);
    for (;;) {
        // Each round works on a copy, so an answer that was turned down does not become the next
        // offer by itself.
        PFileLocation chosen = offer;
        if (!doc.GetHost().AskSaveFile(chosen, types))
            return std::nullopt;
        PSaveDestination destination = PSaveDestination::ForSaveAs(chosen, record, setting);
        const std::string refusal = destination.CannotHold(setting);
        // The format is checked first, so the user is not asked about replacing a file that could
        // not hold the sequence anyway. Declining the replacement brings the box back with the
        // same offer.
        if (refusal.empty() && KeepsSourceFile(record, destination))
            continue;
        if (refusal.empty())
            return destination;
        // The box asks again, FASTA first, under the name chosen with FASTA's suffix.
        doc.GetMessages().Note(refusal);
        offer = destination.GetFile();
        offer.type = PSaveFormat::FileType(PSaveFormat::Kind::Fasta);
        // Only the last suffix is exchanged, so "a.b.gb" keeps its "a.b".
        offer.name = std::filesystem::path(offer.name).replace_extension(offer.type).string();
        types = PSaveDestination::SaveAsTypes(record, setting, PSaveFormat::Kind::Fasta);
    }
}

// The file the record was read from, chosen in Save As although it may not be written over or
// in another format than it was read in: the user is asked before it is replaced; true when it
// is not to be.
bool PSequenceWriter::KeepsSourceFile(const PSequence* record, const PSaveDestination& destination)
{
    // A record without a file has no source that could be replaced.
    if (record == nullptr || record->GetFilePath().empty())
        return false;
    std::error_code error;
    // This compares the files themselves, so a link or another spelling of the path counts as the
    // same file. On an error, such as a chosen file that does not exist yet, the result is false
    // and no question is asked.
    if (!std::filesystem::equivalent(destination.GetPath(), record->GetFilePath(), error))
        return false;
    const std::string reason =
        PSaveOverSource::ReplacementReason(*record, doc.GetOriginalKind(), destination.GetFormat());
    if (reason.empty())
        return false;
    return !doc.GetMessages().Confirm(reason + " Replace " + destination.GetFile().name + " all the same?", "Replace",
                                      "Cancel");
}

PSequenceWriter::Naming PSequenceWriter::NameForSave(PSequence* record, const PFileLocation& chosen)
{
    Naming naming;
    if (record == nullptr)
        return naming;
    naming.oldName = record->GetName();
    naming.oldPath = record->GetFilePath();
    // This is decided before the path is set below, which would make the record look as if it had
    // a file already.
    naming.newlyNamed = naming.oldPath.empty() && !record->IsNameFixed();
    if (naming.newlyNamed)
        record->SetDisplayName(chosen.name, nullptr);
    // A record with a fixed name takes the new path but keeps its name. One that already had a
    // file and no fixed name is left alone here, and DoSaveAs sets its path after the write.
    if (naming.newlyNamed || record->IsNameFixed())
        record->SetFilePath(chosen.GetPath());
    return naming;
}

bool PSequenceWriter::DoSave()
{
    // WriteFile may fill in the document's file, so whether there was one must be noted
    // beforehand.
    const bool named = doc.fileSpec && !doc.fileSpec->name.empty();
    if (named && doc.GetViewIndex() == 0)
        return WriteFile();
    if (!WriteFile())
        return false;
    // A successful WriteFile has left the file set, so it is read here without a test.
    if (!doc.fileSpec->name.empty())
        AddRecentFile(doc.fileSpec->GetPath(), doc.GetOriginalKind());
    return true;
}

std::string PSequenceWriter::TakeAlignmentSavePath()
{
    const MSAlignmentSet* set = doc.GetAlignmentSet();
    const RWOrdered* paths = set ? set->GetPendingSavePaths() : nullptr;
    // The position is kept between calls, so each call takes the next path; once they run out the
    // answer is an empty string.
    if (paths == nullptr || nextSavePath >= paths->entries())
        return std::string();
    // The position moves on even when the entry is not a string, so later rows still get their own
    // entries.
    const auto* path = dynamic_cast<const RWCollectableString*>(paths->at(nextSavePath++));
    return path ? path->str() : std::string();
}

bool PSequenceWriter::SaveRequestedSequences()
{
    bool allSaved = true;
    // SaveRequested stands last in the condition, so it runs only for modified records whose save
    // was asked for. A failure does not stop the loop, and the remaining records still get their
    // turn.
    for (auto& record : doc.GetSequenceList())
        if (record->IsModified() && record->IsSaveRequested() && !SaveRequested(*record))
            allSaved = false;
    // Records that are modified but not requested do not count as failures, so they do not keep
    // the document unsaved.
    if (allSaved)
        doc.MarkSaved();
    return allSaved;
}

// A record that takes its file at close is named by it and listed among the recent files.
void PSequenceWriter::TakeFileChosenAtClose(PSequence& record, const PSaveDestination& destination)
{
    if (destination.GetNaming() == PSaveDestination::Naming::OwnFile)
        return;
    // Only the close target also renames the record; with the other namings it keeps its name and
    // takes just the path.
    if (destination.GetNaming() == PSaveDestination::Naming::CloseTarget)
        record.SetDisplayName(destination.GetFile().name, nullptr);
    record.SetFilePath(destination.GetPath());
    AddRecentFile(record.GetFilePath(), record.IsDNA() ? kDnaFileKind : kProteinFileKind);
    doc.GetHost().UpdateMenus();
}

bool PSequenceWriter::SaveRequested(PSequence& record)
{
    // The next path is offered as a callback, so none is used up unless ForRequested calls it.
    const PSaveDestination destination = PSaveDestination::ForRequested(
        record, CurrentSetting(), [this] { return TakeAlignmentSavePath(); });
    // This may give the record its path, so it has to run before the path is read below.
    TakeFileChosenAtClose(record, destination);
    const bool current = doc.GetWindow() && doc.GetRecords().GetShownId() == record.GetId();
    const std::string path = record.GetFilePath();
    // The current record's letters are taken from the window's view 0, the others' from the record
    // itself.
    const std::string letters = current ? doc.GetViewText(0) : record.GetText();
    const std::string shown = path.empty() ? record.GetName() : path;
    // The close prompts sent a record of another layout to a file of the user's choice.
    const std::vector<std::string> header = destination.HeaderFor(record.GetSourceLayout(), record.GetNoteLines());
    if (path.empty()) {
        doc.GetMessages().Error("Unable to save file " + shown + ". The file appears to be read only.");
        return false;
    }
    // The result stays local, so lastWritten keeps describing the shown view's last write.
    const Prepared prepared = Prepare(&record, header, letters, destination);
    if (!WriteText(path, shown, prepared.text))
        return false;
    MarkWritten(record, prepared, letters, current);
    return true;
}
