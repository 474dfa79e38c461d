#pragma once
// The aligned sequences under the design window's strip: each row's name, then the same stretch
// of columns the strip shows, letter under letter. A vertical scroll bar moves through the rows
// when they do not all fit.
#include "platform/classlib/PWR_CSubview.h"
#include "search/PDesignSource.h"

#include <cstdint>
#include <string>
#include <vector>

class PWR_NScrollBar;

class PAlignmentRowsView : public PWR_CSubview {
public:
    // Names are cut or padded to this many letters.
    static constexpr std::size_t kNameLength = 15;

    PAlignmentRowsView(PWR_CSubview* enclosure, const PWR_CRect& region,
                       const std::vector<PDesignSource::AlignedRow>& rows);

    // The stretch [first, first + count) of every row, its first letter at the window x.
    void ShowColumns(int32_t first, int32_t count, int lettersLeft);
    // What each visible row shows: its name as drawn and its stretch padded to the count.
    struct ShownRow {
        std::string name;
        std::string stretch;
    };
    std::vector<ShownRow> ShownRows() const;
    int GetFirstRow() const;
    int VisibleRows() const;
    PWR_NScrollBar& GetBar() const { return *bar; }

    void Draw(const PWR_CRect& clip) override;
    void VScroll(int event, UNITS position) override;

    // Height that shows the rows, at most the given number of them.
    static UNITS HeightFor(std::size_t rows);

private:
    const std::vector<PDesignSource::AlignedRow>& rows;
    PWR_NScrollBar* bar = nullptr;
    int32_t firstColumn = 0;
    int32_t columns = 0;
    int lettersLeft = 0;
};
