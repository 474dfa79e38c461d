#pragma once
// The detailed map of the multiplex window: a stretch of the working sequence with its ruler
// and base numbers, a triangle over the first base of every sense location pointing right and
// one under the last base of every anti-sense location pointing left, filled while the
// location's primer is in the set. A scroll bar moves the stretch in steps of five bases; a
// click on a triangle's base names the location there.
#include "platform/classlib/PWR_CSubview.h"

#include <cstdint>
#include <functional>
#include <string>

class PWR_NScrollBar;

class PMultiplexMap : public PWR_CSubview {
public:
    enum class Lane { kSense, kAntisense };
    using ClickHandler = std::function<void(Lane lane, std::int32_t index)>;
    // The stretch shown moved.
    using ScrollHandler = std::function<void()>;

    static constexpr UNITS kMapWidth = 510;
    static constexpr UNITS kMapHeight = 80;
    static constexpr UNITS kBarHeight = 15;

    PMultiplexMap(PWR_CSubview* enclosure, const PWR_CPoint& topLeft, std::string text, long firstBaseNumber,
                  ClickHandler onClick, ScrollHandler onScroll);

    // The location codes of PMultiplexSet, and whether the last search gave primers of each
    // strand (without them the lane shows nothing).
    void SetCodes(std::string sense, std::string antisense, bool senseResults, bool antisenseResults);

    std::int32_t GetFirstShown() const { return first; }
    std::int32_t GetVisibleBases() const { return visible; }
    PWR_NScrollBar& GetScrollBar() const { return *bar; }
    // What the lines show now.
    std::string BasesLine() const;
    std::string NumberLine() const;
    // The triangles drawn: the indexes of the bases they mark, and whether each is filled.
    struct Marker {
        std::int32_t index;
        bool filled;
    };
    std::vector<Marker> Markers(Lane lane) const;
    // A point on the marker of a base, in window coordinates.
    PWR_CPoint MarkerPoint(Lane lane, std::int32_t index) const;
    // The map's rectangle in window coordinates; the cursor shows a pointing hand inside it.
    PWR_CRect MapArea() const;

    void Draw(const PWR_CRect& clip) override;
    void MouseDown(const PWR_CPoint& point, short button, bool shift, bool control) override;
    void MouseMove(const PWR_CPoint& point, short button, bool shift, bool control) override;
    void HScroll(int event, UNITS position) override;

private:
    int CharWidth() const;
    int LettersLeft() const;
    int SenseLaneTop() const;
    int BasesTop() const;
    int AntisenseLaneTop() const;
    int RulerTop() const;
    int NumbersTop() const;
    void DrawMarkers(WINDOW port, Lane lane) const;
    void DrawRuler(WINDOW port) const;

    std::string text;
    long firstBaseNumber;
    ClickHandler onClick;
    ScrollHandler onScroll;
    std::string senseCodes;
    std::string antisenseCodes;
    bool senseShown = false;
    bool antisenseShown = false;
    PWR_NScrollBar* bar = nullptr;
    std::int32_t visible = 0;
    std::int32_t first = 0;
};
