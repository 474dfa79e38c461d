#pragma once
// The variable grid the program's grids derive from.
#include "platform/classlib/PWR_CVariableGrid.h"

class PWR_PCVariableGrid : public PWR_CVariableGrid {
public:
    PWR_PCVariableGrid(PWR_CSubview* enclosure, const PWR_CRect& region, int rows, int columns)
        : PWR_CVariableGrid(enclosure, region, rows, columns)
    {
    }
};
