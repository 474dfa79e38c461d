#pragma once
// The Tarvelyn window's view of one sequence as text: letters in groups of 10 or 3 under base
// numbers in the user's numbering, optionally with the complementary strand under each row,
// with a caret, a selection and a vertical scroll bar. It edits the document string it shows
// and mirrors every edit into the document's other strings.
#include "seqedit/PSeqCaretMotion.h"
#include "seqedit_gui/PSeqEditMirror.h"
#include "seqedit_gui/PSeqTextGeometry.h"

#include "platform/classlib/PWR_CSubview.h"

#include <cstddef>
#include <optional>
#include <string>

class PSequenceDoc;
class PTarvelynWindow;
class PWR_CMenuBar;
class PWR_NScrollBar;

class PSequenceTextView : public PWR_CSubview {
public:
    // Which of the document's strings the view shows.
    enum class ShownString { ViewText, Antisense, Current };

    static constexpr std::size_t kDnaLimit = 50000;
    static constexpr std::size_t kProteinLimit = 16666;
    static constexpr int kScrollBarWidth = 16;

    PSequenceTextView(PWR_CSubview* enclosure, const PWR_CRect& frame, PTarvelynWindow& window);
    ~PSequenceTextView() override;

    // Shows the string with the alphabet of the kind (1 DNA, 2 RNA, 3 protein); caret to 0.
    // Callers follow it with SetGrouping.
    void SetText(ShownString source, int kind);
    const std::string& GetShownText() const;
    const std::string& GetAlphabet() const { return alphabet; }
    void SetGrouping(int groupSize, bool keepPosition);
    int GetGroupSize() const { return geometry.GetGroupSize(); }
    const PSeqTextGeometry& GetGeometry() const { return geometry; }
    // Row count, scroll range and scroll position so that the caret (or the selection's end) is
    // visible unless keepPosition.
    void UpdateRows(bool keepPosition);
    void UpdateCaret();
    std::size_t GetScrollPosition() const { return scroll; }
    // The number shown at the head of the visible row, or nothing past the text's end.
    std::string RowLabel(int visibleRow) const;
    // The shown letters of the visible row's group, padded with blanks.
    std::string GroupText(int visibleRow, int group) const;

    // The strand drawn under the shown one, or none.
    const std::string* SecondStrand() const;
    void SetBothStrands(bool both) { bothStrands = both; }
    bool IsModified() const { return modified; }
    void SetModified(bool flag);
    bool IsTranslationModified() const { return translationModified; }
    void SetTranslationModified(bool flag) { translationModified = flag; }
    std::size_t GetSelectionStart() const { return selectionStart; }
    void SetSelectionStart(std::size_t position);
    std::size_t GetSelectionEnd() const { return selectionEnd; }
    void SetSelectionEnd(std::size_t position) { selectionEnd = position; }
    bool HasSelection() const { return selectionStart != selectionEnd; }
    std::size_t GetCaret() const { return caret; }
    void SetCaret(std::size_t position)
    {
        caret = position;
        caretAtRowEnd = false;
    }
    // The caret stands after the last letter of the row above its position (End put it there).
    bool IsCaretAtRowEnd() const { return Motion().IsAtRowEnd({caret, caretAtRowEnd}); }
    std::size_t GetReadBackPosition() const { return readBackPosition; }
    void SetReadBackPosition(std::size_t position) { readBackPosition = position; }
    // The mark above the letter being read aloud; none while nothing is read.
    std::optional<std::size_t> GetReadMarker() const { return readMarker; }
    void SetReadMarker(std::optional<std::size_t> position);
    bool IsCaretHidden() const { return caretHidden; }
    void SetCaretHidden(bool hidden);
    bool IsPositionVisible(std::size_t position) const;
    void ScrollToCaret();
    bool IsInsertMode() const { return insertMode; }
    const std::string& GetFindPattern() const { return findPattern; }
    void SetPasteText(std::string text) { pasteText = std::move(text); }
    void ClearSelection();

