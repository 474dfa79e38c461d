#pragma once

#include "store/PFileLocation.h"
#include "store/PSaveFormat.h"
#include "store/PSequence.h"

#include <optional>
#include <string>
#include <vector>

// Where a save goes and in which format the file is written, decided in one place from the
// record's own file and layout, whether that file may be written over (PSaveOverSource), the
// file chosen in a Save As box and the file chosen at close. The writer only carries the
// decision out.
class PSaveDestination {
public:
    // What a decision depends on besides the record.
    struct Setting {
        std::string defaultFolder;
        int originalKind = 0;
        int shownKind = 0;
        // A translation of the original is shown.
        bool translated = false;
        // The sequence was made with New and the editor has not saved it since.
        bool newSequence = false;
        // The file chosen at close for a changed sequence that had none.
        std::optional<PFileLocation> closeTarget;
    };

    // How a record saved after the close prompts comes by its file.
    enum class Naming {
        OwnFile,        // the file it came from or was saved to
        AlignmentRow,   // the next of the files chosen at close for the alignment's rows
        CloseTarget,    // the file chosen at close for a sequence that had none
    };

    PSaveDestination(PFileLocation file, bool withOrigin, Naming naming = Naming::OwnFile,
                     PSaveFormat::Kind format = PSaveFormat::Kind::Own);

    // The editor's Save: the shown record's own file when the original is shown and the file may
    // be written over; nothing when a Save As must ask, with the reason to tell first, if any.
    static std::optional<PSaveDestination> ForSave(const PSequence* record, const Setting& setting,
                                                   std::string& refusal);
    // The document's file, or for a document without one a file in the default folder under the
    // current name; in the shown record's format.
    static PSaveDestination ForDocumentFile(const std::optional<PFileLocation>& documentFile,
                                            const std::string& currentName, const PSequence* shown,
                                            const Setting& setting);
    // The file the shown original belongs to: the record's own, the default folder for a record
    // without one, the document's when no record is shown.
    static PFileLocation OwnFile(const PSequence* record, const std::optional<PFileLocation>& documentFile,
                                 const Setting& setting);
    // What the Save As box offers: a translation in the default folder under the own file's name
    // without its suffix; the original under the name its file may take, else the current name,
    // as the type of the format its file keeps (also when that file may not be written over).
    static PFileLocation SaveAsOffer(const PSequence* record, const PFileLocation& own, const std::string& currentName,
                                     const Setting& setting);
    // The Save As box's type list: the offer's own format first (a standard one when the record's
    // file keeps one, else the program's layout for the shown kind, "*.seq (*.seq)"), then the
    // others; `first` puts that format first instead.
    static std::vector<std::string> SaveAsTypes(const PSequence* record, const Setting& setting,
                                                std::optional<PSaveFormat::Kind> first = std::nullopt);
    // The Save As box's answer, its name given the suffix of its chosen type when it has none;
    // the format a known suffix of the name asks for, else the chosen type's, else the one the
    // shown record keeps.
    static PSaveDestination ForSaveAs(PFileLocation chosen, const PSequence* shown, const Setting& setting);
    // Why the format cannot hold what is shown, naming the formats that keep it all; empty when
    // it can. EMBL holds no protein, and a translation has no place in its DNA's GenBank record.
    std::string CannotHold(const Setting& setting) const;
    // A record written after the close prompts: its own file, the next file chosen at close for the
    // alignment's rows (nextRowPath is called only for a row) or the file chosen for it at close.
    template <typename NextRowPath>
    static PSaveDestination ForRequested(const PSequence& record, const Setting& setting, NextRowPath nextRowPath)
    {
        if (IsUnsavedAlignmentRow(record))
            return PSaveDestination(PFileLocation::FromPath(nextRowPath()), true, Naming::AlignmentRow);
        return ForRequestedRecord(record, setting);
    }

    const PFileLocation& GetFile() const { return file; }
    std::string GetPath() const { return file.GetPath(); }
    // An "ORIGIN" line goes before the letters (a new sequence, one saved under a file chosen at
    // close, an alignment row).
    bool WritesOrigin() const { return withOrigin; }
    Naming GetNaming() const { return naming; }
    PSaveFormat::Kind GetFormat() const { return format; }
    // The header lines a record read from a file of the given layout is written under here: as
    // they are for a standard format, whose writer makes a header of its own where it needs one.
    std::vector<std::string> HeaderFor(PSequence::SourceLayout from, const std::vector<std::string>& header) const;

    // "seq" for DNA, "rna" for RNA, "pro" for protein and anything else.
    static std::string FileTypeForKind(int kind);

private:
    static bool IsUnsavedAlignmentRow(const PSequence& record);
    static PSaveDestination ForRequestedRecord(const PSequence& record, const Setting& setting);
    static bool WithOrigin(const Setting& setting);
    // The format a record's own file keeps; the program's own when none is shown.
    static PSaveFormat::Kind KeptFormat(const PSequence* record);

    PFileLocation file;
    bool withOrigin = false;
    Naming naming = Naming::OwnFile;
    PSaveFormat::Kind format = PSaveFormat::Kind::Own;
};
