#include "seqedit/PSeqCaretMotion.h"

#include <algorithm>

PSeqCaretMotion::PSeqCaretMotion(std::size_t charsPerLine, std::size_t length)
    : charsPerLine(std::max<std::size_t>(1, charsPerLine)), length(length)
{
}

bool PSeqCaretMotion::IsAtRowEnd(Caret caret) const
{
    return caret.atRowEnd && caret.position > 0 && caret.position <= length && caret.position % charsPerLine == 0;
}

std::size_t PSeqCaretMotion::RowOf(Caret caret) const
{
    return caret.position / charsPerLine - (IsAtRowEnd(caret) ? 1 : 0);
}

PSeqCaretMotion::Caret PSeqCaretMotion::Left(Caret caret) const
{
    return {caret.position > 0 ? caret.position - 1 : 0, false};
}

PSeqCaretMotion::Caret PSeqCaretMotion::Right(Caret caret) const
{
    return {std::min(caret.position + 1, length), false};
}

PSeqCaretMotion::Caret PSeqCaretMotion::ByRows(Caret caret, long rows) const
{
    const std::size_t row = RowOf(caret);
    const std::size_t column = caret.position - row * charsPerLine;
    const long wanted = static_cast<long>(row) + rows;
    const std::size_t target = static_cast<std::size_t>(std::clamp(wanted, 0L, static_cast<long>(LastRow())));
    const std::size_t position = target * charsPerLine + column;
    if (position > length)
        return TextEnd();
    return {position, column == charsPerLine};
}

PSeqCaretMotion::Caret PSeqCaretMotion::RowStart(Caret caret) const
{
    return {RowOf(caret) * charsPerLine, false};
}

PSeqCaretMotion::Caret PSeqCaretMotion::RowEnd(Caret caret) const
{
    const std::size_t end = (RowOf(caret) + 1) * charsPerLine;
    return {std::min(end, length), end <= length};
}
