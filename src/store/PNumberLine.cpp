#include "store/PNumberLine.h"

#include "common/PSeqNumbering.h"

#include <algorithm>

namespace {

constexpr long kLabelColumns = 9;
constexpr long kMinimumLabelRoom = 5;

} // namespace

std::string PNumberLine::Build(long firstNumber, long firstBaseNumber, long length, bool withMargin)
{
    const long count = std::max(0L, withMargin ? length + 5 : length);
    std::string line(static_cast<std::size_t>(count + kLabelColumns + 1), ' ');
    long lastLabelColumn = -1;
    std::size_t lastLabelSize = 0;
    for (long r = firstNumber; r < firstNumber + count; ++r) {
        if (r % 10 != 0)
            continue;
        const long column = r - firstNumber;
        const std::string label = std::to_string(PSeqNumbering::NumberOf(firstBaseNumber, r - firstBaseNumber));
        line.replace(static_cast<std::size_t>(column + 1), label.size(), label);
        lastLabelColumn = column;
        lastLabelSize = label.size();
    }
    long end = count;
    if (withMargin && lastLabelColumn >= 0 && count - (lastLabelColumn + 1) < kMinimumLabelRoom)
        end = lastLabelColumn + 1;
    // A cut number would read as another one ("11" for 110): it is left out.
    if (!withMargin && lastLabelColumn >= 0 && lastLabelColumn + 1 + static_cast<long>(lastLabelSize) > count)
        line.replace(static_cast<std::size_t>(lastLabelColumn + 1), lastLabelSize, lastLabelSize, ' ');
    line.resize(static_cast<std::size_t>(end));
    return line;
}

std::string PNumberLine::Stretch(const std::string& source, long start, long length)
{
    const long size = static_cast<long>(source.size());
    if (start >= 0) {
        if (start >= size || length <= 0)
            return std::string();
        return source.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(std::min(length, size - start)));
    }
    const long letters = std::clamp(length + start, 0L, size);
    return std::string(static_cast<std::size_t>(-start), ' ') + source.substr(0, static_cast<std::size_t>(letters));
}
