#pragma once

#include "database/POrderFormFile.h"

#include <string>
#include <vector>

class PPrimerDatabaseDoc;
class PSequenceDoc;

// Copies of unsaved work kept when the program must end without asking (a signal, the display
// gone), in a folder of the user's data folder that only the user may read, and what the next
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
    // Each write returns false when the copy could not be made.
    bool KeepSequences(PSequenceDoc& doc, bool shownSequenceEdited);
    bool KeepOrderForm(const POrderFormFile::Texts& texts);
    // The list with the database shown put back in as it stands.
    bool KeepDatabases(const PPrimerDatabaseDoc& databases);

    bool Exist() const;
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
    std::string Keep(const std::string& name, const std::string& bytes);
    // Notes in the index which file a copy of a sequence came from.
    bool Index(const std::string& copyName, const std::string& sourcePath, int kind);
    static bool MakeOwnerOnly(const std::string& path);
    std::vector<std::string> Files() const;

    std::string folder;
};
