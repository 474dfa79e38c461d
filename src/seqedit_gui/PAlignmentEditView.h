#pragma once
// The Tarvelyn window's view of a multiple alignment: row names at the left, then the majority
// and minority consensus of the visible columns, the column numbers and the rows, scrolled by a
// horizontal bar in cells and a vertical bar in rows, with a caret on a row or a consensus line.
// Everything is painted from the view's state; changes ask for a repaint of what they touch.
#include "seqedit/PAlignmentGeometry.h"

#include "align/PAlignmentBlock.h"
#include "platform/classlib/PWR_CSubview.h"

#include <cstddef>
#include <optional>
#include <string>

class MSAlignmentSet;
class PAlignmentScrollBar;
class PTarvelynWindow;
class PWR_NScrollBar;

class PAlignmentEditView : public PWR_CSubview {
public:
    static constexpr int kScrollBarSize = 16;
    static constexpr int kCaretWidth = 2;
    static constexpr const char* kMajorityLabel = "Majority ";
    static constexpr const char* kMinorityLabel = "Minority ";
    // Cursors over a block that can be dragged, and while it is dragged.
    static constexpr int kOpenHandCursor = 20104;
    static constexpr int kClosedHandCursor = 20103;

    // Shows the alignment of the window's sequence document; without one it shows nothing.
    PAlignmentEditView(PWR_CSubview* enclosure, const PWR_CRect& frame, PTarvelynWindow& window);
    ~PAlignmentEditView() override;

    // Shows the document's alignment, a new one, from its start: caret on row 1, column 1, not
    // edited.
    void ShowFromStart();
    void SetGroupSize(std::size_t groupSize);
    const PAlignmentGeometry& GetGeometry() const { return geometry; }

    bool IsEdited() const { return edited; }
    void SetEdited(bool flag) { edited = flag; }

    std::size_t GetCaretColumn() const { return caretColumn; }
    // The column the position box shows: where a highlighted match begins, else the caret's.
    std::size_t GetPositionColumn() const;
    std::size_t GetCaretRow() const { return caretRow; }
    std::size_t GetCaretLine() const { return caretLine; }
    // 0 in a row, 1 on the majority line, 2 on the minority line.
    int GetConsensusCaret() const { return consensusCaret; }
    bool IsCaretShown() const { return caretShown; }
    std::size_t GetHorizontalPosition() const;
    std::size_t GetVerticalPosition() const;
    std::size_t GetFirstVisibleColumn() const { return firstVisibleColumn; }
    std::size_t GetLastVisibleColumn() const { return lastVisibleColumn; }
    PAlignmentScrollBar* GetHorizontalBar() const { return horizontalBar; }
    PWR_NScrollBar* GetVerticalBar() const { return verticalBar; }
    // The scroll positions of the last whole paint; a scroll to them repaints nothing.
    long GetLastDrawnHorizontal() const { return lastDrawnHorizontal; }
    long GetLastDrawnVertical() const { return lastDrawnVertical; }

    // The first and last visible columns follow the horizontal position and become the set's
    // consensus range.
    void UpdateVisibleColumns();
    void UpdateHorizontalRange();
    bool IsCaretInView() const;
    // Scrolls the caret into view, shows it and writes its column into the position box.
    void PlaceCaret();
    // The point (window coordinates) of a column on a row: -1 majority, 0 minority, 1 on rows.
    PWR_CPoint CellPoint(std::size_t column, long row) const;
    // Each makes what it finds the caret's: column, screen line, row.
    std::size_t ColumnAtPoint(const PWR_CPoint& point);
    std::size_t LineAtPoint(const PWR_CPoint& point);
    std::size_t RowAtPoint(const PWR_CPoint& point);

    // Repaint requests after an edit: every row and both consensus lines from a column, or
    // the consensus lines only, or one row, each to the right edge.
    void RedrawColumnsFrom(std::size_t column);
    void RedrawConsensusFrom(std::size_t column);
    void RedrawRowFrom(std::size_t row, std::size_t column);

