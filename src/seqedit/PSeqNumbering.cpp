#include "seqedit/PSeqNumbering.h"

long PSeqNumbering::NumberOf(long firstBaseNumber, long position)
{
    const long number = firstBaseNumber + position;
    return firstBaseNumber < 0 && number >= 0 ? number + 1 : number;
}

long PSeqNumbering::PositionOf(long firstBaseNumber, long number)
{
    const long position = number - firstBaseNumber;
    return firstBaseNumber < 0 && number > 0 ? position - 1 : position;
}
