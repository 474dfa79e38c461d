#pragma once
// The user's numbering of a sequence's bases: the first base has the first-base number, which
// may be negative; there is no base 0, so after -1 comes 1.
class PSeqNumbering {
public:
    // The user's number of the 0-based position.
    static long NumberOf(long firstBaseNumber, long position);
    // The 0-based position of the user's number (which is never 0).
    static long PositionOf(long firstBaseNumber, long number);
    // The user's number of the last base of a text of that length.
    static long LastNumber(long firstBaseNumber, long length) { return NumberOf(firstBaseNumber, length - 1); }
};
