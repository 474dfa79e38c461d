#pragma once
// The Tiling Panel window's map of the reference: a ruler, the variation along the genomes as
// bars (the threshold as a red line where there are several genomes), a lane of amplicons for each pool with their primers as
// darker ends, and the gaps in red across the lanes. The chosen primer is drawn in yellow and
// its amplicon framed. A click on an amplicon chooses its nearer primer; the mouse wheel zooms
// round the base under the pointer. It keeps shared copies of what it shows. A printed page
// draws stretches of it the same way, at the printer's scale.
#include "panel_gui/PTileMapLayout.h"
#include "platform/classlib/PWR_CSubview.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

class PTileDesign;
class PTileReference;

class PTileMap : public PWR_CSubview {
public:
    using ChooseHandler = std::function<void(std::size_t primer)>;

    static constexpr int kLabelWidth = 52;
    static constexpr int kRulerHeight = 18;
    static constexpr int kPlotHeight = 34;
    static constexpr int kLaneHeight = 18;

    PTileMap(PWR_CSubview* enclosure, const PWR_CRect& frame, ChooseHandler onChoose);

    // Nothing shown until both are given; the whole reference is shown anew.
    void ShowDesign(std::shared_ptr<const PTileReference> reference, std::shared_ptr<const PTileDesign> design);
    // The primer drawn as chosen, brought into the stretch shown; none chooses none.
    void Choose(std::optional<std::size_t> primer);
    std::optional<std::size_t> GetChosen() const { return chosen; }
    void Zoom(int notches);
    void Move(int tenths);
    void ShowWhole();

    // Where the lane of a pool is and the point over a base of it, in window coordinates.
    PWR_CRect LaneRect(int pool) const;
    PWR_CPoint PointOver(int pool, int32_t base) const;

    // Draws the bases [first, end) of the shown panel into the area of the port, every size the
    // screen's times scale (the port's units for one screen unit).
    void PaintStretch(WINDOW port, const RCT& area, double scale, int32_t first, int32_t end) const;
    // How high the map is on the screen with its pools' lanes, in screen units.
    int ContentHeight() const;

    void Draw(const PWR_CRect& clip) override;
    void MouseDown(const PWR_CPoint& point, short button, bool shift, bool control) override;
    void MouseWheel(const PWR_CPoint& point, int delta) override;
    void Size(const PWR_CRect& newFrame) override;

private:
    // Where the map is drawn: an area of a port, its units for one screen unit, the stretch shown.
    struct Canvas {
        RCT area;
        double scale;
        PTileMapLayout layout;

        int Scaled(int units) const;
        int MapLeft() const;
        RCT PlotRect() const;
        RCT LaneRect(int pool) const;
    };

    Canvas ScreenCanvas() const;
    int32_t ReferenceLength() const;
    int Pools() const;
    int MapWidth() const;
    void Paint(WINDOW port, const Canvas& canvas) const;
    void DrawRuler(WINDOW port, const Canvas& canvas) const;
    void DrawPlot(WINDOW port, const Canvas& canvas) const;
    void DrawLanes(WINDOW port, const Canvas& canvas) const;
    void DrawGaps(WINDOW port, const Canvas& canvas) const;
    static void DrawSpan(WINDOW port, const Canvas& canvas, const RCT& lane, int32_t start, int32_t end, COLOR fill);
    // The primer of the pool's amplicon under the base nearer to it.
    std::optional<std::size_t> PrimerAt(int pool, int32_t base) const;

    ChooseHandler onChoose;
    std::shared_ptr<const PTileReference> reference;
    std::shared_ptr<const PTileDesign> design;
    PTileMapLayout layout;
    std::optional<std::size_t> chosen;
};
