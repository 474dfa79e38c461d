#pragma once

#include "platform/classlib/PWR_CPoint.h"
#include "platform/toolkit/XvtTypes.h"

#include <array>

class PWR_CLine;
class PWR_CSubview;

// The ruler under or over a stretch of the current sequence: a tick per letter, longer ones at
// every fifth and tenth letter. The screen ruler keeps line views in a subview of the caller's
// window; the printed ruler draws straight into the print window and writes the base numbers.
class PPositionRuler {
public:
    static constexpr int kTickSlots = 150;
    using TickArray = std::array<PWR_CLine*, kTickSlots>;
    enum class Tick { None, Short, Medium, Long };

    // ruler is the caller's pointer to the ruler subview, null before the first call. With
    // rising set the ticks rise from the bottom edge, else they hang from the top.
    static void DrawRuler(PWR_CSubview* parent, PWR_CSubview*& ruler, const PWR_CPoint& origin, long first,
                          long count, bool rising, long firstBaseNumber, TickArray& longTicks,
                          TickArray& mediumTicks, TickArray& shortTicks);
    static void PrintRuler(WINDOW win, const PWR_CPoint& origin, long first, long count, bool rising,
                           float letterWidth, float height, long firstBaseNumber);

    // The tick of a screen-ruler letter by the user's number n.
    static Tick ScreenTick(long number);
    // The tick of a printed letter by its position; rising rulers draw the numbers at Long.
    static Tick PrintTick(long position, bool rising);
};
