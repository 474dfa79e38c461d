#pragma once
// The user's numbering of a sequence's bases: the first base has the first-base number, which
// may be negative; there is no base 0, so after -1 comes 1.
class PSeqNumbering {
public:
    // The user's number of the 0-based position.
    static constexpr long NumberOf(long firstBaseNumber, long position)
    {
        const long number = firstBaseNumber + position;
        return firstBaseNumber < 0 && number >= 0 ? number + 1 : number;
    }
    // The 0-based position of the user's number (which is never 0).
    static constexpr long PositionOf(long firstBaseNumber, long number)
    {
        const long position = number - firstBaseNumber;
        return firstBaseNumber < 0 && number > 0 ? position - 1 : position;
    }
    // The user's number of the last base of a text of that length.
    static constexpr long LastNumber(long firstBaseNumber, long length) { return NumberOf(firstBaseNumber, length - 1); }
};
