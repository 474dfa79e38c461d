#include "align/MSAlignmentSet.h"

#include "align/PMSCollectableSeq.h"
#include "platform/collect/RWBoundsErr.h"
#include "platform/collect/RWOrdered.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

constexpr char separator = '/';

PMSCollectableSeq& RowAt(const RWOrdered& rows, std::size_t index)
{
    return static_cast<PMSCollectableSeq&>(*rows.at(index));
}

std::vector<RWCString> PathComponents(const RWCString& path)
{
    std::vector<RWCString> components;
    std::size_t start = 0;
    while (start <= path.length()) {
        std::size_t end = path.index(RWCString(separator), start);
        if (end == RW_NPOS)
            end = path.length();
        if (end > start)
            components.push_back(path(start, end - start));
        start = end + 1;
    }
    return components;
}

// The words of a line, split at blanks, tabs and line feeds; empty words do not count.
std::vector<std::string_view> WordsOf(std::string_view line, std::size_t wanted)
{
    std::vector<std::string_view> words;
    std::size_t start = line.find_first_not_of(" \t\n");
    while (start != std::string_view::npos && words.size() < wanted) {
        std::size_t end = line.find_first_of(" \t\n", start);
        words.push_back(line.substr(start, end == std::string_view::npos ? end : end - start));
        start = end == std::string_view::npos ? end : line.find_first_not_of(" \t\n", end);
    }
    return words;
}

} // namespace

void MSAlignmentSet::ListDeleter::operator()(RWOrdered* list) const
{
    list->clearAndDestroy();
    delete list;
}

MSAlignmentSet::MSAlignmentSet() = default;

MSAlignmentSet::MSAlignmentSet(RWOrdered& rows) : rows_(new RWOrdered(rows.entries())), named_(1)
{
    for (RWCollectable* row : rows)
        rows_->append(row);
    rows.clear();
    TrimRowEnds();
    UpdateLongestLength();
    UpdateShortestLength();
}

MSAlignmentSet::~MSAlignmentSet() = default;

std::size_t MSAlignmentSet::GetRowCount() const
{
    return rows_ ? rows_->entries() : 0;
}

RWCString MSAlignmentSet::GetRowSequence(std::size_t row) const
{
    if (!rows_ || row == 0)
        throw RWBoundsErr("alignment row 0 or without rows");
    return RowAt(*rows_, row - 1).GetSequence();
}

RWCString MSAlignmentSet::GetRowName(std::size_t row) const
{
    if (!rows_ || row == 0)
        throw RWBoundsErr("alignment row 0 or without rows");
    return RowAt(*rows_, row - 1).GetName();
}

std::size_t MSAlignmentSet::GetRowLength(std::size_t row) const
{
    return GetRowSequence(row).length();
}

void MSAlignmentSet::SetCurrentRow(std::size_t row)
{
    if (row <= GetRowCount())
        currentRow_ = row;
}

bool MSAlignmentSet::UpdateShortestLength()
{
    if (!rows_)
        return false;
    std::size_t shortest = 0;
    for (std::size_t i = 0; i < rows_->entries(); ++i) {
        std::size_t length = RowAt(*rows_, i).GetSequence().length();
        shortest = i == 0 ? length : std::min(shortest, length);
    }
    shortestLength_ = shortest;
    return shortest != 0;
}

bool MSAlignmentSet::UpdateLongestLength()
{
    if (!rows_)
        return false;
    std::size_t longest = 0;
    for (std::size_t i = 0; i < rows_->entries(); ++i)
        longest = std::max(longest, RowAt(*rows_, i).GetSequence().length());
    longestLength_ = longest;
    return longest != 0;
}

RWCString MSAlignmentSet::SetMajorityConsensus(const RWCString& text)
{
    majorityConsensus_ = text;
    return majorityConsensus_;
}

RWCString MSAlignmentSet::SetMinorityConsensus(const RWCString& text)
{
    minorityConsensus_ = text;
    return minorityConsensus_;
}

std::size_t MSAlignmentSet::SetColumnRange(std::size_t first, std::size_t last)
{
    firstColumn_ = first;
    lastColumn_ = last;
    return first;
}

void MSAlignmentSet::SetPendingSavePaths(RWOrdered* paths)
{
    if (paths != pendingSavePaths_.get())
        pendingSavePaths_.reset(paths);
}

void MSAlignmentSet::SetPathFromFolder(const RWCString& folder, const RWCString& fileName)
{
    path_ = folder;
    if (!folder.isNull() && folder(folder.length() - 1) != separator)
        path_ += separator;
    path_ += fileName;
}

RWCString MSAlignmentSet::GetFolder() const
{
    std::vector<RWCString> components = PathComponents(path_);
    RWCString folder;
    if (!path_.isNull() && path_(0) == separator)
        folder = RWCString(separator);
    for (std::size_t i = 0; i + 1 < components.size(); ++i) {
        if (i > 0)
            folder += separator;
        folder += components[i];
    }
    return folder;
}

RWCString MSAlignmentSet::GetFileName() const
{
    std::vector<RWCString> components = PathComponents(path_);
    return components.empty() ? RWCString() : components.back();
}

void MSAlignmentSet::TrimRowEnds()
{
    if (!rows_)
        return;
    for (RWCollectable* item : *rows_) {
        auto& row = static_cast<PMSCollectableSeq&>(*item);
        RWCString sequence = row.GetSequence();
        std::size_t length = sequence.length();
        while (length > 1 && (sequence(length - 1) == '-' || sequence(length - 1) == ' '))
            --length;
        sequence.resize(length);
        row.SetSequence(sequence);
    }
}

std::int16_t MSAlignmentSet::AddLine(const RWCString& line)
{
    const std::vector<std::string_view> words = WordsOf(line.str(), 2);
    if (words.size() < 2)
        return 0;
    const RWCString name{std::string(words[0])};
    const RWCString piece{std::string(words[1])};
    if (PMSCollectableSeq* row = FindRow(name)) {
        row->AppendSequence(piece);
        return 1;
    }
    if (!rows_)
        rows_.reset(new RWOrdered);
    rows_->append(new PMSCollectableSeq(name, piece));
    return 1;
}

PMSCollectableSeq* MSAlignmentSet::FindRow(const RWCString& name) const
{
    if (!rows_)
        return nullptr;
    for (RWCollectable* item : *rows_) {
        auto& row = static_cast<PMSCollectableSeq&>(*item);
        if (row.GetName() == name)
            return &row;
    }
    return nullptr;
}
