#pragma once
// The Tarvelyn window's view of a multiple alignment: row names at the left, then the majority
// and minority consensus of the visible columns, the column numbers and the rows, scrolled by a
// horizontal bar in cells and a vertical bar in rows, with a caret on a row or a consensus line.
// Everything is painted from the view's state; changes ask for a repaint of what they touch.
#include "seqedit/PAlignmentGeometry.h"

#include "platform/classlib/PWR_CSubview.h"

#include <cstddef>
#include <optional>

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

    // The set stays the document's; a null set gives a view that shows nothing.
    PAlignmentEditView(PWR_CSubview* enclosure, const PWR_CRect& frame, MSAlignmentSet* set, PTarvelynWindow& window);
    ~PAlignmentEditView() override;

    // Shows another alignment from its start: caret on row 1, column 1, not edited.
    void SetAlignmentSet(MSAlignmentSet* set);
    MSAlignmentSet* GetAlignmentSet() const { return set; }
    void SetGroupSize(std::size_t groupSize);
    const PAlignmentGeometry& GetGeometry() const { return geometry; }

    bool IsEdited() const { return edited; }
    void SetEdited(bool flag) { edited = flag; }

    std::size_t GetCaretColumn() const { return caretColumn; }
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

    // Class-library overrides.
    void Size(const PWR_CRect& newFrame) override;
    void Draw(const PWR_CRect& clip) override;
    void DoKey(const PWR_CKey& key) override;
    void MouseDown(const PWR_CPoint& point, short button, bool shift, bool control) override;
    void MouseWheel(const PWR_CPoint& point, int delta) override;
    void HScroll(int event, UNITS position) override;
    void VScroll(int event, UNITS position) override;
    bool ClassCanGetKeyFocus() const override { return true; }

private:
    bool HasRows() const;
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
    void DrawLine(int x, int baseline, const std::string& text) const;

    PTarvelynWindow& window;
    MSAlignmentSet* set = nullptr;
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
};
