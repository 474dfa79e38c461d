#include "search/PProteinLineEdit.h"

#include "search/PEditPrimerKeys.h"

#include <algorithm>

namespace {

constexpr int kCell = 3;

void EraseCell(std::string& text, int column)
{
    if (column >= 0 && std::size_t(column) < text.size())
        text.erase(std::size_t(column), kCell);
}

} // namespace

std::string PProteinLineEdit::ProteinText(std::string_view spacedTranslation, int frameOffset)
{
    if (spacedTranslation.empty())
        return {};
    return std::string(std::size_t(std::max(frameOffset - 1, 0)), ' ') + std::string(spacedTranslation);
}

int PProteinLineEdit::CellStart(int column, int frameOffset)
{
    const int first = std::max(frameOffset - 1, 0);
    if (column <= first)
        return first;
    return column - (column - first) % kCell;
}

PProteinLineEdit::Result PProteinLineEdit::Apply(const State& before, int key, std::string_view codon,
                                                 int frameOffset)
{
    const int first = std::max(frameOffset - 1, 0);
    const int length = static_cast<int>(before.protein.size());
    const int caret = std::clamp(CellStart(before.caret, frameOffset), 0, std::max(length, first));
    Result result{before, false};
    State& after = result.state;
    after.caret = caret;
    switch (key) {
    case PEditPrimerKeys::kLeft:
        after.caret = caret >= first + kCell ? caret - kCell : caret;
        return result;
    case PEditPrimerKeys::kRight:
        after.caret = std::min(caret + kCell, std::max(length, first));
        return result;
    case PEditPrimerKeys::kBackspace:
    case PEditPrimerKeys::kDelete: {
        const int cell = key == PEditPrimerKeys::kBackspace ? caret - kCell : caret;
        if (cell < first || cell >= length)
            return result;
        EraseCell(after.protein, cell);
        EraseCell(after.dna, cell);
        after.caret = cell;
        result.dnaChanged = true;
        return result;
    }
    default: {
        const auto at = std::size_t(std::min(caret, static_cast<int>(after.dna.size())));
        if (after.protein.size() < std::size_t(caret))
            after.protein.resize(std::size_t(caret), ' ');
        after.protein.insert(std::size_t(caret), std::string(1, static_cast<char>(key)) + "  ");
        after.dna.insert(at, codon);
        after.caret = caret + kCell;
        result.dnaChanged = true;
        return result;
    }
    }
}