    // Class-library overrides.
    void Size(const PWR_CRect& newFrame) override;
    void Draw(const PWR_CRect& clip) override;
    void DoKey(const PWR_CKey& key) override;
    void DoMenuCommand(long menuItem, bool shift = false, bool control = false) override;
    void MouseDown(const PWR_CPoint& point, short button, bool shift, bool control) override;
    void MouseMove(const PWR_CPoint& point, short button, bool shift, bool control) override;
    void MouseUp(const PWR_CPoint& point, short button, bool shift, bool control) override;
    void VScroll(int event, UNITS position) override;
    void MouseWheel(const PWR_CPoint& point, int delta) override;
    bool ClassCanGetKeyFocus() const override { return true; }

    // Edit menu commands and their keys.
    // False when nothing was selected or the clipboard took nothing.
    bool Copy();
    void Cut();
    void Paste();
    void Find();
    void FindNext();
    void GoToPosition();

private:
    struct EditScope {
        PSeqEditMirror::Context mirror;
        // What is built on the text the edit changes.
        unsigned dependents = 0;
    };

    PSequenceDoc& Doc() const;
    PWR_CRect PanelFrame() const;
    EditScope MakeEditScope() const;
    std::size_t LengthLimit() const;
    bool CheckRoomFor(std::size_t added) const;
    bool AskToCloseDependents(const EditScope& scope);
    bool CloseDependents(const EditScope& scope);
    bool ConfirmEdit(const EditScope& scope);
    void ReplaceRange(const EditScope& scope, std::size_t start, std::size_t end, const std::string& text);
    void AfterEdit();
    void MarkEdited();
    bool EditsTranslation() const;
    void UpdateEditMenus();
    void EnableTranslationItems(PWR_CMenuBar& bar, std::size_t length) const;
    std::string AlphabetLetters(const std::string& text) const;
    void InsertPasteText(const EditScope& scope);

    PSeqCaretMotion Motion() const;
    bool CaretPoint(PWR_CPoint& point) const;
    // Moves the caret by a moving key; with Shift the selection follows it from where it began.
    bool MoveCaretByKey(const PWR_CKey& key);
    std::optional<PSeqCaretMotion::Caret> KeyTarget(const PWR_CKey& key, PSeqCaretMotion::Caret from);
    void ScrollTo(std::size_t row);
    void PlaceCaret(PSeqCaretMotion::Caret target, bool extend);
    void DeleteLetters(bool backwards);
    void TypeLetter(char letter);
    void ReadBack(char letter);
    void SearchFrom(const std::string& text, std::size_t start);
    std::size_t PositionAtPoint(const PWR_CPoint& point, bool& inside);
    void EndKey();

    void DrawRows() const;
    void DrawSelection() const;
    void DrawCaret() const;
    void DrawReadMarker() const;
    void DrawLetters(int x, int baseline, const std::string& letters) const;
    void DrawBand(int left, int right, int baseline) const;
    long NumberOfPosition(std::size_t position) const;

    PTarvelynWindow& window;
    PWR_NScrollBar* scrollBar = nullptr;
    PSeqTextGeometry geometry;
    std::string findPattern;
    ShownString shownString = ShownString::ViewText;
    std::string alphabet = "AMBIGUOUS";
    int kind = 1;
    std::size_t caret = 0;
    bool caretAtRowEnd = false;
    std::size_t selectionStart = 0;
    std::size_t selectionEnd = 0;
    std::size_t readBackPosition = 0;
    std::optional<std::size_t> readMarker;
    bool caretHidden = false;
    std::size_t anchor = 0;
    std::size_t scroll = 0;
    bool insertMode = true;
    bool dragging = false;
    bool bothStrands = false;
    bool modified = false;
    bool goToRepaint = false;
    bool translationModified = false;
    std::string pasteText;
};
