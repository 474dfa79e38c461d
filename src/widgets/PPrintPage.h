#pragma once

#include <functional>

// The printer's page as the application's print record gives it, in printer units.
struct PPrintPage {
    long height = 0;
    long width = 0;
    long verticalResolution = 0;
    long horizontalResolution = 0;

    static PPrintPage Query();

    // A report's left margin and its line step (also its top margin): fixed shares of the page.
    long Margin() const { return static_cast<long>(0.04 * static_cast<double>(width)); }
    long Step() const { return static_cast<long>(0.03 * static_cast<double>(height)); }

    // Draws a report page: the global units map to the printer and the fonts take their print
    // sizes while draw runs; the units go back to the screen afterwards.
    static void DrawInPrinterUnits(const std::function<void()>& draw);
};
