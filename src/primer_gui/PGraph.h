#pragma once
// A line graph of one series of values against sequence positions, one value per column of
// the sequence font. The letters of the series stand under the axis, column for column, so that
// each point stands above the letter at which its window starts. A scroll bar moves through the
// positions in steps of five columns; a dotted cross-hair and a box over the letters follow the
// pointer over the plot and two texts of the owner read out the position and the value.
#include "platform/classlib/PWR_CSubview.h"
#include "primer/PGraphAxis.h"

#include <span>
#include <string>
#include <vector>

class PWR_CLine;
class PWR_CText;
class PWR_NScrollBar;

class PGraph : public PWR_CSubview {
public:
    static constexpr int kScrollColumns = 5;

    struct Series {
        // The owner's values; they must outlive the graph.
        std::span<const float> values;
        // 1 gives the axis labels and the value read-out one decimal, 0 none.
        int labelDecimals = 1;
        // The number of the first column and the end of the position range.
        int firstPosition = 1;
        int lastPosition = 1;
        float minimum = 0;
        float maximum = 0;
        float average = 0;
        std::string letters;
        // The window length: how many letters the read-out box covers.
        int readoutWidth = 1;
        // Navy letters for the sense strand, maroon for the anti-sense one.
        bool navyLetters = true;
    };

    // The read-outs belong to the owner's window; the scroll position is in steps of five
    // columns, so that a rebuilt graph can open where the old one was scrolled.
    PGraph(PWR_CSubview* parent, const PWR_CRect& frame, Series series, PWR_CText* positionReadout,
           PWR_CText* valueReadout, float scrollPosition);
    ~PGraph() override;

    void MouseMove(const PWR_CPoint& point, short button, bool shift, bool control) override;
    void DoSize(const PWR_CRect& newFrame) override;
    void HScroll(int event, UNITS position) override;
    // Mouse events over the graph's lines, texts and points reach the graph itself.
    PWR_CView* FindHitView(const PWR_CPoint& point) override;
    float GetScrollPosition() const;
    // Takes the cross-hair away; the next pointer move over the plot draws it anew.
    void HideCrossHair();
    bool IsCrossHairShown() const { return crossHairShown; }

    const PGraphAxis& GetAxis() const { return axis; }
    // Where the axes cross, in the graph's coordinates.
    const PWR_CPoint& GetOrigin() const { return origin; }
    int GetStartColumn() const { return startColumn; }
    int GetVisibleColumns() const { return visibleColumns; }
    UNITS GetColumnWidth() const { return columnWidth; }
    // The points of the plotted columns, in the graph's coordinates.
    const std::vector<PWR_CPoint>& GetPlottedPoints() const { return plotted; }
    const std::string& GetShownLetters() const;
    PWR_NScrollBar* GetScrollBar() const { return scrollBar; }

private:
    void LayoutAxes();
    void BuildYAxis();
    void ShowColumns(int start);
    void ClearViews(std::vector<PWR_CView*>& views);
    PWR_CText* AddText(std::vector<PWR_CView*>& list, const PWR_CPoint& at, const std::string& text);
    PWR_CLine* AddLine(std::vector<PWR_CView*>& list, const PWR_CPoint& from, const PWR_CPoint& to,
                       const PWR_CEnvironment& environment);
    void ComputeVisibleColumns();
    bool IsOverPlot(const PWR_CPoint& local) const;
    // The value shown for a column; the axis minimum past the last value.
    float ValueAt(int column) const;
    void ShowCrossHair(const PWR_CPoint& global, float value, int pointed);
    void ShowReadouts(const std::string& position, const std::string& value);
    long OverlayOwner() const;

    Series series;
    PWR_CText* positionReadout;
    PWR_CText* valueReadout;
    PGraphAxis axis;
    PWR_CPoint origin;
    UNITS columnWidth;
    int visibleColumns = 0;
    int startColumn = 0;
    std::vector<PWR_CPoint> plotted;
    bool crossHairShown = false;
    // The axes, the average line and the ticks and labels of the value axis, rebuilt with each
    // layout.
    std::vector<PWR_CView*> axisViews;
    // The labels, long ticks, points and line of the columns shown, rebuilt with each scroll.
    std::vector<PWR_CView*> columnViews;
    PWR_NScrollBar* scrollBar = nullptr;
    PWR_CText* lettersLine = nullptr;
};
