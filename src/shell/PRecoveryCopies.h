#pragma once

#include "database/POrderFormFile.h"

#include <filesystem>
#include <string>
#include <vector>

class PPrimerDatabaseDoc;
class PSequenceDoc;

// Copies of unsaved work, kept while the program runs and when it must end without asking (a
// signal, the display gone), in a folder of the user's data folder that only the user may read, and what the next
// start does with them: put them where the user finds them, or drop them.
class PRecoveryCopies {
public:
    static constexpr const char* kFolderName = "recovery";
    static constexpr const char* kOffer =
        "The program ended last time without asking, and kept copies of the work that was not saved. "
        "Recover them or discard them?";
    static constexpr const char* kReplaceDatabases =
        "The primer databases were changed and not saved when the program ended. Replace the saved primer "
        "databases with the recovered ones?";

    // A kept sequence: its copy, the file it came from (empty for one never saved) and its kind.
    struct Sequence {
        std::string copyPath;
        std::string sourcePath;
        int kind = 0;
    };

    // The folder within the data folder (which ends in '/').
    explicit PRecoveryCopies(const std::string& dataFolder);

    const std::string& GetFolder() const { return folder; }
    // Returns false when a copy could not be made. Copies kept to replace the earlier ones of
    // this run take their places; else they are kept beside those there.
    bool KeepSequences(PSequenceDoc& doc, bool shownSequenceEdited, bool replaceEarlier);
    // Each returns the copy's path, empty when it could not be made.
    std::string KeepOrderForm(const POrderFormFile::Texts& texts);
    // The list with the database shown put back in as it stands.
    std::string KeepDatabases(const PPrimerDatabaseDoc& databases);

    bool Exist() const;
    // The copies still kept, each by its whole path.
    std::vector<std::string> Paths() const;
    // The kept sequences, in the order they were kept, to be opened again as unsaved work.
    std::vector<Sequence> Sequences() const;
    // The sequences opened again are no longer kept.
    void ForgetSequences();
    bool HasDatabases() const;
    // The kept databases in place of those of the table; false when they could not be put
    // there (then they stay kept).
    bool RecoverDatabases(const std::string& tablePath);
    // The order forms go to the folder under names not taken there; returns their paths.
    // What could not be moved stays.
    std::vector<std::string> PlaceOrderForms(const std::string& targetFolder);
    void Discard();

private:
    bool MakeFolder();
    // The name the copy was kept under; empty when it could not be kept.
    std::string Keep(const std::filesystem::path& path, const std::string& bytes);
    // Which file each copy of a sequence came from; no index when none is kept.
    bool WriteIndex(const std::string& index);
    static bool MakeOwnerOnly(const std::string& path);
    std::vector<std::string> Files() const;

    std::string folder;
};
