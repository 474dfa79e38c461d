#pragma once
// Where the sequence view's caret goes with the moving keys. Positions are the 0-based places
// between letters; rows hold charsPerLine letters. A caret at a row boundary may stand at the
// end of the row above (after End, and moving up and down from there) instead of at the start
// of the row below: the same position, shown on another row.
#include <cstddef>

class PSeqCaretMotion {
public:
    struct Caret {
        std::size_t position = 0;
        bool atRowEnd = false;
        bool operator==(const Caret&) const = default;
    };

    PSeqCaretMotion(std::size_t charsPerLine, std::size_t length);

    // The row the caret is shown on; a row-end mark away from a boundary counts for nothing.
    std::size_t RowOf(Caret caret) const;
    bool IsAtRowEnd(Caret caret) const;

    Caret Left(Caret caret) const;
    Caret Right(Caret caret) const;
    // The same column so many rows down (negative: up), within the first and last rows; past
    // the text's end the caret stops at the end.
    Caret ByRows(Caret caret, long rows) const;
    Caret RowStart(Caret caret) const;
    // After the row's last letter.
    Caret RowEnd(Caret caret) const;
    Caret TextStart() const { return {}; }
    Caret TextEnd() const { return {length, false}; }

private:
    std::size_t LastRow() const { return length / charsPerLine; }

    std::size_t charsPerLine;
    std::size_t length;
};
