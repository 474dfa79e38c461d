#include "shell/PSavePrompts.h"

#include "store/PSaveDestination.h"
#include "store/PSaveOverSource.h"
#include "store/PSequence.h"
#include "store/PSequenceDoc.h"
#include "store/PSequenceWindow.h"
#include "store/PSequenceWriter.h"
#include "align/MSAlignmentSet.h"
#include "platform/collect/RWCollectableString.h"
#include "platform/collect/RWOrdered.h"
#include "platform/collect/SafeFileWriter.h"
#include "platform/toolkit/XvtSaveBoxStart.h"
#include "platform/toolkit/xvt_dm.h"
#include "platform/toolkit/xvt_fsys.h"

namespace {

ASK_RESPONSE AskSave(const std::string& question)
{
    return xvt_dm_post_ask("Save", "Discard", "Cancel", "%s", question.c_str());
}

// The box starts where the program's save boxes start, under the name given.
bool AskFile(const std::string& type, const std::string& name, FILE_SPEC& spec)
{
    spec.dir.path.clear();
    spec.type = type;
    spec.name = XvtSaveBoxStart::ProposedName(name, "", type);
    return xvt_dm_post_file_save(&spec, "Save as:") == FL_OK;
}

std::string JoinPath(const std::string& folder, const std::string& name)
{
    return !folder.empty() && folder.back() == '/' ? folder + name : folder + '/' + name;
}

// Whether a save could write the file; when not, the user is told why at once.
bool CanWrite(const std::string& path)
{
    SafeFileWriter writer(path);
    if (writer.checkTarget())
        return true;
    xvt_dm_post_error("%s", PSequenceWriter::SaveFailureText(path, writer).c_str());
    return false;
}

// After a file that cannot be written: another file, the changes discarded, or a cancel.
ASK_RESPONSE AskAnotherFile(const std::string& name)
{
    return xvt_dm_post_ask("Save As", "Discard", "Cancel", "Save changes to \"%s\" in another file?", name.c_str());
}

} // namespace

std::string PSavePrompts::AlignmentDisplayName(const PSequenceDoc& document)
{
    const MSAlignmentSet* set = document.GetAlignmentSet();
    if (set == nullptr || !set->IsNamed())
        return "New AlignSeq";
    return set->GetPath().data();
}

bool PSavePrompts::Run()
{
    doc.RequestSave();
    if (!AskAboutAlignment() || !AskAboutSequences())
        return false;
    for (const auto& [record, path] : filesInsteadOfSources)
        record->SetFilePath(path);
    if (MSAlignmentSet* set = doc.GetAlignmentSet()) {
        auto* paths = savePaths.empty() ? nullptr : new RWOrdered;
        for (const std::string& path : savePaths)
            paths->insert(new RWCollectableString(path.c_str()));
        set->SetPendingSavePaths(paths);
    }
    return true;
}

bool PSavePrompts::AskAboutAlignment()
{
    MSAlignmentSet* set = doc.GetAlignmentSet();
    const PSequenceWindow* window = doc.GetWindow();
    if (set == nullptr || (set->IsNamed() && !(window && window->IsAlignmentModified())))
        return true;
    alignmentPathBefore = set->GetPath();
    alignmentAsked = true;
    switch (AskSave("Save " + AlignmentDisplayName(doc))) {
    case RESP_DEFAULT:
        return ChooseAlignmentFile(*set);
    case RESP_2:
        set->SetModified(0);
        return true;
    default:
        return false;
    }
}

// The alignment's own file, or one the user names for an alignment without one; a file that
// cannot be written is said at once and asked about again. False for a cancel.
bool PSavePrompts::ChooseAlignmentFile(MSAlignmentSet& set)
{
    bool askFile = !set.IsNamed();
    for (;;) {
        if (askFile) {
            FILE_SPEC spec;
            if (!AskFile("aln", AlignmentDisplayName(doc), spec))
                return false;
            set.SetPath(JoinPath(spec.dir.path, spec.name).c_str());
        }
        if (CanWrite(set.GetPath().str())) {
            set.SetModified(1);
            return true;
        }
        switch (AskAnotherFile(AlignmentDisplayName(doc))) {
        case RESP_DEFAULT:
            askFile = true;
            break;
        case RESP_2:
            UndoAlignmentPath();
            set.SetModified(0);
            return true;
        default:
            UndoAlignmentPath();
            return false;
        }
    }
}