    // The window's Find, Find Next and Go To Position.
    void SetSearchPattern(const std::string& pattern) { searchPattern = pattern; }
    const std::string& GetSearchPattern() const { return searchPattern; }
    void SetHighlightedPattern(const std::string& pattern) { highlightedPattern = pattern; }
    const std::string& GetHighlightedPattern() const { return highlightedPattern; }
    std::size_t GetSearchPosition() const { return searchPosition; }
    void SetSearchPosition(std::size_t position) { searchPosition = position; }
    // -1 while nothing is selected.
    long GetSelectionStart() const { return selectionStart; }
    long GetSelectionEnd() const { return selectionEnd; }
    bool HasSelection() const { return selection; }
    void SetSelectionFlag(bool flag) { selection = flag; }
    bool IsMatchHighlighted() const { return matchHighlighted; }
    void SetMatchHighlighted(bool flag) { matchHighlighted = flag; }
    bool IsRowSelected() const { return rowSelected; }
    std::size_t GetHighlightRow() const { return highlightRow; }
    // Searches the caret row for the pattern from the search position and highlights the match;
    // inside a selection only there. False when nothing (more) is found.
    bool FindNext(const std::string& pattern);
    // The highlighted match is shown plain again.
    void UnhighlightMatch();
    // Ends the selection, the row selection or the highlighted match.
    void ClearSelection();
    // The caret to a column of its row or consensus line; the highest column Go To takes.
    void GoToColumn(std::size_t column);
    std::size_t GetGoToLimit() const;
    // True when the alignment may change now: the primer design windows built on it are closed
    // first, when the user agrees.
    bool ConfirmEdit();
    // The screen rectangle (window coordinates) of the highlighted residues that a press can
    // drag; empty when there are none.
    std::optional<PWR_CRect> GetBlockRectangle() const;
    bool IsBlockMovePending() const { return blockMovePending; }

    // Class-library overrides.
    void Size(const PWR_CRect& newFrame) override;
    void Draw(const PWR_CRect& clip) override;
    void DoKey(const PWR_CKey& key) override;
    void MouseDown(const PWR_CPoint& point, short button, bool shift, bool control) override;
    void MouseDouble(const PWR_CPoint& point, short button, bool shift, bool control) override;
    void MouseMove(const PWR_CPoint& point, short button, bool shift, bool control) override;
    void MouseUp(const PWR_CPoint& point, short button, bool shift, bool control) override;
    void MouseWheel(const PWR_CPoint& point, int delta) override;
    void HScroll(int event, UNITS position) override;
    void VScroll(int event, UNITS position) override;
    bool ClassCanGetKeyFocus() const override { return true; }

private:
    using Range = PAlignmentBlock::Range;
    // The row text before a block move, to put back when the move is refused.
    struct BlockMoveSnapshot {
        long selectionStart = 0;
        long selectionEnd = 0;
        long horizontal = 0;
        std::size_t rowNumber = 0;
        std::string row;
    };

    MSAlignmentSet* Set() const;
    bool HasRows() const;
    bool IsCaretInRow() const;
    bool HasHighlight() const { return selection || rowSelected || matchHighlighted; }
    void HideCaret();
    PWR_CPoint Local(const PWR_CPoint& point) const;
    std::string CaretRowText() const;

    // Mouse.
    void ConfirmBlockMove(bool press);
    void PressOnMatch(const PWR_CPoint& point);
    void PressOnRowSelection(const PWR_CPoint& local, std::size_t rememberedColumn);
    void PlacePressedCaret(const PWR_CPoint& local);
    void StartDrag(const PWR_CPoint& point);
    void DoubleOnName(const PWR_CPoint& point);
    bool IsOnRowName(const PWR_CPoint& local, std::size_t line, std::size_t row) const;
    void DoubleOnResidues(const PWR_CPoint& point);
    void DragBlock(const PWR_CPoint& point);
    void ApplyBlockMove(const std::string& text, const Range& before, std::size_t moved, bool left);
    void ShowMovedBlock(const Range& changed, bool left);
    bool IsInBlock(const PWR_CPoint& point) const;
    void SetCursor(int cursor);
    void RestoreCursor();
    void EndRowSelection();

