#include "search_gui/PMultiplexTableSource.h"

#include "common/PNumberText.h"
#include "common/PSeqNumbering.h"
#include "primer/PCPrimer.h"
#include "search/PMultiplexSet.h"

#include <cctype>
#include <cstdlib>

namespace {

constexpr const char* kTitles[PMultiplexTableSource::kColumns] = {"Seq No", "Length", "Tm", "Primer Sequence"};

std::string Broken(const std::string& letters)
{
    if (letters.size() <= PMultiplexTableSource::kLettersPerLine)
        return letters;
    return letters.substr(0, PMultiplexTableSource::kLettersPerLine) + "\n" +
           letters.substr(PMultiplexTableSource::kLettersPerLine);
}

} // namespace

PMultiplexTableSource::PMultiplexTableSource(const PMultiplexSet& shownSet, long firstBase)
    : set(shownSet), firstBaseNumber(firstBase)
{
}

int PMultiplexTableSource::GetNumRows() const
{
    return int(set.GetRows().size());
}

std::string PMultiplexTableSource::GetCellText(int row, int column) const
{
    if (row < 0 || row >= GetNumRows())
        return "";
    return CellText(*set.GetRows()[std::size_t(row)], column, firstBaseNumber);
}

std::string PMultiplexTableSource::GetColumnTitle(int column) const
{
    return column >= 0 && column < kColumns ? kTitles[column] : "";
}

std::string PMultiplexTableSource::CellText(const PCPrimer& primer, int column, long firstBaseNumber)
{
    switch (column) {
    case kSeqNoColumn:
        return PNumberText::OfInt(" %i", primer.GetSeqNo(int(firstBaseNumber)));
    case kLengthColumn:
        return PNumberText::OfInt(" %i", int(primer.GetSequence().length()));
    case kTmColumn:
        return PNumberText::Of(" %.1f", double(primer.GetTm()));
    case kSequenceColumn:
        return primer.GetStrand() ? "5' " + Broken(primer.GetSequence().str()) + " 3'"
                                  : "3' " + Broken(primer.GetSequence3to5().str()) + " 5'";
    default:
        return "";
    }
}

// The letters lie between the end labels, as the template runs; an anti-sense primer's 5' base
// is its rightmost.
std::unique_ptr<PCPrimer> PMultiplexTableSource::PrimerOfRow(const std::string& seqNo, const std::string& length,
                                                             const std::string& sequence, bool sense,
                                                             long firstBaseNumber)
{
    std::string letters;
    if (sequence.size() > 6)
        for (char letter : sequence.substr(3, sequence.size() - 6))
            if (std::isalpha(static_cast<unsigned char>(letter)))
                letters += letter;
    const long number = std::strtol(seqNo.c_str(), nullptr, 10);
    const long fivePrime = PSeqNumbering::PositionOf(firstBaseNumber, number);
    const long position = sense ? fivePrime : fivePrime - std::strtol(length.c_str(), nullptr, 10) + 1;
    return std::make_unique<PCPrimer>(RWCString(letters), int(position), std::int16_t(sense ? 1 : 0), 0, 0);
}
