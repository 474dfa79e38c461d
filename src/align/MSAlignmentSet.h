#pragma once
// The current multiple alignment: its rows, the two consensus strings over a column range,
// its file and the state flags that the alignment view and the close prompts read.
// Rows and columns are counted from 1.

#include "platform/collect/RWCString.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class PMSCollectableSeq;
class RWOrdered;

class MSAlignmentSet {
public:
    // No rows yet, current row 1, every flag 0; PClustalReader fills it line by line.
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

    RWCString GetMajorityConsensus() const { return majorityConsensus_; }
    RWCString GetMinorityConsensus() const { return minorityConsensus_; }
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

    // One line of a CLUSTAL block: the row name, then a piece of its sequence, then anything.
    // The piece is appended (upper case) to the row of that name, or starts a new last row.
    // 0, changing nothing, when the line has fewer than two words.
    std::int16_t AddLine(const RWCString& line);
    // The first row with exactly this name (case counts); nullptr when there is none.
    PMSCollectableSeq* FindRow(const RWCString& name) const;

private:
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
    std::size_t currentRow_ = 1;
    std::int16_t named_ = 0;
};
