#pragma once
// The grid of the Edit Codon Table dialog: a row for each amino-acid slot with its one- and
// three-letter names, its degenerate codon and up to eight codons. The user drags a codon to a
// free cell: within its row that changes the codons' order, into another row the codon leaves
// its amino acid for that row's.
#include "platform/classlib/PWR_CVariableGrid.h"
#include "platform/collect/RWCString.h"

#include <functional>
#include <string>
#include <vector>

class POrganism;

class PCodonGrid : public PWR_CVariableGrid {
public:
    static constexpr int kDegenerateColumn = 2;
    static constexpr int kFirstCodonColumn = 3;
    static constexpr int kColumnCount = 11;
    static constexpr UNITS kRowHeight = 16;
    static constexpr UNITS kColumnWidth = 32;
    static constexpr UNITS kLetterColumnWidth = 17;

    // The callback hears of each row whose codons a drop changed.
    PCodonGrid(PWR_CSubview* enclosure, const PWR_CPoint& topLeft, std::function<void(int row)> rowChanged);

    void ShowTable(const POrganism& table);
    // While locked no codon can be picked up.
    void SetLocked(bool isLocked) { locked = isLocked; }
    // The codons of the row's cells, left to right.
    std::vector<RWCString> CodonsOf(int row) const;
    void ShowDegenerateCodon(int row, const std::string& codon);
    std::string GetCellText(int row, int column) const;
    // The cell under a point in window coordinates; false outside the grid's cells.
    bool FindCell(const PWR_CPoint& point, int& row, int& column) const;

    void MouseDown(const PWR_CPoint& point, short button, bool shift, bool control) override;
    void MouseUp(const PWR_CPoint& point, short button, bool shift, bool control) override;

private:
    void SetCellText(int row, int column, const std::string& text);
    bool IsFreeCodonCell(int row, int column) const;
    void PutBack();

    std::function<void(int row)> rowChanged;
    bool locked = false;
    PWR_CView* dragged = nullptr;
    int dragRow = -1;
    int dragColumn = -1;
};