bool PSavePrompts::AskAboutSequences()
{
    for (const auto& record : doc.GetSequenceList()) {
        if (!record->IsModified())
            continue;
        const ASK_RESPONSE answer = AskSave("Save changes to \"" + record->GetName() + "\" before closing?");
        if (answer == RESP_2) {
            record->SetSaveRequested(false);
            continue;
        }
        if (answer != RESP_DEFAULT) {
            UndoAlignmentPath();
            return false;
        }
        record->SetSaveRequested(true);
        if (!record->GetFilePath().empty()) {
            if (ChooseFileInsteadOfSource(*record) && AskAgainWhileUnwritable(*record))
                continue;
            UndoAlignmentPath();
            return false;
        }
        if (!ChooseNewFile(*record)) {
            UndoAlignmentPath();
            if (record->IsNameFixed())
                savePaths.clear();
            else
                doc.ForgetSaveTarget();
            return false;
        }
    }
    return true;
}

// A sequence without a file goes to one the user names; one that cannot be written is said at
// once, before anything closes or is opened, and asked about again. False for a cancel.
bool PSavePrompts::ChooseNewFile(PSequence& record)
{
    for (;;) {
        FILE_SPEC spec;
        if (!AskFile(PSaveDestination::FileTypeForKind(doc.GetOriginalKind()), record.GetName(), spec))
            return false;
        if (CanWrite(JoinPath(spec.dir.path, spec.name))) {
            if (record.IsNameFixed())
                savePaths.push_back(JoinPath(spec.dir.path, spec.name));
            else
                doc.ChooseSaveTarget(PFileLocation{spec.dir.path, spec.type, spec.name});
            return true;
        }
        switch (AskAnotherFile(record.GetName())) {
        case RESP_DEFAULT:
            break;
        case RESP_2:
            record.SetSaveRequested(false);
            return true;
        default:
            return false;
        }
    }
}

// A sequence whose file may not be written over goes to a file the user chooses; false when
// the user cancels that choice.
bool PSavePrompts::ChooseFileInsteadOfSource(PSequence& record)
{
    const std::string refusal = PSaveOverSource::Refusal(record, doc.GetOriginalKind());
    if (refusal.empty())
        return true;
    xvt_dm_post_note("%s", refusal.c_str());
    return ChooseFile(record, record.GetFilePath());
}

// A file the save would be refused is said at once, before anything else is asked or closed;
// the user then saves elsewhere, discards the changes or cancels. False for a cancel.
bool PSavePrompts::AskAgainWhileUnwritable(PSequence& record)
{
    for (;;) {
        const std::string path = TargetOf(record);
        if (CanWrite(path))
            return true;
        switch (AskAnotherFile(record.GetName())) {
        case RESP_DEFAULT:
            if (!ChooseFile(record, path))
                return false;
            break;
        case RESP_2:
            record.SetSaveRequested(false);
            std::erase_if(filesInsteadOfSources, [&record](const auto& chosen) { return chosen.first == &record; });
            return true;
        default:
            return false;
        }
    }
}

// A file in the folder of the given one, of the user's choice; false when the user cancels.
bool PSavePrompts::ChooseFile(PSequence& record, const std::string& besides)
{
    FILE_SPEC spec;
    spec.dir.path = PFileLocation::FromPath(besides).folder;
    spec.type = PSaveDestination::FileTypeForKind(doc.GetOriginalKind());
    spec.name = PSaveOverSource::ProposedName(record, spec.type);
    if (xvt_dm_post_file_save(&spec, "Save as:") != FL_OK)
        return false;
    std::erase_if(filesInsteadOfSources, [&record](const auto& chosen) { return chosen.first == &record; });
    filesInsteadOfSources.emplace_back(&record, JoinPath(spec.dir.path, spec.name));
    return true;
}

std::string PSavePrompts::TargetOf(const PSequence& record) const
{
    for (const auto& [chosenFor, path] : filesInsteadOfSources) {
        if (chosenFor == &record)
            return path;
    }
    return record.GetFilePath();
}

// Only an alignment that was asked about may have been given another file.
void PSavePrompts::UndoAlignmentPath()
{
    MSAlignmentSet* set = doc.GetAlignmentSet();
    if (set != nullptr && alignmentAsked)
        set->SetPath(alignmentPathBefore);
}
