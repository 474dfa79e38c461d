/*
 * Turns a finished panel design into the parts of its printout: text lines that restate the
 * request's criteria, stretches that cut the reference into map strips, and the table rows that
 * fall on a given page. The criteria go through the request form's texts and labels, so paper and
 * window read alike. Paging is plain arithmetic on three counts fixed at construction; PageCount
 * and PageAt both build on the same two row capacities, which keeps their answers in step.
 */
#include "panel_gui/PTileReport.h"

#include "common/PNumberText.h"
#include "panel/PTileDesign.h"
#include "panel_gui/PTileRequestForm.h"

#include <algorithm>

namespace {

// The criteria on each printed line, by the window's fields.
constexpr PTileRequestForm::Field kLines[][4] = {
    {PTileRequestForm::kRegion, PTileRequestForm::kAmplicon, PTileRequestForm::kOverlap, PTileRequestForm::kPools},
    {PTileRequestForm::kVariation, PTileRequestForm::kDegeneracy, PTileRequestForm::kDimer, PTileRequestForm::kScheme},
};

// Joins label, text and unit, as in "Least overlap: 20 bases". The region's unit is a hint on how
// to type it, so it is left off; a unit that starts with '-' is joined without a space, as in "Max
// degeneracy: 64-fold".
std::string FieldText(PTileRequestForm::Field field, const PTileRequestForm::Texts& texts)
{
    const PTileRequestForm::Row& row = PTileRequestForm::RowOf(field);
    std::string text = std::string(row.label) + " " + texts[std::size_t(field)];
    // The spread stands with the length, as in the window.
    if (field == PTileRequestForm::kAmplicon)
        text += " " + std::string(PTileRequestForm::RowOf(PTileRequestForm::kSpread).label) + " " +
                texts[PTileRequestForm::kSpread] + " " + PTileRequestForm::RowOf(PTileRequestForm::kSpread).unit;
    else if (field != PTileRequestForm::kRegion && *row.unit != '\0')
        text += std::string(*row.unit == '-' ? "" : " ") + row.unit;
    return text;
}

// Two lines, so that each stands on the paper.
std::vector<std::string> PrimerLines(const PTilePrimerCriteria& primers)
{
    if (primers.fromSearchCriteria)
        return {"Primers: from the search criteria."};
    const auto figure = [](float value) { return PNumberText::Of("%g", double(value)); };
    // The literal is split because C is a hex digit and would otherwise be read into the escape
    // before it.
    const std::string degrees = " \xC2\xB0" "C";
    return {"Primers: Tm " + figure(primers.tmLowest) + "-" + figure(primers.tmHighest) + degrees + "; length " +
                std::to_string(primers.shortest) + "-" + std::to_string(primers.longest) + " bases; GC " +
                figure(primers.gcLowest) + "-" + figure(primers.gcHighest) + " %; longest run " +
                std::to_string(primers.longestRun) + " bases.",
            "Hairpins and self-dimers melt " + figure(primers.structureMargin) + degrees + " below the Tm; 3' end dG " +
                figure(primers.endStabilityLowest) + " to " + figure(primers.endStabilityHighest) +
                " kcal/mol; every dG at " + figure(primers.dimerCelsius) + degrees + "."};
}

} // namespace

std::vector<std::string> PTileReport::CriteriaLines(const PTileDesign& design)
{
    const PTileRequestForm::Texts texts = PTileRequestForm::TextsOf(design.GetRequest());
    std::vector<std::string> lines;
    for (const auto& fields : kLines) {
        std::string line;
        for (const PTileRequestForm::Field field : fields)
            line += (line.empty() ? "" : "; ") + FieldText(field, texts);
        lines.push_back(line + ".");
    }
    for (std::string& line : PrimerLines(design.GetRequest().primers))
        lines.push_back(std::move(line));
    return lines;
}

std::vector<PTileReport::Stretch> PTileReport::Strips(const PTileDesign& design, std::size_t most)
{
    const int32_t length = std::max<int32_t>(design.GetReferenceLength(), 1);
    // Rounded up: 60 amplicons give (60 + 24) / 25 = 3 strips; no amplicons give 0, which the
    // clamp lifts to 1.
    const std::size_t wanted = (design.GetAmplicons().size() + kAmpliconsPerStrip - 1) / kAmpliconsPerStrip;
    const auto strips = static_cast<int32_t>(std::clamp<std::size_t>(wanted, 1, std::max<std::size_t>(most, 1)));
    std::vector<Stretch> stretches;
    // A strip's end and the next one's start come from the same formula, so rounding leaves no
    // hole: 1000 bases in 3 strips give 0-333, 333-666 and 666-1000. The product is taken in 64
    // bits because length times strip can pass 32.
    for (int32_t strip = 0; strip < strips; ++strip)
        stretches.push_back({static_cast<int32_t>(int64_t(length) * strip / strips),
                             static_cast<int32_t>(int64_t(length) * (strip + 1) / strips)});
    return stretches;
}

// Two lines at the least leave a later page one row under its title, so PageCount does not divide
// by zero.
PTileReport::PTileReport(std::size_t headingLines, std::size_t rows, std::size_t linesPerPage)
    : itsHeadingLines(headingLines), itsRows(rows), itsLinesPerPage(std::max<std::size_t>(linesPerPage, 2))
{
}

// A blank line parts the map from the table; the title row takes one line on every page.
std::size_t PTileReport::RowsOnFirstPage() const
{
    // The counts are unsigned, so a heading that fills the page must give 0 here and not a wrapped
    // difference; the table then starts on the second page.
    const std::size_t used = itsHeadingLines + 2;
    return itsLinesPerPage > used ? itsLinesPerPage - used : 0;
}

std::size_t PTileReport::RowsOnLaterPages() const
{
    return itsLinesPerPage - 1;
}

std::size_t PTileReport::PageCount() const
{
    // With 40 heading lines, 100 rows and 60 lines a page, the first page takes 18 rows, and the
    // other 82 at 59 a page make 2 more: 3 pages.
    const std::size_t rest = itsRows - std::min(itsRows, RowsOnFirstPage());
    return 1 + (rest + RowsOnLaterPages() - 1) / RowsOnLaterPages();
}

PTileReport::Page PTileReport::PageAt(std::size_t index) const
{
    const std::size_t first = std::min(itsRows, RowsOnFirstPage());
    if (index == 0)
        return Page{true, 0, first};
    // Past the end the page is empty. The check also keeps itsRows - firstRow below from wrapping.
    if (index >= PageCount())
        return Page{};
    const std::size_t firstRow = first + (index - 1) * RowsOnLaterPages();
    return Page{false, firstRow, std::min(RowsOnLaterPages(), itsRows - firstRow)};
}
