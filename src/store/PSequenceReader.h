#pragma once

#include "store/PSequence.h"
#include "store/PUnreadableFile.h"

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

class PLineTable;
struct PLayoutScan;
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

    // A read cancelled in its progress window: nothing it began stays.
    void CancelRead();
    // A file that is no sequence file (empty, compressed, binary, too large) fails as one
    // without letters, its note giving the reason.
    void RefuseUnreadableFile(const std::string& path, PSequence* record, const std::string& reason);
    // Text follows the entry that is read: the file holds more than the record will.
    static bool IsNoSequenceEntry(const PLineTable& table, const PLayoutScan& scan);
    static bool HoldsMoreAfterEntry(const PLineTable& table, const PLayoutScan& scan);
    void NameRecord(PSequence& record, const PLineTable& table, int fileFormat);
    std::string OpenBearerOf(const PSequence& record, const std::string& name) const;
    // A record without letters: the note, and the batch undone when it was the only file.
    bool GoesOnWithoutLetters(PSequence& record, bool last);
    // The record a batch shows: its first one that was read, the one loading counted as read
    // when it gave letters; nullptr when none was.
    const PSequence* FirstRecordRead(const PSequence* loading, bool loadingRead) const;
    // Whether the record holds all of its file, and whether that file is in the writer's layout.
    void NoteWhatWasRead(PSequence& record, const Letters& letters, bool imported);
    static PSequence::SourceLayout SourceLayoutOf(const PSequence& record, bool imported);
    static std::vector<std::string> HeaderLines(const PLineTable& table, std::size_t firstLine, bool addOrigin);
    void Finish(const Letters& letters, const PSequence* record, bool append, const PSequence* shown);
    Letters TakeLetters(PLineTable& table, std::size_t lineCount, std::size_t firstLine, bool append, bool skip);
    bool IsLast(const PSequence* record) const;
    void UndoBatch();
    // False when the previous work could not be saved; nothing is then released.
    bool ReleasePreviousSequence();
    void RecordRecentFiles();
    void Commit(const PSequence& shown);
    void NoteNotOpened(const PSequence* record);
    void NoteOverLimit(const PSequence* record);
    // The header with its features cut at the end of the letters read; what was cut or left
    // out is told with the limit.
    std::vector<std::string> CutFeatures(const std::vector<std::string>& header, std::size_t length);
    // The file ended before its entry did, or letters of another alphabet were dropped.
    void NoteLettersMissed(const Letters& letters, const PSequence* record);
    std::string FileNameForNotes(const PSequence* record) const;

    PSequenceDoc& doc;
    bool endedEarly = false;
    bool moreEntries = false;
    std::string refusal = PUnreadableFile::kNoLetters;
    std::string featuresCut;
};
