#include "shell/PRecoveryCopies.h"

#include "database/PPrimerDatabaseDoc.h"
#include "database/PPrimerDatabaseTable.h"
#include "platform/collect/SafeFileWriter.h"
#include "store/PSequence.h"
#include "store/PSequenceDoc.h"
#include "store/PSequenceTextWriter.h"
#include "store/PSaveDestination.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr fs::perms kOwnerOnlyFile = fs::perms::owner_read | fs::perms::owner_write;

// A record's name as one file name: no folder parts, nothing hidden.
std::string FileNameFor(const std::string& name)
{
    std::string safe = fs::path(name).filename().string();
    std::replace_if(safe.begin(), safe.end(), [](unsigned char c) { return std::iscntrl(c) != 0; }, '_');
    while (!safe.empty() && safe.front() == '.')
        safe.erase(safe.begin());
    return safe.empty() ? "sequence" : safe;
}

std::vector<std::string> HeaderOf(const PSequence& record)
{
    const PSequence::SourceLayout layout = record.GetSourceLayout();
    if (layout == PSequence::SourceLayout::Own || layout == PSequence::SourceLayout::GenBank)
        return record.GetNoteLines();
    return PSequenceTextWriter::HeaderInOwnLayout(record.GetNoteLines(), layout == PSequence::SourceLayout::Html);
}

// The first of name, name-2, name-3 ... that is not taken in the folder.
fs::path FreePath(const fs::path& folder, const std::string& name)
{
    const fs::path wanted(name);
    fs::path path = folder / wanted;
    std::error_code error;
    for (int number = 2; fs::exists(path, error); ++number)
        path = folder / (wanted.stem().string() + "-" + std::to_string(number) + wanted.extension().string());
    return path;
}

} // namespace

PRecoveryCopies::PRecoveryCopies(const std::string& dataFolder) : folder(dataFolder + kFolderName + "/")
{
}

bool PRecoveryCopies::KeepSequences(PSequenceDoc& doc, bool shownSequenceEdited)
{
    bool allKept = true;
    for (const auto& record : doc.GetSequenceList()) {
        const bool shown = doc.GetRecords().IsShown(*record);
        if (!record->IsModified() && !(shown && shownSequenceEdited))
            continue;
        const int kind = shown ? doc.GetOriginalKind() : (record->IsDNA() ? PSequenceDoc::kDNA : PSequenceDoc::kProtein);
        std::string name = FileNameFor(record->GetName());
        if (fs::path(name).extension().empty())
            name += "." + PSaveDestination::FileTypeForKind(kind);
        const std::string letters = shown ? doc.GetViewText(0) : record->GetText();
        allKept = Keep(name, PSequenceTextWriter::Format(HeaderOf(*record), true, letters)) && allKept;
    }
    return allKept;
}

bool PRecoveryCopies::KeepOrderForm(const POrderFormFile::Texts& texts)
{
    if (!MakeFolder())
        return false;
    const fs::path path = FreePath(folder, std::string("order-form.") + POrderFormFile::kType);
    std::string error;
    return POrderFormFile::Write(path.string(), texts, error) && MakeOwnerOnly(path.string());
}

bool PRecoveryCopies::KeepDatabases(const PPrimerDatabaseDoc& databases)
{
    std::vector<PDatabasePrimer> list = databases.GetDatabases();
    if (databases.HasWorkingCopy()) {
        PDatabasePrimer current = databases.GetCurrentDatabase();
        current.SetCommitted(true);
        const auto same = [&current](const PDatabasePrimer& entry) { return entry.GetName() == current.GetName(); };
        list.erase(std::remove_if(list.begin(), list.end(), same), list.end());
        list.push_back(std::move(current));
    }
    std::ostringstream bytes;
    PPrimerDatabaseTable::Write(bytes, list);
    return Keep(PPrimerDatabaseTable::kFileName, bytes.str());
}

bool PRecoveryCopies::MakeFolder()
{
    std::error_code error;
    fs::create_directories(folder, error);
    if (error)
        return false;
    // The copies hold the user's unpublished sequences and addresses.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
    return !error;
}

bool PRecoveryCopies::Keep(const std::string& name, const std::string& bytes)
{
    if (!MakeFolder())
        return false;
    // Copies of two sequences of one name stay apart; the databases are one table.
    const fs::path path = name == PPrimerDatabaseTable::kFileName ? fs::path(folder + name) : FreePath(folder, name);
    SafeFileWriter writer(path);
    writer.write(bytes);
    return writer.commit() && MakeOwnerOnly(path.string());
}

bool PRecoveryCopies::MakeOwnerOnly(const std::string& path)
{
    std::error_code error;
    fs::permissions(path, kOwnerOnlyFile, fs::perm_options::replace, error);
    return !error;
}

std::vector<std::string> PRecoveryCopies::Files() const
{
    std::vector<std::string> files;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error))
            files.push_back(entry.path().filename().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

bool PRecoveryCopies::Exist() const
{
    return !Files().empty();
}

std::vector<std::string> PRecoveryCopies::Recover(const std::string& targetFolder, const std::string& tablePath)
{
    std::vector<std::string> placed;
    for (const std::string& name : Files()) {
        const fs::path source = folder + name;
        std::error_code error;
        if (name == PPrimerDatabaseTable::kFileName) {
            const PPrimerDatabaseTable::Loaded loaded = PPrimerDatabaseTable::Read(source.string());
            std::string writeError;
            if (loaded.status == PPrimerDatabaseTable::Status::Read &&
                PPrimerDatabaseTable::Write(tablePath, loaded.databases, writeError)) {
                fs::remove(source, error);
                placed.push_back(tablePath);
            }
            continue;
        }
        const fs::path target = FreePath(targetFolder, name);
        fs::rename(source, target, error);
        if (!error)
            placed.push_back(target.string());
    }
    return placed;
}

void PRecoveryCopies::Discard()
{
    for (const std::string& name : Files()) {
        std::error_code error;
        fs::remove(folder + name, error);
    }
}
