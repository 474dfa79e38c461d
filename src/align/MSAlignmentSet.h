#pragma once
// The current multiple alignment: its rows, the two consensus strings over a column range,
// its file and the state flags that the alignment view and the close prompts read.
// Rows and columns are counted from 1; the edits take character positions counted from 0.

#include "platform/collect/RWCString.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class PMSCollectableSeq;
class RWOrdered;

class MSAlignmentSet {
public:
    // No rows yet, current row 1, every flag 0.
    MSAlignmentSet();
    // Takes over the rows (PMSCollectableSeq) of `rows`, which is left empty, trims their
    // trailing gaps and measures them. The set is named: it came from a file of its own.
    explicit MSAlignmentSet(RWOrdered& rows);
    ~MSAlignmentSet();
    MSAlignmentSet(const MSAlignmentSet&) = delete;
    MSAlignmentSet& operator=(const MSAlignmentSet&) = delete;

    std::size_t GetRowCount() const;
    // nullptr while the set has no rows.
    RWOrdered* GetRows() const { return rows_.get(); }
    // A row number outside 1 .. GetRowCount() throws RWBoundsErr.
    RWCString GetRowSequence(std::size_t row) const;
    RWCString GetRowName(std::size_t row) const;
    std::size_t GetRowLength(std::size_t row) const;

    std::size_t GetCurrentRow() const { return currentRow_; }
    // Ignored when `row` is beyond the last row; 0 is taken.
    void SetCurrentRow(std::size_t row);

    bool UpdateShortestLength();
    bool UpdateLongestLength();
    std::size_t GetShortestLength() const { return shortestLength_; }
    std::size_t GetLongestLength() const { return longestLength_; }

    // The rows counted in one column: one counter per letter A to Z, then one for '-'.
    using ColumnCounts = std::array<std::uint32_t, 27>;
    static constexpr std::size_t gapCounter = 26;
    // The letters that a gap edit shifts into the next gap of the row.
    static constexpr const char* gapAbsorbingResidues = "ABCDGHIKMNRSTVWY";

    // The majority consensus letter of a column; uncertain columns take the current row's letter.
    char MajorityBase(const ColumnCounts& counts, char currentRowLetter) const;
    // The IUPAC letter of the bases of a column; '-' for gaps and for other letters in some rows.
    char DegenerateBase(const ColumnCounts& counts) const;
    // Both consensus strings over `first` to `last`, clipped to the shortest row; the stored
    // range is left as it is. Nothing changes while the set has no row list.
    void ComputeConsensus(std::size_t first, std::size_t last);
    struct Consensus {
        RWCString majority;
        RWCString minority;
    };
    // The two strings that ComputeConsensus would make over the range, leaving the stored ones.
    Consensus ConsensusOver(std::size_t first, std::size_t last) const;

    // The edits below keep the consensus strings equal to those of the stored range, set the
    // edited flag when they change something, and refuse (0 or -1) a row number outside the rows.
    // A gap at `position`: the residues behind it move right into the gap that follows them;
    // without such a gap the row grows by one. 0 when the position lies beyond the row's end.
    std::int16_t InsertGap(std::size_t row, std::size_t position);
    // Takes out the gap at `position`: the residues behind it move left and the gap after them
    // grows; without such a gap the row shrinks by one. 0 when there is no gap at the position.
    std::int16_t RemoveGap(std::size_t row, std::size_t position);
    // Refused (0, edited flag cleared) when it would leave fewer than two rows.
    std::int16_t RemoveRow(std::size_t index);
    // Removes the character at `position` from every row that has one; 0 when none has.
    std::int16_t DeleteColumn(std::size_t position);
    // Inserts '-' at `position` into every row that reaches it; 0 when no row does.
    std::int16_t InsertGapColumn(std::size_t position);
    // Puts back a row's text after residues of it slid among its gaps; only the columns from
    // `firstChanged` to `lastChanged` are counted again for the consensus (all from
    // `firstChanged` on when the row's length changed). The edited flag is left alone; 0 for a
    // row outside the rows.
    std::int16_t ReplaceRowText(std::size_t row, const RWCString& text, std::size_t firstChanged,
                                std::size_t lastChanged);
    // The position of `pattern` (exact case) in the row at or after `startColumn`, wrapping once
    // to the head of the row before `originColumn`, where the search cycle began; -1 when none
    // or when the cycle is complete (the search wrap flag, which the caller clears, is set).
    // With `singlePass` the search does not wrap.
    long FindPattern(std::size_t row, std::size_t startColumn, std::size_t originColumn,
                     const RWCString& pattern, std::int16_t singlePass);

