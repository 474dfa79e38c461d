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
#include "platform/toolkit/xvt_dm.h"
#include "platform/toolkit/xvt_fsys.h"

namespace {

ASK_RESPONSE AskSave(const std::string& question)
{
    return xvt_dm_post_ask("Save", "Discard", "Cancel", "%s", question.c_str());
}

bool AskFile(const std::string& type, FILE_SPEC& spec)
{
    xvt_fsys_get_default_dir(&spec.dir);
    spec.type = type;
    spec.name.clear();
    return xvt_dm_post_file_save(&spec, "Save as:") == FL_OK;
}

std::string JoinPath(const std::string& folder, const std::string& name)
{
    return !folder.empty() && folder.back() == '/' ? folder + name : folder + '/' + name;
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
    alignmentNamedBefore = set->IsNamed();
    switch (AskSave("Save " + AlignmentDisplayName(doc))) {
    case RESP_DEFAULT:
        if (!set->IsNamed()) {
            FILE_SPEC spec;
            if (!AskFile("aln", spec))
                return false;
            set->SetPath(JoinPath(spec.dir.path, spec.name).c_str());
        }
        set->SetModified(1);
        return true;
    case RESP_2:
        set->SetModified(0);
        return true;
    default:
        return false;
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
        FILE_SPEC spec;
        if (!AskFile(PSaveDestination::FileTypeForKind(doc.GetOriginalKind()), spec)) {
            UndoAlignmentPath();
            if (record->IsNameFixed())
                savePaths.clear();
            else
                doc.ForgetSaveTarget();
            return false;
        }
        if (record->IsNameFixed())
            savePaths.push_back(JoinPath(spec.dir.path, spec.name));
        else
            doc.ChooseSaveTarget(PFileLocation{spec.dir.path, spec.type, spec.name});
    }
    return true;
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
        SafeFileWriter writer(path);
        if (writer.checkTarget())
            return true;
        xvt_dm_post_error("%s", PSequenceWriter::SaveFailureText(path, writer).c_str());
        switch (xvt_dm_post_ask("Save As", "Discard", "Cancel", "Save changes to \"%s\" in another file?",
                                record.GetName().c_str())) {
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

void PSavePrompts::UndoAlignmentPath()
{
    MSAlignmentSet* set = doc.GetAlignmentSet();
    if (set != nullptr && !alignmentNamedBefore)
        set->SetPath(alignmentPathBefore);
}
