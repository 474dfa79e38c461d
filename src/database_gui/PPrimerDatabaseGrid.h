#pragma once
// The grid of the database's primers: a click on it closes the database list before it selects.
#include "widgets/PVariableGrid.h"

class PPrimerDatabaseGrid : public PVariableGrid {
public:
    PPrimerDatabaseGrid(PWR_CSubview* enclosure, const PWR_CRect& region, int rows, int columns, long selectionMode);

    void MouseDown(const PWR_CPoint& point, short button, bool shift, bool control) override;
};
