#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The arithmetic of the design window's sequence strip: which stretch of the template it shows,
// how the current primer and its end labels are written over it, where its matched bases get
// ticks, which primer a click makes and which columns a find hit covers. Positions are 0-based
// template indexes; columns count from the strip's first shown base.
class PStripLayout {
public:
    // The scroll bar moves the strip in steps of this many bases.
    static constexpr int32_t kScrollStep = 5;
    // A primer the strip is laid out for stands this many bases from the left edge.
    static constexpr int32_t kLeadBases = 20;
    static constexpr std::size_t kBufferLimit = 50000;

    // How many bases a strip of that width shows: its width less five characters, over the
    // width of one base, and two more.
    static int32_t VisibleBases(int32_t stripWidth, int32_t charWidth);
    // The scroll bar's maximum for a template of that length.
    static int32_t ScrollMaximum(int32_t templateLength, int32_t visible);
    // The first shown base for a layout that should show position; never below 0.
    static int32_t StartFor(int32_t position, int32_t templateLength, int32_t visible);
    // How many bases the strip shows from start.
    static int32_t ShownCount(int32_t start, int32_t templateLength, int32_t visible);

    // A primer's mark and tick lines along the template: position blanks, then the primer's
    // letters as they lie along the template (marks) and a '|' wherever a letter is a plain
    // base equal to the compared strand's (ticks). Both stop at kBufferLimit characters.
    struct Buffers {
        std::string marks;
        std::string ticks;
    };
    static Buffers BuildBuffers(int32_t position, std::string_view letters, std::string_view strand);

    // The text of the mark line for the stretch [start, start + count): its character k + 2
    // stands over shown column k. The primer carries "5'" and "3'" (sense) or "3'" and "5'"
    // (anti-sense) at its ends, shown only where they fall inside the strip.
    static std::string MarkLine(const std::string& marks, bool sense, int32_t primerLength, int32_t start,
                                int32_t count);
    // The shown columns that get a tick.
    static std::vector<int32_t> TickColumns(const std::string& ticks, int32_t start, int32_t count);

    // The base boundary under a click: x is the distance from the sequence line's left edge,
    // charWidth the width of one base; a click 3 units left of a boundary still takes it.
    static int32_t ClickedBoundary(int32_t x, int32_t charWidth, int32_t start);
    // The first template index of the primer of length that a click at the boundary makes, or
    // nothing when it would leave the strand or hold a gap. The boundary is the new primer's
    // 3' end: a sense primer ends before it, an anti-sense primer starts at it.
    static std::optional<int32_t> DirectSelection(int32_t boundary, bool sense, int32_t length,
                                                  std::string_view strand);

    // The shown columns [first, last) that a find hit [hitStart, hitEnd) covers, cut to the
    // strip; nothing when it lies outside.
    static std::optional<std::pair<int32_t, int32_t>> HitColumns(int32_t hitStart, int32_t hitEnd, int32_t start,
                                                                 int32_t visible);
    // Whether the hit lies wholly inside the strip.
    static bool HitInside(int32_t hitStart, int32_t hitEnd, int32_t start, int32_t visible);
};