    RWCString GetMajorityConsensus() const { return majorityConsensus_; }
    RWCString GetMinorityConsensus() const { return minorityConsensus_; }
    // A string set from outside is not reused by the edits' updates.
    RWCString SetMajorityConsensus(const RWCString& text);
    RWCString SetMinorityConsensus(const RWCString& text);
    std::size_t SetColumnRange(std::size_t first, std::size_t last);
    std::size_t GetFirstColumn() const { return firstColumn_; }
    std::size_t GetLastColumn() const { return lastColumn_; }

    std::int16_t IsModified() const { return modified_; }
    void SetModified(std::int16_t value) { modified_ = value; }
    std::int16_t IsEdited() const { return edited_; }
    std::int16_t SetEdited(std::int16_t value) { return edited_ = value; }
    std::int16_t IsNamed() const { return named_; }
    void SetNamed(std::int16_t value) { named_ = value; }
    std::int16_t GetSearchWrap() const { return searchWrap_; }
    void SetSearchWrap(std::int16_t value) { searchWrap_ = value; }

    // The paths (RWCollectableString) chosen at close for sequences that have no file yet;
    // the set owns the list and its items, and frees a list it held before.
    RWOrdered* GetPendingSavePaths() const { return pendingSavePaths_.get(); }
    void SetPendingSavePaths(RWOrdered* paths);

    RWCString GetPath() const { return path_; }
    void SetPath(const RWCString& path) { path_ = path; }
    // The path of `fileName` in `folder`; an empty folder and name give an empty path.
    void SetPathFromFolder(const RWCString& folder, const RWCString& fileName);
    // The path's folder (without the separator behind it) and its last component.
    RWCString GetFolder() const;
    RWCString GetFileName() const;

    // Removes trailing gaps and blanks of every row; a row keeps its first character.
    void TrimRowEnds();

    // The first row with exactly this name (case counts); nullptr when there is none.
    PMSCollectableSeq* FindRow(const RWCString& name) const;

private:
    // After an edit, new column c holds the letters that column c held before when c < first,
    // and those of column c + shift when c > last; columns first to last changed.
    struct ColumnChange {
        static constexpr std::size_t toRowEnds = SIZE_MAX;
        std::size_t first;
        std::size_t last;
        std::ptrdiff_t shift;
        // 0 for a changed column.
        std::size_t FormerColumn(std::size_t column) const;
    };

    PMSCollectableSeq* EditableRow(std::size_t row) const;
    std::vector<const std::string*> RowTexts() const;
    const std::string& CurrentRowText(const std::vector<const std::string*>& texts) const;
    void AppendConsensusColumn(const std::vector<const std::string*>& texts, std::size_t column,
                               std::string& majority, std::string& minority) const;
    void UpdateLengths();
    void RefreshConsensus(const ColumnChange& change, std::size_t first, std::size_t last);
    std::int16_t StoreGapEdit(PMSCollectableSeq& row, const RWCString& sequence, const ColumnChange& change);
    long FindInHead(const std::string& text, const std::string& pattern, std::size_t start,
                    std::size_t originColumn);

    struct ListDeleter {
        void operator()(RWOrdered* list) const;
    };
    using OwnedList = std::unique_ptr<RWOrdered, ListDeleter>;

    OwnedList pendingSavePaths_;
    OwnedList rows_;
    RWCString majorityConsensus_;
    RWCString minorityConsensus_;
    RWCString path_;
    std::int16_t modified_ = 0;
    std::int16_t edited_ = 0;
    std::size_t shortestLength_ = 0;
    std::size_t longestLength_ = 0;
    std::int16_t searchWrap_ = 0;
    std::size_t firstColumn_ = 0;
    std::size_t lastColumn_ = 0;
    // The column of the consensus strings' first letters.
    std::size_t consensusFirst_ = 0;
    std::size_t currentRow_ = 1;
    std::int16_t named_ = 0;
};
