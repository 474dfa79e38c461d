/*
 * Splits a report into pages once, in the constructor, and afterwards only answers from the
 * finished list. LaySequence, LayTable and LayCrossDimers run in that order and append to pages,
 * though the last may first write into the table's final page. They share the heights in Metrics,
 * whose Of keeps both line heights at 1 or more because row and line counts come from dividing by
 * them.
 */
#include "search/PMultiplexReportLayout.h"

#include <algorithm>

PMultiplexReportLayout::Metrics PMultiplexReportLayout::Metrics::Of(long width, long height, long lineHeight,
                                                                    long courierLineHeight)
{
    Metrics metrics;
    metrics.width = width;
    metrics.height = height;
    metrics.top = long(0.03 * double(height));
    metrics.lineHeight = std::max(1L, lineHeight);
    metrics.courierLineHeight = std::max(1L, courierLineHeight);
    return metrics;
}

long PMultiplexReportLayout::Metrics::RowsPerPage() const
{
    // With height 3000, top 90 and line height 40 the room is 3000 - 45 - 120 - 315 = 2520, which
    // holds 42 rows of 60.
    const long room = height - top / 2 - 3 * lineHeight - ContentTop();
    return std::max(1L, room / std::max(1L, RowHeight()));
}

PMultiplexReportLayout::PMultiplexReportLayout(const Metrics& pageMetrics, const Content& content)
    : metrics(pageMetrics)
{
    if (content.sequence)
        LaySequence(content.sequenceLength);
    if (!content.table)
        return;
    // Must be read before LayTable, which adds at least one page even for an empty table; that
    // also makes pages.back() below valid.
    const bool sequencePrinted = !pages.empty();
    LayTable(content.longRows);
    if (!content.crossDimers)
        return;
    const Page& last = pages.back();
    const bool tableContinued = last.firstRow > 0;
    // The dimers start on a new page only when the table ran over, its last page is half full and
    // a sequence was printed. This counts rows, not slots, so a long row weighs one here.
    const bool halfFull = long(last.rowCount) >= metrics.RowsPerPage() / 2;
    LayCrossDimers(content.crossDimerCount, content.uncheckedNoteCount,
                   !(tableContinued && halfFull && sequencePrinted));
}

bool PMultiplexReportLayout::IsLongRow(std::size_t letters, bool landscape)
{
    // In portrait 33 letters make 40 characters and fit, 34 do not; in landscape the limit is 56.
    return letters + kRowTextExtra > (landscape ? kLandscapeCapacity : kPortraitCapacity);
}

bool PMultiplexReportLayout::MustMeasureRows(long longestSearchLength, bool hasTypedPrimers, bool landscape)
{
    return hasTypedPrimers || IsLongRow(std::size_t(std::max(0L, longestSearchLength)), landscape);
}

long PMultiplexReportLayout::DimerHeight(std::size_t index, long lineHeight)
{
    return (index == 0 ? 5 : 4) * lineHeight;
}

void PMultiplexReportLayout::LaySequence(std::size_t length)
{
    const std::size_t lines = (length + kBasesPerLine - 1) / kBasesPerLine;
    const long pitch = 5 * metrics.lineHeight;
    const long room = metrics.ContentBottom() - metrics.ContentTop();
    // Rounds up, so the last line needs only to begin above the content's bottom: a room of 2370
    // and a pitch of 200 give 12 lines, not 11.
    const auto perPage = std::size_t(std::max(1L, (room + pitch - 1) / pitch));
    // An empty sequence still gets one page, with a line count of 0.
    for (std::size_t first = 0; first < std::max<std::size_t>(lines, 1); first += perPage) {
        Page page;
        page.firstLine = first;
        page.lineCount = std::min(perPage, lines - std::min(lines, first));
        pages.push_back(page);
    }
}

// A long row takes two of a page's row slots; a page takes rows while their slots fit.
void PMultiplexReportLayout::LayTable(const std::vector<bool>& longRows)
{
    const long slotsPerPage = metrics.RowsPerPage();
    std::size_t row = 0;
    do {
        Page page;
        page.tableShown = true;
        page.firstRow = row;
        long slots = 0;
        while (row < longRows.size()) {
            const long needed = longRows[row] ? 2 : 1;
            // Without the test for slots > 0, a long row on pages of a single slot would never be
            // placed and the outer loop would not end.
            if (slots + needed > slotsPerPage && slots > 0)
                break;
            slots += needed;
            ++row;
        }
        page.rowCount = row - page.firstRow;
        page.tableBottom = FirstRowTop() + slots * metrics.RowHeight();
        pages.push_back(page);
    } while (row < longRows.size());
}

// The heading stands two lines under the table, or at the section headings' height on a page
// of its own; the dimers follow three sequence lines lower, each whole on one page.
void PMultiplexReportLayout::LayCrossDimers(std::size_t count, std::size_t noteCount, bool onTablePage)
{
    const long bottom = metrics.ContentBottom();
    const long gap = 3 * metrics.courierLineHeight;
    std::size_t next = 0;
    bool tablePage = onTablePage;
    // A section without dimers still takes a page when it does not fit under the table.
    bool laid = false;
    do {
        Page fresh;
        Page& page = tablePage ? pages.back() : fresh;
        const long headingY = tablePage ? page.tableBottom + 2 * metrics.lineHeight : 3 * metrics.top;
        const long lineHeight = metrics.lineHeight;
        const long notes = next == 0 ? long(noteCount) * lineHeight : 0;
        long y = headingY + gap + notes;
        std::size_t taken = 0;
        // A page of the section's own takes its first dimer even when that is too tall, so next
        // moves on with each such page.
        while (next + taken < count &&
               (y + DimerHeight(next + taken, lineHeight) <= bottom || (!tablePage && taken == 0)))
            y += DimerHeight(next + taken++, lineHeight);
        const bool fits = count == 0 ? headingY + notes <= bottom : taken > 0;
        if (tablePage && !fits) {
            tablePage = false;
            // Goes to the loop's condition, which holds because laid is still false. Nothing was
            // taken, so next is still 0 and the notes are counted again on the new page.
            continue;
        }
        page.dimerSection = true;
        page.dimerHeadingY = headingY;
        page.firstDimer = next;
        page.dimerCount = taken;
        next += taken;
        laid = true;
        if (!tablePage)
            pages.push_back(page);
        tablePage = false;
    } while (next < count || !laid);
}
