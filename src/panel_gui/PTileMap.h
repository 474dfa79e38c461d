#pragma once
// The Tiling Panel window's map of the reference: a ruler, the variation along the genomes as
// bars (the threshold as a red line), a lane of amplicons for each pool with their primers as
// darker ends, and the gaps in red across the lanes. The chosen primer is drawn in yellow and
// its amplicon framed. A click on an amplicon chooses its nearer primer; the mouse wheel zooms
// round the base under the pointer. It keeps shared copies of what it shows.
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

    void Draw(const PWR_CRect& clip) override;
    void MouseDown(const PWR_CPoint& point, short button, bool shift, bool control) override;
    void MouseWheel(const PWR_CPoint& point, int delta) override;
    void Size(const PWR_CRect& newFrame) override;

private:
    PWR_CRect PlotRect() const;
    int32_t ReferenceLength() const;
    int Pools() const;
    int MapLeft() const;
    int MapWidth() const;
    void DrawRuler(WINDOW port) const;
    void DrawPlot(WINDOW port) const;
    void DrawLanes(WINDOW port) const;
    void DrawGaps(WINDOW port) const;
    void DrawSpan(WINDOW port, const RCT& lane, int32_t start, int32_t end, COLOR fill) const;
    // The primer of the pool's amplicon under the base nearer to it.
    std::optional<std::size_t> PrimerAt(int pool, int32_t base) const;

    ChooseHandler onChoose;
    std::shared_ptr<const PTileReference> reference;
    std::shared_ptr<const PTileDesign> design;
    PTileMapLayout layout;
    std::optional<std::size_t> chosen;
};
