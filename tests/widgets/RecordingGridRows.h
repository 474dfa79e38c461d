// Row callbacks for grid tests: two text cells a row, the first showing the row's data number,
// and every row the grid fills written down in the order it asked for them.
#pragma once

#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_CVariableGrid.h"

#include <string>
#include <vector>

namespace RecordingGridRows {

inline void Build(PWR_CVariableGrid* grid, PWR_CView** cells)
{
    cells[0] = new PWR_CText(grid, PWR_CPoint(0, 0), "");
    cells[1] = new PWR_CText(grid, PWR_CPoint(0, 0), "");
}

// The context is the std::vector<long> that takes each filled row's data number.
inline int Fill(void* context, long dataRow, PWR_CView** cells)
{
    static_cast<std::vector<long>*>(context)->push_back(dataRow);
    static_cast<PWR_CText*>(cells[0])->SetText(std::to_string(dataRow));
    return 1;
}

} // namespace RecordingGridRows
