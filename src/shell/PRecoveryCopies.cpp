#include "shell/PRecoveryCopies.h"

#include "database/PPrimerDatabaseDoc.h"
#include "database/PPrimerDatabaseTable.h"
#include "platform/collect/SafeFileWriter.h"
#include "store/PSequence.h"
#include "store/PSequenceDoc.h"
#include "store/PSaveFormat.h"
#include "store/PSequenceAlphabet.h"
#include "store/PSequenceTextWriter.h"
#include "store/PSaveDestination.h"

#include <algorithm>
#include <cstdlib>
#include <cctype>
#include <fstream>
#include <iterator>
#include <optional>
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

// Which file each sequence's copy came from: kind, copy name and source path, each ended by a
// zero byte. Copies never begin with a dot, so it is never taken for one.
constexpr const char* kIndexName = ".index";

// The copy in a form that reads back under the record's name and in the format its file keeps
// (GenBank, EMBL or FASTA, with the features moved by the edits), so that it is saved in that
// format again; any other in the program's own form.
std::string CopyOf(const PSequence& record, const std::string& letters)
{
    const PSequence::SourceLayout layout = record.GetSourceLayout();
    const std::optional<PSaveFormat::Kind> kept = PSaveFormat::KeptFormat(record, record.GetNoteLines());
    if (kept && *kept != PSaveFormat::Kind::Own) {
        const std::vector<std::string> header =
            PSaveFormat::FollowEdits(record.GetNoteLines(), record.GetEdits(), record.GetSavedText(), letters).header;
        const int kind = record.IsDNA() ? PSequenceAlphabet::kDNA : PSequenceAlphabet::kProtein;
        const PRecordFacts facts = PSaveFormat::FactsOf(header, record.GetName(), kind, PSaveFormat::Today());
        return PSaveFormat::Text(*kept, header, letters, facts, true);
    }
    if (layout == PSequence::SourceLayout::Own)
        return PSequenceTextWriter::Format(record.GetNoteLines(), true, letters);
    return PSequenceTextWriter::Format(
        PSequenceTextWriter::HeaderInOwnLayout(record.GetNoteLines(), layout == PSequence::SourceLayout::Html), true,
        letters);
}

std::string ReadWhole(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The first of name, name-2, name-3 ... that is not taken in the folder.
template <typename Taken>
fs::path FreePath(const fs::path& folder, const std::string& name, Taken taken)
{
    const fs::path wanted(name);
    fs::path path = folder / wanted;
    for (int number = 2; taken(path); ++number)
        path = folder / (wanted.stem().string() + "-" + std::to_string(number) + wanted.extension().string());
    return path;
}

fs::path FreePath(const fs::path& folder, const std::string& name)
{
    return FreePath(folder, name, [](const fs::path& path) {
        std::error_code error;
        return fs::exists(path, error);
    });
}

} // namespace

PRecoveryCopies::PRecoveryCopies(const std::string& dataFolder) : folder(dataFolder + kFolderName + "/")
{
}

bool PRecoveryCopies::KeepSequences(PSequenceDoc& doc, bool shownSequenceEdited, bool replaceEarlier)
{
    const std::vector<Sequence> earlier = replaceEarlier ? Sequences() : std::vector<Sequence>{};
    std::string index = replaceEarlier ? std::string() : ReadWhole(folder + kIndexName);
    std::vector<std::string> kept;
    bool allKept = true;
    for (const auto& record : doc.GetSequenceList()) {
        const bool shown = doc.GetRecords().IsShown(*record);
        if (!record->IsModified() && !(shown && shownSequenceEdited))
            continue;
        const int kind = shown ? doc.GetOriginalKind() : (record->IsDNA() ? PSequenceDoc::kDNA : PSequenceDoc::kProtein);
        std::string name = FileNameFor(record->GetName());
        if (fs::path(name).extension().empty())
            name += "." + PSaveDestination::FileTypeForKind(kind);
        // A round's copy takes the place of the last round's under its name, never the place of
        // one this round made or one of another run.
        const auto taken = [&](const fs::path& path) {
            const std::string file = path.filename().string();
            const bool earlierCopy = std::any_of(earlier.begin(), earlier.end(), [&](const Sequence& sequence) {
                return fs::path(sequence.copyPath).filename() == file;
            });
            std::error_code error;
            return std::find(kept.begin(), kept.end(), file) != kept.end() || (!earlierCopy && fs::exists(path, error));
        };
        const std::string letters = shown ? doc.GetViewText(0) : record->GetText();
        const std::string placed = Keep(FreePath(folder, name, taken), CopyOf(*record, letters));
        allKept = !placed.empty() && allKept;
        if (placed.empty())
            continue;
        kept.push_back(placed);
        for (const std::string& field : {std::to_string(kind), placed, record->GetFilePath()})
            index.append(field).push_back('\0');
    }
    allKept = WriteIndex(index) && allKept;
    // Only now, with the new copies and their index in place, do the last round's go.
    std::error_code error;
    for (const Sequence& sequence : earlier)
        if (std::find(kept.begin(), kept.end(), fs::path(sequence.copyPath).filename().string()) == kept.end())
            fs::remove(sequence.copyPath, error);
    return allKept;
}

