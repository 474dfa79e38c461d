#pragma once

#include "store/PLayoutScanner.h"
#include "store/PLineSplitter.h"
#include "store/PLineTable.h"

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>

class PProgressSink;
class PSequenceAlphabet;

// A sequence file read for a load: its layout is scanned line by line as it comes in, and
// only the lines a load can use are kept: the header, and the sequence lines up to the one in
// which the letters pass the alphabet's limit; the later lines are counted and dropped. A
// file larger than the program reads is refused before a byte of it is read; a large one
// shows its reading in a progress window whose Cancel stops it.
class PSequenceFileRead {
public:
    // Above this a file shows its reading.
    static constexpr std::size_t kProgressBytes = 4u << 20;

    enum class Outcome { kRead, kTooLarge, kCancelled };

    // endsEntries and startFormat as for the layout scan.
    PSequenceFileRead(bool isHtml, bool endsEntries, int startFormat, const PSequenceAlphabet& alphabet);

    Outcome Read(std::istream& in, PProgressSink& progress);
    PLineTable& GetTable() { return itsTable; }
    const PLayoutScan& GetScan() const { return itsScan; }
    // Lines were dropped and the load may need them: a later marker line moved the start of
    // the letters past them, or (when a name is sought) no name keyword of the layout stands
    // in the lines kept.
    bool MayNeedDroppedLines(bool needsName) const;

private:
    // Whether the file's lines are wanted: false once it has more than the table can hold.
    bool TakeLine(std::string& line);
    // Text after the entry is noted in the table, for a load that tells whether the record
    // holds the whole file.
    void NoteDropped(std::string_view line);
    void CountLetters(const std::string& line);

    PLayoutScanner itsScanner;
    const PSequenceAlphabet& itsAlphabet;
    PLineSplitter itsSplitter;
    PLineTable itsTable;
    PLayoutScan itsScan;
    // Lines are dropped only from a file that can be read again.
    bool itsMayDrop = false;
    bool itsDropping = false;
    bool itsMarkerMovedAfterDropping = false;
    std::size_t itsMarkerLine = 0;
    std::size_t itsLetters = 0;
};
