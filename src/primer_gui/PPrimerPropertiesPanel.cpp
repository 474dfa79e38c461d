/*
 * Turns an analysed primer into eight texts and three picture marks and puts them into controls
 * that the caller supplies. ShowProperties drives the rest: Texts formats the figures, MarkImage
 * picks a picture for each kind of structure and MakeMark builds its button.
 */
#include "primer_gui/PPrimerPropertiesPanel.h"

#include "common/CommandIds.h"
#include "common/PNumberText.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_CVariableGrid.h"
#include "platform/collect/RWSortedVector.h"
#include "primer/PCPrimer.h"
#include "primer/PPrimerProperties.h"

PPrimerPropertiesPanel::FigureTexts PPrimerPropertiesPanel::Texts(const PCPrimer& primer, int firstBaseNumber)
{
    FigureTexts texts;
    // Returns before any figure is asked of a primer that is too short.
    if (primer.GetSequence().length() < PPrimerProperties::minimumLength) {
        texts.fill("--");
        return texts;
    }
    // The order is that of the Figures items, since ShowProperties pairs the two arrays by index.
    // The %g keeps six significant digits: a degeneracy of 4 shows as 4, one of 1048576 as
    // 1.04858e+06.
    texts = {primer.FormattedRating(),
             PNumberText::Of("%.0f", double(primer.GetSeqNo(firstBaseNumber))),
             PNumberText::Of("%.0f", double(primer.GetSequence().length())),
             primer.FormattedTm("%.1f"),
             PNumberText::Of("%.1f", double(primer.GetGcPercent())),
             PNumberText::Of("%.1f", double(primer.GetFreeEnergy())),
             PNumberText::Of("%.1f", double(primer.GetMicrogramsPerOD())),
             PNumberText::Of("%g", double(primer.GetDegeneracy()))};
    return texts;
}

long PPrimerPropertiesPanel::MarkImage(const PCPrimer& primer, int kind)
{
    if (primer.IsRatingWithheld())
        return kNotCheckedImage;
    const RWSortedVector* list = primer.GetStructures(kind);
    // A primer without a list counts as having none found, the same as an empty list.
    return list && !list->isEmpty() ? kStructuresFoundImage : kNoneFoundImage;
}

PWR_CButton* PPrimerPropertiesPanel::MakeMark(PWR_CVariableGrid& grid, long image, const std::string& whyUnchecked)
{
    const bool checked = image != kNotCheckedImage;
    // kNotCheckedImage names no picture, so an unchecked mark is made with a real one and blanked
    // afterwards.
    auto* mark = new PWR_CButton(&grid, PWR_CPoint(0, 0), checked ? image : kNoneFoundImage,
                                 CommandIds::kStructureMarkCommand);
    if (!checked) {
        mark->BlankPicture();
        mark->SetTitle(whyUnchecked);
    }
    return mark;
}

void PPrimerPropertiesPanel::ShowProperties(const PCPrimer& primer, int firstBaseNumber, const Figures& figures,
                                            PWR_CVariableGrid& grid, Marks& marks, std::int16_t oneRow)
{
    const FigureTexts texts = Texts(primer, firstBaseNumber);
    for (std::size_t item = 0; item < kFigureCount; ++item)
        figures[item]->SetText(texts[item]);
    const bool sense = primer.GetStrand() != 0;
    const int row = oneRow || sense ? 1 : 2;
    const int firstColumn = oneRow ? 0 : 1;
    // The marks array and the grid are indexed apart. With two rows, the anti-sense primer's dimer
    // mark (kind 1) goes to marks[3 + 1] and to row 2, column 2; with one row, either strand's
    // goes to marks[1] and to row 1, column 1.
    const std::size_t firstPlace = oneRow || sense ? 0 : kMarkCount;
    for (int kind = 0; kind < int(kMarkCount); ++kind) {
        PWR_CButton* mark = MakeMark(grid, MarkImage(primer, kind), primer.WhyStructuresUnchecked());
        marks[firstPlace + std::size_t(kind)] = mark;
        grid.Insert(mark, row, firstColumn + kind);
        mark->DrawNow();
    }
}