std::string PRecoveryCopies::KeepOrderForm(const POrderFormFile::Texts& texts)
{
    if (!MakeFolder())
        return {};
    const fs::path path = FreePath(folder, std::string("order-form.") + POrderFormFile::kType);
    std::string error;
    return POrderFormFile::Write(path.string(), texts, error) && MakeOwnerOnly(path.string()) ? path.string()
                                                                                              : std::string();
}

std::string PRecoveryCopies::KeepDatabases(const PPrimerDatabaseDoc& databases)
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
    // The databases are one table, kept anew in place of the last.
    const std::string kept = Keep(folder + PPrimerDatabaseTable::kFileName, bytes.str());
    return kept.empty() ? kept : folder + kept;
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

std::string PRecoveryCopies::Keep(const fs::path& path, const std::string& bytes)
{
    if (!MakeFolder())
        return {};
    SafeFileWriter writer(path);
    writer.write(bytes);
    return writer.commit() && MakeOwnerOnly(path.string()) ? path.filename().string() : std::string();
}

bool PRecoveryCopies::WriteIndex(const std::string& index)
{
    const fs::path path = folder + kIndexName;
    std::error_code error;
    if (index.empty())
        return !fs::remove(path, error) || !error;
    if (!MakeFolder())
        return false;
    SafeFileWriter writer(path);
    writer.write(index);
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
        // Copies never begin with a dot: a dot file is the index, or a write an end cut short.
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file(error) && !name.starts_with("."))
            files.push_back(name);
    }
    std::sort(files.begin(), files.end());
    return files;
}

bool PRecoveryCopies::Exist() const
{
    return !Files().empty();
}

std::vector<std::string> PRecoveryCopies::Paths() const
{
    std::vector<std::string> paths = Files();
    for (std::string& name : paths)
        name = folder + name;
    return paths;
}

std::vector<PRecoveryCopies::Sequence> PRecoveryCopies::Sequences() const
{
    std::vector<std::string> fields;
    const std::string index = ReadWhole(folder + kIndexName);
    for (std::size_t start = 0, end = 0; (end = index.find('\0', start)) != std::string::npos; start = end + 1)
        fields.push_back(index.substr(start, end - start));
    const std::vector<std::string> files = Files();
    std::vector<Sequence> sequences;
    for (std::size_t i = 0; i + 2 < fields.size(); i += 3) {
        const std::string& copyName = fields[i + 1];
        // Only a plain name of a copy still there: the index is not trusted to point elsewhere.
        if (copyName.find('/') != std::string::npos || std::find(files.begin(), files.end(), copyName) == files.end())
            continue;
        sequences.push_back({folder + copyName, fields[i + 2], std::atoi(fields[i].c_str())});
    }
    return sequences;
}

void PRecoveryCopies::ForgetSequences()
{
    std::error_code error;
    for (const Sequence& sequence : Sequences())
        fs::remove(sequence.copyPath, error);
    fs::remove(folder + kIndexName, error);
}

bool PRecoveryCopies::HasDatabases() const
{
    const std::vector<std::string> files = Files();
    return std::find(files.begin(), files.end(), PPrimerDatabaseTable::kFileName) != files.end();
}

bool PRecoveryCopies::RecoverDatabases(const std::string& tablePath)
{
    const fs::path source = folder + PPrimerDatabaseTable::kFileName;
    const PPrimerDatabaseTable::Loaded loaded = PPrimerDatabaseTable::Read(source.string());
    std::string writeError;
    if (loaded.status != PPrimerDatabaseTable::Status::Read ||
        !PPrimerDatabaseTable::Write(tablePath, loaded.databases, writeError))
        return false;
    std::error_code error;
    fs::remove(source, error);
    return true;
}

std::vector<std::string> PRecoveryCopies::PlaceOrderForms(const std::string& targetFolder)
{
    std::vector<std::string> placed;
    const std::string suffix = std::string(".") + POrderFormFile::kType;
    for (const std::string& name : Files()) {
        if (!name.ends_with(suffix))
            continue;
        const fs::path target = FreePath(targetFolder, name);
        std::error_code error;
        fs::rename(folder + name, target, error);
        if (!error)
            placed.push_back(target.string());
    }
    return placed;
}

void PRecoveryCopies::Discard()
{
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        if (entry.is_regular_file(error))
            fs::remove(entry.path(), error);
}
