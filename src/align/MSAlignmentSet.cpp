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

constexpr std::size_t npos = std::string::npos;

// The gap that takes up a shift of the residues at or after `position`: the first gap behind
// the first of them. npos when there is none.
std::size_t AbsorbingGap(const std::string& text, std::size_t position)
{
    const std::size_t residue = text.find_first_of(MSAlignmentSet::gapAbsorbingResidues, position);
    return residue == npos ? npos : text.find('-', residue);
}

bool IsBase(std::size_t letter)
{
    return letter == 'A' - 'A' || letter == 'C' - 'A' || letter == 'G' - 'A' || letter == 'T' - 'A';
}

// IUPAC letters by the bases present: 8 for A, 4 for C, 2 for G, 1 for T.
constexpr char kDegenerateLetters[16] = {'-', '-', '-', 'K', '-', 'Y', 'S', 'B',
                                         '-', 'W', 'R', 'D', 'M', 'H', 'V', 'N'};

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
    consensusFirst_ = 0;
    return majorityConsensus_;
}

RWCString MSAlignmentSet::SetMinorityConsensus(const RWCString& text)
{
    minorityConsensus_ = text;
    consensusFirst_ = 0;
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

char MSAlignmentSet::MajorityBase(const ColumnCounts& counts, char currentRowLetter) const
{
    const std::size_t rows = GetRowCount();
    if (counts[gapCounter] > 0)
        return '-';
    for (std::size_t letter = 0; letter < gapCounter; ++letter) {
        if (IsBase(letter))
            continue;
        if (counts[letter] == rows)
            return currentRowLetter;
        if (counts[letter] > 0)
            return '-';
    }
    const std::size_t majority = rows / 2 + 1;
    for (char base : {'A', 'C', 'G', 'T'}) {
        if (counts[std::size_t(base - 'A')] >= majority)
            return base;
    }
    return currentRowLetter;
}

char MSAlignmentSet::DegenerateBase(const ColumnCounts& counts) const
{
    const std::size_t rows = GetRowCount();
    if (counts[gapCounter] > 0)
        return '-';
    for (std::size_t letter = 0; letter < gapCounter; ++letter) {
        if (counts[letter] == rows)
            return char('A' + letter);
        if (!IsBase(letter) && counts[letter] > 0)
            return '-';
    }
    const auto present = [&counts](char base) { return counts[std::size_t(base - 'A')] > 0; };
    const unsigned code = (present('A') ? 8u : 0u) | (present('C') ? 4u : 0u) | (present('G') ? 2u : 0u) |
                          (present('T') ? 1u : 0u);
    return kDegenerateLetters[code];
}

std::vector<const std::string*> MSAlignmentSet::RowTexts() const
{
    std::vector<const std::string*> texts;
    if (rows_) {
        texts.reserve(rows_->entries());
        for (RWCollectable* item : *rows_)
            texts.push_back(&static_cast<PMSCollectableSeq&>(*item).GetSequence().str());
    }
    return texts;
}

// A current row of 0 (none chosen) leaves the bias with the first row.
const std::string& MSAlignmentSet::CurrentRowText(const std::vector<const std::string*>& texts) const
{
    const bool chosen = currentRow_ >= 1 && currentRow_ <= texts.size();
    return *texts[chosen ? currentRow_ - 1 : 0];
}

void MSAlignmentSet::AppendConsensusColumn(const std::vector<const std::string*>& texts, std::size_t column,
                                           std::string& majority, std::string& minority) const
{
    const std::size_t index = column - 1;
    ColumnCounts counts{};
    for (const std::string* text : texts) {
        const char c = (*text)[index];
        if (c >= 'A' && c <= 'Z')
            ++counts[std::size_t(c - 'A')];
        else if (c == '-')
            ++counts[gapCounter];
    }
    minority += DegenerateBase(counts);
    majority += MajorityBase(counts, CurrentRowText(texts)[index]);
}

void MSAlignmentSet::ComputeConsensus(std::size_t first, std::size_t last)
{
    if (!rows_)
        return;
    RefreshConsensus(ColumnChange{1, ColumnChange::toRowEnds, 0}, first, last);
}

MSAlignmentSet::Consensus MSAlignmentSet::ConsensusOver(std::size_t first, std::size_t last) const
{
    if (!rows_ || first == 0)
        return {};
    const std::vector<const std::string*> texts = RowTexts();
    std::size_t end = std::min(last, shortestLength_);
    for (const std::string* text : texts)
        end = std::min(end, text->size());
    std::string majority;
    std::string minority;
    for (std::size_t column = first; column <= end; ++column)
        AppendConsensusColumn(texts, column, majority, minority);
    return {RWCString(majority), RWCString(minority)};
}

std::size_t MSAlignmentSet::ColumnChange::FormerColumn(std::size_t column) const
{
    if (column < first)
        return column;
    if (column <= last)
        return 0;
    return std::size_t(std::ptrdiff_t(column) + shift);
}

// Both strings over `first` to `last`, clipped to the shortest row: a column that `change` left
// alone keeps the letters it had, only the others are counted again.
void MSAlignmentSet::RefreshConsensus(const ColumnChange& change, std::size_t first, std::size_t last)
{
    const std::vector<const std::string*> texts = RowTexts();
    std::size_t end = std::min(last, shortestLength_);
    for (const std::string* text : texts)
        end = std::min(end, text->size());
    const std::string& formerMajority = majorityConsensus_.str();
    const std::string& formerMinority = minorityConsensus_.str();
    const std::size_t formerLength = std::min(formerMajority.size(), formerMinority.size());
    std::string majority;
    std::string minority;
    for (std::size_t column = first; first != 0 && column <= end; ++column) {
        const std::size_t former = change.FormerColumn(column);
        if (consensusFirst_ != 0 && former >= consensusFirst_ && former - consensusFirst_ < formerLength) {
            majority += formerMajority[former - consensusFirst_];
            minority += formerMinority[former - consensusFirst_];
        } else {
            AppendConsensusColumn(texts, column, majority, minority);
        }
    }
    majorityConsensus_ = RWCString(std::move(majority));
    minorityConsensus_ = RWCString(std::move(minority));
    consensusFirst_ = first;
}

PMSCollectableSeq* MSAlignmentSet::EditableRow(std::size_t row) const
{
    if (row == 0 || row > GetRowCount())
        return nullptr;
    return &RowAt(*rows_, row - 1);
}

void MSAlignmentSet::UpdateLengths()
{
    UpdateShortestLength();
    UpdateLongestLength();
}

std::int16_t MSAlignmentSet::StoreGapEdit(PMSCollectableSeq& row, const RWCString& sequence,
                                          const ColumnChange& change)
{
    row.SetSequence(sequence);
    UpdateLengths();
    edited_ = 1;
    RefreshConsensus(change, firstColumn_, lastColumn_);
    return 1;
}

std::int16_t MSAlignmentSet::InsertGap(std::size_t row, std::size_t position)
{
    PMSCollectableSeq* edited = EditableRow(row);
    if (!edited || position > edited->GetSequence().length())
        return 0;
    RWCString sequence = edited->GetSequence();
    const std::size_t gap = AbsorbingGap(sequence.str(), position);
    if (gap != npos)
        sequence.remove(gap, 1);
    sequence.insert(position, "-");
    // Columns from the gap's on keep their letters when the gap took up the shift.
    const std::size_t lastChanged = gap == npos ? ColumnChange::toRowEnds : gap + 1;
    return StoreGapEdit(*edited, sequence, ColumnChange{position + 1, lastChanged, 0});
}

std::int16_t MSAlignmentSet::RemoveGap(std::size_t row, std::size_t position)
{
    PMSCollectableSeq* edited = EditableRow(row);
    if (!edited || position >= edited->GetSequence().length() || edited->GetSequence()(position) != '-')
        return 0;
    RWCString sequence = edited->GetSequence();
    const std::size_t gap = AbsorbingGap(sequence.str(), position);
    if (gap != npos)
        sequence.insert(gap, "-");
    sequence.remove(position, 1);
    const std::size_t lastChanged = gap == npos ? ColumnChange::toRowEnds : gap;
    return StoreGapEdit(*edited, sequence, ColumnChange{position + 1, lastChanged, 0});
}

std::int16_t MSAlignmentSet::RemoveRow(std::size_t index)
{
    const std::size_t rows = GetRowCount();
    if (rows <= 2 || index >= rows) {
        edited_ = 0;
        return 0;
    }
    delete rows_->removeAt(index);
    UpdateLengths();
    const std::size_t removed = index + 1;
    if (removed == rows && currentRow_ == removed)
        currentRow_ = 1;
    if (removed < currentRow_)
        --currentRow_;
    ComputeConsensus(firstColumn_, lastColumn_);
    edited_ = 1;
    return 1;
}

std::int16_t MSAlignmentSet::DeleteColumn(std::size_t position)
{
    bool changed = false;
    for (std::size_t row = 1; row <= GetRowCount(); ++row) {
        PMSCollectableSeq& edited = *EditableRow(row);
        if (position < edited.GetSequence().length()) {
            edited.SetSequence(RWCString(edited.GetSequence()).remove(position, 1));
            changed = true;
        }
    }
    if (!changed)
        return 0;
    UpdateLengths();
    edited_ = 1;
    RefreshConsensus(ColumnChange{position + 1, position, 1}, firstColumn_, lastColumn_);
    return edited_;
}

std::int16_t MSAlignmentSet::InsertGapColumn(std::size_t position)
{
    bool changed = false;
    for (std::size_t row = 1; row <= GetRowCount(); ++row) {
        PMSCollectableSeq& edited = *EditableRow(row);
        if (position <= edited.GetSequence().length()) {
            edited.SetSequence(RWCString(edited.GetSequence()).insert(position, "-"));
            changed = true;
        }
    }
    if (!changed)
        return 0;
    UpdateLengths();
    edited_ = 1;
    RefreshConsensus(ColumnChange{position + 1, position + 1, -1}, firstColumn_, lastColumn_);
    return 1;
}

std::int16_t MSAlignmentSet::ReplaceRowText(std::size_t row, const RWCString& text, std::size_t firstChanged,
                                            std::size_t lastChanged)
{
    PMSCollectableSeq* edited = EditableRow(row);
    if (!edited || firstChanged == 0)
        return 0;
    const bool resized = text.length() != edited->GetSequence().length();
    edited->SetSequence(text);
    UpdateLengths();
    const std::size_t last = resized ? ColumnChange::toRowEnds : std::max(firstChanged, lastChanged);
    RefreshConsensus(ColumnChange{firstChanged, last, 0}, firstColumn_, lastColumn_);
    return 1;
}

long MSAlignmentSet::FindPattern(std::size_t row, std::size_t startColumn, std::size_t originColumn,
                                 const RWCString& pattern, std::int16_t singlePass)
{
    const PMSCollectableSeq* searched = EditableRow(row);
    if (searchWrap_ || !searched || pattern.isNull())
        return -1;
    const std::string& text = searched->GetSequence().str();
    if (startColumn == 0 || startColumn > text.size())
        return -1;
    const std::size_t found = text.find(pattern.str(), startColumn - 1);
    if (singlePass)
        return found == npos ? -1 : long(found);
    if (startColumn < originColumn)
        return FindInHead(text, pattern.str(), startColumn - 1, originColumn);
    if (found == npos)
        return FindInHead(text, pattern.str(), 0, originColumn);
    if (found + 1 == text.size() && originColumn == 1)
        searchWrap_ = 1;
    return long(found);
}

// The search in the part of the row before the origin, where a cycle ends.
long MSAlignmentSet::FindInHead(const std::string& text, const std::string& pattern, std::size_t start,
                                std::size_t originColumn)
{
    const long headLength = std::clamp(long(pattern.size() + originColumn) - 2, 0L, long(text.size()));
    const std::size_t found = text.substr(0, std::size_t(headLength)).find(pattern, start);
    if (found == npos || long(found) >= long(originColumn) - 3)
        searchWrap_ = 1;
    return found == npos ? -1 : long(found);
}
