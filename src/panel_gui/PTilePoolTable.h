#pragma once
// The report of each pool of a panel, as the lab that runs the pool at one annealing
// temperature reads it: its amplicons, its primers' Tm range and spread, their lengths and its
// worst cross dimer with the temperature the free energy is given at. A row for each pool in
// the window's table; a line for each pool in the printed report. A Tm or length no primer
// gives shows as a dash.
#include "panel/PTileDesign.h"
#include "platform/classlib/PWR_CTableSource.h"

#include <string>
#include <vector>

class PTilePoolTable : public PWR_CTableSource {
public:
    enum Column { kPoolColumn, kAmpliconsColumn, kTmColumn, kSpreadColumn, kLengthsColumn, kDimerColumn, kPairColumn, kColumns };

    // "at 37 °C"; a design saved before panels had criteria of their own did not keep it.
    static std::string DimerTemperature(const PTileDesign& design);
    // The printed report's lines of a pool: its figures, then its worst dimer, each short
    // enough for the paper.
    static std::vector<std::string> LinesOf(const PTileDesign& design, const PTileDesign::PoolReport& report);
    static std::vector<std::string> Lines(const PTileDesign& design);

    // No rows without one.
    void SetDesign(const PTileDesign* design);

    int GetNumRows() const override { return static_cast<int>(reports.size()); }
    int GetNumCols() const override { return kColumns; }
    std::string GetCellText(int row, int column) const override;
    std::string GetColumnTitle(int column) const override;

private:
    static std::string CellOf(const PTileDesign& design, const PTileDesign::PoolReport& report, int column);

    const PTileDesign* design = nullptr;
    std::vector<PTileDesign::PoolReport> reports;
};
