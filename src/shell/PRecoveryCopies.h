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

    // The folder within the data folder (which ends in '/').
    explicit PRecoveryCopies(const std::string& dataFolder);

    const std::string& GetFolder() const { return folder; }
    // Each write returns false when the copy could not be made.
    bool KeepSequences(PSequenceDoc& doc, bool shownSequenceEdited);
    bool KeepOrderForm(const POrderFormFile::Texts& texts);
    // The list with the database shown put back in as it stands.
    bool KeepDatabases(const PPrimerDatabaseDoc& databases);

    bool Exist() const;
    // The sequences and forms go to the folder under names not taken there, the databases back
    // into the table; returns the paths the user is told of. What could not be moved stays.
    std::vector<std::string> Recover(const std::string& targetFolder, const std::string& tablePath);
    void Discard();

private:
    bool MakeFolder();
    bool Keep(const std::string& name, const std::string& bytes);
    static bool MakeOwnerOnly(const std::string& path);
    std::vector<std::string> Files() const;

    std::string folder;
};
