#include "primer/PPrimerReportPlan.h"

namespace {

// The lines a structure item moves down by: its title, the energy line, the upper strand and
// the pairing marks; an item after the first of its list has no title; a none-found line is one.
int LinesOf(const PPrimerReportPlan::Element& element)
{
    if (element.part != PPrimerReportPlan::Part::kStructure)
        return 1;
    return element.index == 0 ? 4 : 3;
}

}  // namespace

PPrimerReportPlan::PPrimerReportPlan(Primers primers, bool all, const Counts& counts, const Geometry& geometry,
                                     std::size_t alignedRows)
    : all(all), geometry(geometry)
{
    const double lh = geometry.lineHeight;
    const bool sense = primers != Primers::kAntisense;
    const bool antisense = primers != Primers::kSense;
    const bool pair = primers == Primers::kPair;
    // The title and the sequence's name stand above the first line of the first page.
    pages.emplace_back();
    y = 2.5 * geometry.top;
    pageHasContent = true;
    // A primer block is its label and primer line, the match strokes and the template line; on
    // an alignment the primer goes one line below its label and the two consensus strands and
    // every aligned sequence follow, one line each.
    const double rowLines = alignedRows == 0 ? 0.0 : double(alignedRows + 3);
    if (sense)
        PlaceBlock(Part::kSenseBlock, 0, (3 + rowLines) * lh, (2 + rowLines) * lh);
    if (antisense)
        PlaceBlock(Part::kAntisenseBlock, pair ? 2 * lh : 0, (3 + rowLines) * lh, (2 + rowLines) * lh);
    // The heading, then the table from one line below it.
    PlaceBlock(Part::kProperties, 2 * lh, (pair ? 8 : 5) * lh, (pair ? 9 : 6) * lh);
    if (pair && alignedRows > 0)
        PlaceProductSizes(alignedRows);
    y += 2 * lh;
    if (sense)
        PlaceSection(kSenseOwner, counts.sense);
    if (antisense)
        PlaceSection(kAntisenseOwner, counts.antisense);
    if (pair)
        PlaceCrossDimers(counts.crossDimers);
}

const PPrimerReportPlan::Page& PPrimerReportPlan::GetPage(std::size_t index) const
{
    static const Page none;
    return index < pages.size() ? pages[index] : none;
}

void PPrimerReportPlan::PlaceBlock(Part part, double before, double extent, double after)
{
    if (pageHasContent) {
        y += before;
        if (y + extent > geometry.bottom)
            StartPage();
    }
    Element element;
    element.part = part;
    element.y = y;
    Add(element);
    y += after;
}

double PPrimerReportPlan::ProductHeadHeight() const
{
    const double lh = geometry.lineHeight;
    return 4 * lh + double(int(lh) / 2);
}

double PPrimerReportPlan::ProductRowHeight() const
{
    return double(3 * int(geometry.lineHeight) / 2);
}

// The table goes on over as many pages as its rows need, each part under its title and heads;
// the structures start on a page of their own when the table fills its last page.
void PPrimerReportPlan::PlaceProductSizes(std::size_t rows)
{
    std::size_t next = 0;
    while (next < rows) {
        if (y + ProductHeadHeight() + 1 > geometry.bottom)
            StartPage();
        Element element;
        element.part = Part::kProductSizes;
        element.y = y;
        element.index = next;
        y += ProductHeadHeight();
        int count = 0;
        // Every part holds at least one row, so that the table always moves on.
        while (next < rows && (count == 0 || !Full())) {
            y += ProductRowHeight();
            ++next;
            ++count;
        }
        element.kind = count;
        Add(element);
    }
    if (Full())
        StartPage();
}

void PPrimerReportPlan::Heading(Owner owner)
{
    // A heading never stands alone at a page's foot.
    if (Full() || (pageHasContent && NoRoomForItem()))
        StartPage();
    Element heading;
    heading.part = Part::kHeading;
    heading.owner = owner;
    heading.y = y;
    Add(heading);
    y += geometry.lineHeight;
}

void PPrimerReportPlan::PlaceSection(Owner owner, const std::array<std::size_t, 3>& lists)
{
    Heading(owner);
    for (int kind = 0; kind < 3; ++kind) {
        const std::size_t count = lists[std::size_t(kind)];
        Element item;
        item.owner = owner;
        item.kind = kind;
        if (count == 0 || !all) {
            item.part = count == 0 ? Part::kNoneFound : Part::kStructure;
            PlaceItem(item, true, true);
            continue;
        }
        item.part = Part::kStructure;
        for (std::size_t index = 0; index < count; ++index) {
            item.index = index;
            PlaceItem(item, index + 1 == count, true);
        }
    }
}

void PPrimerReportPlan::PlaceCrossDimers(std::size_t count)
{
    if (!Full() && pageHasContent)
        y += geometry.lineHeight;
    Heading(kPairOwner);
    Element item;
    item.owner = kPairOwner;
    item.kind = kCrossDimerKind;
    if (count == 0) {
        // Listing all, the report closes with its own line one below the heading's next.
        item.part = all ? Part::kNoCrossDimers : Part::kNoneFound;
        if (all)
            y += geometry.lineHeight;
        PlaceItem(item, true, false);
        return;
    }
    item.part = Part::kStructure;
    const std::size_t shown = all ? count : 1;
    for (std::size_t index = 0; index < shown; ++index) {
        item.index = index;
        PlaceItem(item, index + 1 == shown, false);
    }
}

void PPrimerReportPlan::PlaceItem(Element element, bool lastOfList, bool blankAfterList)
{
    if (Full())
        StartPage();
    element.y = y;
    Add(element);
    y += (LinesOf(element) + 1) * geometry.lineHeight;
    if (NoRoomForItem())
        y = geometry.bottom;
    else if (lastOfList && blankAfterList)
        y += geometry.lineHeight;
}

void PPrimerReportPlan::StartPage()
{
    pages.emplace_back();
    // A continued report resumes just under the page's date line.
    y = 2 * geometry.top - geometry.lineHeight;
    pageHasContent = false;
}

void PPrimerReportPlan::Add(Element element)
{
    pages.back().push_back(element);
    pageHasContent = true;
}
