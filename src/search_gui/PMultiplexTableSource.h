#pragma once
// The cells of the multiplex window's table: one row per primer of the set, in table order,
// with its Seq No (the user's number of its 5' base), length, Tm and letters, 5' to 3' for a
// sense primer and 3' to 5' for an anti-sense one, broken after 35 letters.
#include "platform/classlib/PWR_CTableSource.h"

#include <cstddef>
#include <memory>
#include <string>

class PCPrimer;
class PMultiplexSet;

class PMultiplexTableSource : public PWR_CTableSource {
public:
    enum Column { kSeqNoColumn, kLengthColumn, kTmColumn, kSequenceColumn, kColumns };
    static constexpr std::size_t kLettersPerLine = 35;

    PMultiplexTableSource(const PMultiplexSet& set, long firstBaseNumber);

    int GetNumRows() const override;
    int GetNumCols() const override { return kColumns; }
    std::string GetCellText(int row, int column) const override;
    std::string GetColumnTitle(int column) const override;

    static std::string CellText(const PCPrimer& primer, int column, long firstBaseNumber);
    // The primer a row's texts name: its Seq No, length and letters as shown, and its strand.
    static std::unique_ptr<PCPrimer> PrimerOfRow(const std::string& seqNo, const std::string& length,
                                                 const std::string& sequence, bool sense, long firstBaseNumber);

private:
    const PMultiplexSet& set;
    long firstBaseNumber;
};
