#pragma once

#include <array>
#include <cstdint>
#include <string>

class PCPrimer;
class PWR_CButton;
class PWR_CText;
class PWR_CVariableGrid;

// A primer's figures written into a window's eight text items (rating,
// Seq No, length, Tm, GC%, dG, activity, degeneracy) and its marks for
// hairpins, dimers and false priming sites put into the window's grid.
class PPrimerPropertiesPanel {
public:
    static constexpr long kStructuresFoundImage = 2006;
    static constexpr long kNoneFoundImage = 2007;
    // No picture: the structures of that kind were not looked for; the mark's tooltip says why.
    static constexpr long kNotCheckedImage = 0;
    static constexpr std::size_t kFigureCount = 8;
    static constexpr std::size_t kMarkCount = 3;

    using Figures = std::array<PWR_CText*, kFigureCount>;
    using FigureTexts = std::array<std::string, kFigureCount>;
    // Three places a primer: the sense primer's, then the anti-sense one's.
    using Marks = std::array<PWR_CButton*, 2 * kMarkCount>;

    // oneRow: the window shows one primer, its marks in row 1 from column 0;
    // otherwise the sense primer's marks go to row 1 and the anti-sense
    // primer's to row 2, from column 1. The primer must be analysed.
    static void ShowProperties(const PCPrimer& primer, int firstBaseNumber, const Figures& figures,
                               PWR_CVariableGrid& grid, Marks& marks, std::int16_t oneRow);
    // "--" for all of a primer too short to have figures.
    static FigureTexts Texts(const PCPrimer& primer, int firstBaseNumber);
    // The picture of a kind (0 hairpin, 1 dimer, 2 false priming site).
    static long MarkImage(const PCPrimer& primer, int kind);
    // A mark for whether the structures were found: the picture of MarkImage, or no picture
    // with why they were not looked for as its tooltip.
    static PWR_CButton* MakeMark(PWR_CVariableGrid& grid, long image, const std::string& whyUnchecked);
};