    // Keyboard.
    void RemoveOrInsert(int key);
    void EndHighlightByKey(int key);
    void MoveCaretAfterMatch(int key);
    void MoveCaretAfterSelection(int key);
    void MoveCaretAfterRowSelection(int key);
    void InsertGap();
    void InsertGapColumn();
    void ShowRowEdit(std::size_t column, std::size_t longestBefore);
    void RemoveGap(bool backspace);
    void DeleteGapColumn(bool backspace);
    void DeleteSelectedRow();
    void EndEdit();
    bool IsGapColumn(std::size_t column) const;

    // Find.
    bool FindInSelection(const std::string& pattern);
    bool FindInRow(const std::string& pattern);
    void ShowMatch();
    std::optional<Range> HighlightedRange() const;
    std::optional<Range> MatchRange() const;
    void InvalidateHighlightRow();

    PWR_CPoint Origin() const;
    void BuildScrollBars();
    void LayOut();
    void UpdateVerticalRange();
    void ResetCaret();
    void ScrollHorizontallyTo(long position);
    void ScrollVerticallyTo(long position);
    void PlaceConsensusCaret();
    void ScrollColumnIntoView(std::size_t length);
    void ShowCaretPosition();
    void MoveCaret(int virtualKey);
    void MoveCaretOnConsensus(int virtualKey);
    void PageRows(bool down);
    void InvalidateLocal(const PAlignmentGeometry::Area& area);
    void InvalidateCaret();
    PAlignmentGeometry::Area CaretArea() const;

    void DrawNames() const;
    void DrawSeparators() const;
    void DrawConsensus();
    void DrawRows() const;
    void DrawColumnNumbers() const;
    void DrawCaret() const;
    void DrawHighlight(std::size_t line, const std::string& row) const;
    void DrawLine(int x, int baseline, const std::string& text) const;

    PTarvelynWindow& window;
    PAlignmentScrollBar* horizontalBar = nullptr;
    PWR_NScrollBar* verticalBar = nullptr;
    PAlignmentGeometry geometry;
    PAlignmentGeometry::Area nameArea;
    bool edited = false;
    std::size_t caretColumn = 1;
    std::size_t caretRow = 1;
    std::size_t caretLine = 4;
    int consensusCaret = 0;
    bool caretShown = false;
    // Where the last paint drew the caret.
    std::optional<PAlignmentGeometry::Area> paintedCaret;
    bool firstDisplay = true;
    std::size_t lastShownCaretColumn = 0;
    std::size_t firstVisibleColumn = 1;
    std::size_t lastVisibleColumn = 1;
    long lastDrawnHorizontal = -1;
    long lastDrawnVertical = 0;
    // The columns the set's consensus strings were last computed over for the paint.
    std::size_t consensusFirst = 0;
    std::size_t consensusLast = 0;

    // The selection, row selection or found match, all on the highlight row.
    std::size_t highlightRow = 0;
    bool selection = false;
    bool rowSelected = false;
    bool matchHighlighted = false;
    long selectionStart = -1;
    long selectionEnd = -1;
    std::string searchPattern;
    std::string highlightedPattern;
    std::size_t searchPosition = 1;
    std::size_t previousSearchPosition = 0;

    // A selection dragged among the gaps of its row.
    PWR_CPoint dragPoint;
    bool dragging = false;
    bool dragMode = false;
    std::size_t dragColumn = 0;
    bool blockMovePending = false;
    BlockMoveSnapshot snapshot;
    int savedCursor = 0;
};
