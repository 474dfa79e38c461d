#pragma once

#include "platform/collect/RWCollectable.h"
#include "store/PLetterEdit.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One sequence held by the program: opened from a file, made with New, or taken from the rows
// of an alignment. It reaches files only as text, through the sequence document's writer.
class PSequence : public RWCollectable {
public:
    static constexpr RWClassID kClassId = 20625;
    static constexpr std::size_t kNoteLineWidth = 120;
    static constexpr std::size_t kNoteRecordWidth = 121;
    static constexpr std::size_t kShownNameLength = 15;
    // Tells records apart whatever their names; a copy is another record with an id of its own.
    using Id = std::uint64_t;
    static constexpr Id kNoRecord = 0;

    PSequence() = default;
    // An alignment row: a DNA sequence whose name is fixed.
    PSequence(std::string name, std::string text);

    RWCollectable* newSpecies() const override;
    RWCollectable* copy() const override;
    RWClassID isA() const override;

    Id GetId() const { return id; }
    bool IsSaveRequested() const { return saveRequested; }
    void SetSaveRequested(bool requested) { saveRequested = requested; }
    int GetFileFormat() const { return fileFormat; }
    void SetFileFormat(int format) { fileFormat = format; }
    std::string GetName() const { return name; }
    bool IsDNA() const { return dna; }
    void SetDNA(bool isDna) { dna = isDna; }
    std::string GetText() const { return text; }
    void SetText(std::string letters) { text = std::move(letters); }
    std::string GetNote() const { return note; }
    bool IsModified() const { return modified; }
    void SetModified(bool changed) { modified = changed; }
    long GetFirstBaseNumber() const { return firstBaseNumber; }
    void SetFirstBaseNumber(long number) { firstBaseNumber = number; }
    std::string GetFilePath() const { return filePath; }
    void SetFilePath(std::string path) { filePath = std::move(path); }
    bool IsNameFixed() const { return nameFixed; }
    void SetNameFixed() { nameFixed = true; }

    // What the reader left in the record's file: a Save over that file would lose it.
    enum class ReadGap { None, OverLimit, EndedEarly, MoreEntries, LettersLeftOut };
    ReadGap GetReadGap() const { return readGap; }
    void SetReadGap(ReadGap gap) { readGap = gap; }
    // The layout of the file the record was read from or last written in, as far as the
    // writer is concerned: the program's own, a GenBank entry (one with a LOCUS line), or
    // another (plain text is a file taken through the Import window).
    enum class SourceLayout { Own, GenBank, Fasta, Pir, Embl, Html, PlainText };
    SourceLayout GetSourceLayout() const { return sourceLayout; }
    void SetSourceLayout(SourceLayout layout) { sourceLayout = layout; }
    // The letters as last loaded or saved; what a discarded edit goes back to.
    const std::string& GetSavedText() const { return savedText; }
    void KeepTextAsSaved()
    {
        savedText = text;
        edits.clear();
    }
    // The edits of the letters since they were last loaded or saved, in order: what the
    // features of the header follow.
    const std::vector<PLetterEdit>& GetEdits() const { return edits; }
    void AddEdit(const PLetterEdit& edit) { edits.push_back(edit); }
    // The record's file now holds these letters, whole and in that layout.
    void MarkWritten(const std::string& letters, SourceLayout layout, int format);
    // Back to the letters as last loaded or saved, unchanged.
    void DiscardChanges();

    // Names the record: the name itself when it has at most 15 characters, else its first 12
    // and "...". When another record of the list (not first) already bears that form, a number
    // in brackets sets this one apart, within the 15 characters; true when it did.
    bool SetDisplayName(const std::string& newName, const std::vector<std::unique_ptr<PSequence>>* list);
    // The form a name is shown in, before any number sets it apart.
    static std::string DisplayFormOf(const std::string& name);
    // Keeps each header line as a record of 121 characters.
    void AppendNoteLines(const std::vector<std::string>& lines);
    // The header lines back from the note: whole 120-character pieces, the filler dropped.
    std::vector<std::string> GetNoteLines() const;
    void ReplaceNoteLines(const std::vector<std::string>& lines);

private:
    static Id NextId();

    Id id = NextId();
    bool saveRequested = false;
    int fileFormat = 0;
    std::string name;
    bool dna = false;
    std::string text;
    std::string note;
    bool modified = false;
    long firstBaseNumber = 1;
    std::string filePath;
    bool nameFixed = false;
    ReadGap readGap = ReadGap::None;
    SourceLayout sourceLayout = SourceLayout::Own;
    std::string savedText;
    std::vector<PLetterEdit> edits;
};
