#pragma once

#include "platform/classlib/PWR_CSubview.h"

#include <functional>
#include <string>
#include <vector>

class PWR_NScrollBar;

// Lines of a file shown in the fixed-pitch font, scrolled by two bars; a double click reports
// the line and the character under the pointer.
class PLineListView : public PWR_CSubview {
public:
    using PickHandler = std::function<void(std::size_t line, std::size_t character)>;
    static constexpr UNITS kBarWidth = 16;

    PLineListView(PWR_CSubview* enclosure, const PWR_CRect& region, const std::vector<std::string>& lines);

    void OnPick(PickHandler handler) { pick = std::move(handler); }
    // The line and character under a point in window coordinates, from the scroll position.
    void CellAt(const PWR_CPoint& point, std::size_t* line, std::size_t* character) const;
    // Inside the text, not over the scroll bars.
    bool IsOverText(const PWR_CPoint& point) const;
    void ScrollTo(int firstLine, int firstCharacter);

    void Draw(const PWR_CRect& clip) override;
    void MouseDouble(const PWR_CPoint& point, short button, bool shift, bool control) override;
    void MouseMove(const PWR_CPoint& point, short button, bool shift, bool control) override;
    void VScroll(int event, UNITS position) override;
    void HScroll(int event, UNITS position) override;

private:
    const std::vector<std::string>& lines;
    PWR_NScrollBar* vertical;
    PWR_NScrollBar* horizontal;
    PickHandler pick;
    int charWidth;
    int lineHeight;
};
