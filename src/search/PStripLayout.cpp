#include "search/PStripLayout.h"

#include "primer/IupacLetterTable.h"

#include <algorithm>

namespace {

constexpr int32_t kLabelColumns = 2;
// " 3'" or " 5'" after the primer's last letter.
constexpr int32_t kTailColumns = 3;
constexpr int32_t kClickSlack = 3;
constexpr int32_t kMarginChars = 5;
constexpr int32_t kExtraBases = 2;
constexpr int32_t kScrollSlack = 3;
constexpr char kGap = '-';

std::string Slice(const std::string& text, int32_t from, int32_t to)
{
    const auto size = static_cast<int32_t>(text.size());
    from = std::clamp(from, 0, size);
    to = std::clamp(to, from, size);
    return text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
}

} // namespace

int32_t PStripLayout::VisibleBases(int32_t stripWidth, int32_t charWidth)
{
    if (charWidth <= 0)
        return 0;
    return std::max(0, (stripWidth - kMarginChars * charWidth) / charWidth) + kExtraBases;
}

int32_t PStripLayout::ScrollMaximum(int32_t templateLength, int32_t visible)
{
    const int32_t beyond = templateLength - visible + kScrollSlack;
    return beyond < 0 ? 0 : beyond / kScrollStep + 1;
}

int32_t PStripLayout::StartFor(int32_t position, int32_t templateLength, int32_t visible)
{
    const int32_t lastStart = templateLength - visible;
    const int32_t start = lastStart <= position && position <= templateLength ? lastStart : position - kLeadBases;
    return std::max(start, 0);
}

int32_t PStripLayout::ShownCount(int32_t start, int32_t templateLength, int32_t visible)
{
    return std::max(0, std::min(visible, templateLength - start));
}

PStripLayout::Buffers PStripLayout::BuildBuffers(int32_t position, std::string_view letters, std::string_view strand)
{
    Buffers buffers;
    const auto lead = static_cast<std::size_t>(std::max(position, 0));
    buffers.marks.assign(lead, ' ');
    buffers.marks.append(letters);
    buffers.marks.resize(std::min(buffers.marks.size(), kBufferLimit));
    buffers.ticks.assign(std::min(lead, buffers.marks.size()), ' ');
    for (std::size_t i = buffers.ticks.size(); i < buffers.marks.size(); ++i) {
        const char letter = buffers.marks[i];
        buffers.ticks += IupacLetterTable::IsPlainBase(letter) && i < strand.size() && strand[i] == letter ? '|' : ' ';
    }
    return buffers;
}

std::string PStripLayout::MarkLine(const std::string& marks, bool sense, int32_t primerLength, int32_t start,
                                   int32_t count)
{
    const auto length = static_cast<int32_t>(marks.size());
    if (length <= start)
        return std::string();
    const std::size_t firstLetter = marks.find_first_not_of(' ');
    const int32_t first = firstLetter == std::string::npos ? 0 : static_cast<int32_t>(firstLetter);
    std::string line = marks;
    line.insert(static_cast<std::size_t>(std::max(first - 1, 0)), sense ? "5'" : "3'");
    line += sense ? " 3'" : " 5'";
    const int32_t end = std::min(length, start + count);
    if (length > count && length > start + count)
        return Slice(line, start, start + count + kLabelColumns);
    const int32_t pastStart = length - start;
    if (start > 0 && pastStart <= primerLength - 1) {
        // The primer begins left of the strip: nothing left of the first shown base shows.
        std::fill_n(line.begin(), std::min<std::size_t>(static_cast<std::size_t>(start + kLabelColumns), line.size()),
                    ' ');
    } else if (start != 0 && pastStart == primerLength) {
        // The primer begins at the first shown base: its label stands right before it.
        line[static_cast<std::size_t>(start)] = sense ? '5' : '3';
        line[static_cast<std::size_t>(start) + 1] = '\'';
    }
    return Slice(line, start, end + kLabelColumns + kTailColumns);
}

std::vector<int32_t> PStripLayout::TickColumns(const std::string& ticks, int32_t start, int32_t count)
{
    std::vector<int32_t> columns;
    const int32_t end = std::min(static_cast<int32_t>(ticks.size()), start + count);
    for (int32_t i = std::max(start, 0); i < end; ++i) {
        if (ticks[static_cast<std::size_t>(i)] == '|')
            columns.push_back(i - start);
    }
    return columns;
}

int32_t PStripLayout::ClickedBoundary(int32_t x, int32_t charWidth, int32_t start)
{
    if (charWidth <= 0)
        return -1;
    const int32_t shifted = x + kClickSlack;
    // Truncation towards zero, as the strip always counted: a click just left of the first
    // boundary still takes it.
    return shifted / charWidth + start;
}

std::optional<int32_t> PStripLayout::DirectSelection(int32_t boundary, bool sense, int32_t length,
                                                     std::string_view strand)
{
    const auto size = static_cast<int32_t>(strand.size());
    if (boundary < 0 || boundary > size || length < 1)
        return std::nullopt;
    const int32_t first = sense ? boundary - length : boundary;
    if (first < 0 || first + length > size)
        return std::nullopt;
    if (strand.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(length)).find(kGap) !=
        std::string_view::npos)
        return std::nullopt;
    return first;
}

std::optional<std::pair<int32_t, int32_t>> PStripLayout::HitColumns(int32_t hitStart, int32_t hitEnd, int32_t start,
                                                                    int32_t visible)
{
    if (hitStart < 0)
        return std::nullopt;
    const int32_t first = hitStart - start;
    const int32_t last = hitEnd - start;
    if (last < 0 || first > visible)
        return std::nullopt;
    const int32_t from = std::max(first, 0);
    const int32_t to = std::min(last, visible);
    if (to <= from)
        return std::nullopt;
    return std::make_pair(from, to);
}

bool PStripLayout::HitInside(int32_t hitStart, int32_t hitEnd, int32_t start, int32_t visible)
{
    return hitStart >= 0 && hitStart - start >= 0 && hitEnd - start <= visible;
}
