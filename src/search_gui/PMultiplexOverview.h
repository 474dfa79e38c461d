#pragma once
// The overview of the multiplex window's sequence: the first and the last base number, a sense
// lane and an anti-sense lane with a tick at the leftmost base of every location of the last
// search.
#include "platform/classlib/PWR_CSubview.h"

#include <cstdint>
#include <string>
#include <vector>

class PMultiplexOverview : public PWR_CSubview {
public:
    // The lanes' place in the overview, and where the mark around the shown stretch runs.
    static constexpr UNITS kLaneLeft = 40;
    static constexpr UNITS kLaneWidth = 430;
    static constexpr UNITS kLaneHeight = 15;

    PMultiplexOverview(PWR_CSubview* enclosure, const PWR_CRect& region, std::int32_t length, long firstBaseNumber);

    // The leftmost bases of the locations of each strand.
    void SetTicks(std::vector<std::int32_t> sense, std::vector<std::int32_t> antisense);
    // The rectangle around the bases [first, first + count) in window coordinates.
    PWR_CRect MarkRect(std::int32_t first, std::int32_t count) const;
    std::string FirstNumberText() const;
    std::string LastNumberText() const;
    const std::vector<std::int32_t>& GetSenseTicks() const { return senseTicks; }
    const std::vector<std::int32_t>& GetAntisenseTicks() const { return antisenseTicks; }

    void Draw(const PWR_CRect& clip) override;

private:
    void DrawLane(WINDOW port, int top, const std::vector<std::int32_t>& ticks, COLOR colour) const;

    std::int32_t length;
    long firstBaseNumber;
    std::vector<std::int32_t> senseTicks;
    std::vector<std::int32_t> antisenseTicks;
};
