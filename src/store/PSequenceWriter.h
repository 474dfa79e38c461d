#pragma once

#include "store/PFileLocation.h"
#include "store/PSaveDestination.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class PSequence;
class PSequenceDoc;
class SafeFileWriter;

// Writes sequences back in the program's sequence file form, each to the file its
// PSaveDestination names. Every file is replaced whole or not at all; a failed write is reported
// and leaves the sequence marked as modified.
class PSequenceWriter {
public:
    explicit PSequenceWriter(PSequenceDoc& document) : doc(document) {}

    bool WriteFile();
    // The editor's Save: the shown sequence to its own file; Save As when it has none, when a
    // translation is shown, or, after saying why, when its file may not be written over.
    bool Save();
    bool DoSaveAs();
    bool DoSave();
    bool SaveRequestedSequences();

    // What the user is told when the file at path, shown as file, could not be written: the cause
    // the system gave; a refused permission is the file's when it is read only, else its folder's.
    static std::string SaveFailureText(const std::string& path, const std::string& file, int errorNumber,
                                       bool fileReadOnly);
    // The same for a failed writer, in its own words where the thing at the path may not be
    // replaced (a named pipe, a folder, a device, a socket).
    static std::string SaveFailureText(const std::string& file, const SafeFileWriter& writer);

private:
    // How Save As named the record, so that a failed write can undo it.
    struct Naming {
        bool newlyNamed = false;
        std::string oldName;
        std::string oldPath;
    };

    // A file's text in its format, and the header it holds.
    struct Prepared {
        PSaveFormat::Kind format = PSaveFormat::Kind::Own;
        std::vector<std::string> header;
        std::string text;
    };

    PSaveDestination::Setting CurrentSetting() const;
    // The Save As box's answer, asked again where the chosen format cannot hold what is shown;
    // nothing when the user cancels.
    std::optional<PSaveDestination> AskSaveAsDestination(const PSequence* record,
                                                         const PSaveDestination::Setting& setting);
    bool KeepsSourceFile(const PSequence* record, const PSaveDestination& destination);
    Naming NameForSave(PSequence* record, const PFileLocation& chosen);
    bool WriteShown(const PSaveDestination& destination, const std::vector<std::string>& header);
    // The features of the record's header follow its edits; what was dropped or could not be
    // followed is told, naming the file.
    Prepared Prepare(const PSequence* record, const std::vector<std::string>& header, std::string_view letters,
                     const PSaveDestination& destination);
    bool WriteText(const std::string& path, const std::string& shownName, const std::string& text);
    bool SaveRequested(PSequence& record);
    void TakeFileChosenAtClose(PSequence& record, const PSaveDestination& destination);
    void AddRecentFile(const std::string& path, int kind);
    void MarkCurrentSaved();
    // The record's file now holds the letters under the header.
    void MarkWritten(PSequence& record, const Prepared& written, const std::string& letters, bool current);
    // The next of the paths chosen at close for the alignment's rows, in row order.
    std::string TakeAlignmentSavePath();

    PSequenceDoc& doc;
    std::size_t nextSavePath = 0;
    // What the shown view's last write held, for its record to take.
    Prepared lastWritten;
};
