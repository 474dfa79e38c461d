#include "search/PSequenceFind.h"

#include "common/PSeqNumbering.h"

#include <algorithm>

PSequenceFind::Bounds PSequenceFind::StartBounds(long firstBaseNumber, long length)
{
    return {firstBaseNumber, PSeqNumbering::LastNumber(firstBaseNumber, std::max(length, 1L))};
}

std::optional<int32_t> PSequenceFind::StartIndex(long firstBaseNumber, long typed, long length)
{
    if (firstBaseNumber < 0 && typed == 0)
        return std::nullopt;
    const long position = PSeqNumbering::PositionOf(firstBaseNumber, typed);
    return static_cast<int32_t>(std::clamp(position, 0L, std::max(length - 1, 0L)));
}

std::optional<int32_t> PSequenceFind::Search(std::string_view text, std::string_view pattern, int32_t from)
{
    if (pattern.empty() || from < 0 || static_cast<std::size_t>(from) > text.size())
        return std::nullopt;
    const std::size_t hit = text.find(pattern, static_cast<std::size_t>(from));
    if (hit == std::string_view::npos)
        return std::nullopt;
    return static_cast<int32_t>(hit);
}
