#pragma once
// The sequence strip of the primer design window: one stretch of the template, base by base,
// with the current primer written against it, tick marks where its bases match, the ruler, the
// base numbers and the translation, and a scroll bar in steps of five bases. A click makes a
// primer there; the pointer shows a caret at the base boundary under it; Find marks its hit.
// Caret and hit are state drawn over the window last in every paint.
#include "platform/classlib/PWR_CSubview.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class PWR_NScrollBar;

class PDesignStrip : public PWR_CSubview {
public:
    // What the strip shows.
    struct Content {
        // The strand the strip shows: the sense strand while the anti-sense primer is current.
        std::string templateText;
        bool antisenseCurrent = true;
        // The current primer's mark and tick lines (PStripLayout::Buffers) and its length.
        std::string marks;
        std::string ticks;
        int32_t primerLength = 0;
        // The amino acids spaced under their codons; empty for none.
        std::string translation;
        long firstBaseNumber = 1;
    };
    // A click in the strip chose the base boundary (a 0-based template index).
    using ClickHandler = std::function<void(int32_t boundary)>;

    PDesignStrip(PWR_CSubview* enclosure, const PWR_CRect& region, ClickHandler onClick);
    ~PDesignStrip() override;

    // Told whenever the stretch shown changes.
    void SetLayoutHandler(std::function<void()> handler) { onLayout = std::move(handler); }

    void SetContent(Content content);
    // Lays the strip out to show the position (a primer there stands 20 bases in), moving the
    // scroll bar to it; without moveBar the strip starts where the bar stands.
    void LayoutAt(int32_t position, bool moveBar);
    void SetBarPosition(int position);
    int GetBarPosition() const;
    int32_t GetStart() const { return start; }
    int32_t GetVisibleBases() const { return visible; }
    int32_t GetShownCount() const;

    // What the rows show now.
    std::string SequenceLine() const;
    std::string MarkLine() const;
    std::vector<int32_t> TickColumns() const;
    std::string NumberLine() const;
    std::string TranslationLine() const;

    // The find hit [first, end) as template indexes; first -1 takes the mark away.
    void SetFindHit(int32_t first, int32_t end);
    int32_t GetFindStart() const { return findStart; }
    // Where the caret stands (a window x), -1 for none.
    int GetCaretX() const { return caretX; }
    void HideCaret();
    // The area in which clicks choose primers, in window coordinates.
    PWR_CRect HitArea() const;
    // The window x of the sequence line's first letter, and the width of one base.
    int SequenceLeft() const;
    int CharWidth() const;

    // A wider strip shows more bases from the same first one.
    void Size(const PWR_CRect& newFrame) override;
    void Draw(const PWR_CRect& clip) override;
    void MouseDown(const PWR_CPoint& point, short button, bool shift, bool control) override;
    void MouseMove(const PWR_CPoint& point, short button, bool shift, bool control) override;
    void HScroll(int event, UNITS position) override;
    // The wheel over the strip turns its scroll bar.
    void MouseWheel(const PWR_CPoint& point, int delta) override;

    // The owners of the strip's marks among the window's overlay marks.
    enum OverlayKind { kCaretMarks, kFindMarks };
    long OverlayOwner(OverlayKind which) const;

    // The sequence line's top within the strip view.
    static UNITS SequenceLineTop();
    // Height the strip needs with its scroll bar.
    static UNITS NeededHeight();

private:
    PWR_CRect StripFrame() const;
    void UpdateScrollRange();
    void ShowFindMarks();
    void DrawLabels(WINDOW port) const;
    void DrawRows(WINDOW port) const;
    void DrawRuler(WINDOW port) const;

    void StretchChanged();

    ClickHandler onClick;
    std::function<void()> onLayout;
    Content content;
    PWR_NScrollBar* bar = nullptr;
    int32_t start = 0;
    int32_t visible = 0;
    int32_t findStart = -1;
    int32_t findEnd = -1;
    int caretX = -1;
};
