#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

class PLineTable;
class PSequence;
class PSequenceDoc;

// Reads sequence files into the sequence document: recognises the layout, names the record,
// keeps the letters of the alphabet up to the limit and commits a batch with its last file.
class PSequenceReader {
public:
    explicit PSequenceReader(PSequenceDoc& document) : doc(document) {}

    void Import(std::istream& in, PSequence* record);
    void Load(PLineTable& table, std::size_t lineCount, std::size_t firstLine, bool addOrigin, PSequence* record);

private:
    struct Letters {
        std::string text;
        std::string complement;
        bool overLimit = false;
        bool cancelled = false;
        std::size_t leftOut = 0; // letters of a nucleic-acid load that are not base codes
    };

    // A file too large to be a sequence file, or a binary one, fails as one without letters.
    void RefuseUnreadableFile(const std::string& path, PSequence* record);
    void NameRecord(PSequence& record, const PLineTable& table, int fileFormat);
    // A record without letters: the note, and the batch undone when it was the only file.
    bool GoesOnWithoutLetters(PSequence& record, bool last);
    void ShowLetters(Letters& letters, bool append, bool showsNow);
    static std::vector<std::string> HeaderLines(const PLineTable& table, std::size_t firstLine, bool addOrigin);
    void Finish(const Letters& letters, const PSequence* record, bool append, bool showsNow);
    Letters TakeLetters(PLineTable& table, std::size_t lineCount, std::size_t firstLine, bool append, bool skip);
    bool IsLast(const PSequence* record) const;
    void UndoBatch();
    // False when the previous work could not be saved; nothing is then released.
    bool ReleasePreviousSequence();
    void SetDocumentHeader(const std::vector<std::string>& header);
    void RecordRecentFiles();
    void Commit();
    void NoteOverLimit(const PSequence* record);
    // The file ended before its entry did, or letters of another alphabet were dropped.
    void NoteLettersMissed(const Letters& letters, const PSequence* record);
    std::string FileNameForNotes(const PSequence* record) const;

    PSequenceDoc& doc;
    bool endedEarly = false;
};
