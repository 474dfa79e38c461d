#pragma once

#include <cstddef>
#include <vector>

// Lays out the printed multiplex report on its pages, all in printer dots: the working sequence
// in lines of 100 bases, then the table of the set's primers from a page of its own, then the
// cross dimers under the table and on as many pages as they need. Every page comes from the
// page index alone, and every page that holds content is in the layout.
class PMultiplexReportLayout {
public:
    static constexpr std::size_t kBasesPerLine = 100;
    // Characters of primer text (" 5' ", the letters, " 3'") that one table line holds.
    static constexpr std::size_t kPortraitCapacity = 40;
    static constexpr std::size_t kLandscapeCapacity = 63;
    // The characters a row's text adds to its letters.
    static constexpr std::size_t kRowTextExtra = 7;

    struct Metrics {
        long width = 0;
        long height = 0;
        // The title's baseline; section headings stand at three of these.
        long top = 0;
        // Line heights of the heading font and of the sequence font.
        long lineHeight = 1;
        long courierLineHeight = 1;

        static Metrics Of(long width, long height, long lineHeight, long courierLineHeight);
        // Where the sections' content begins and where it must end.
        long ContentTop() const { return 7 * top / 2; }
        long ContentBottom() const { return height - ContentTop(); }
        long RowHeight() const { return lineHeight * 3 / 2; }
        long RowsPerPage() const;
        bool IsLandscape() const { return width > height; }
    };

    struct Content {
        std::size_t sequenceLength = 0;
        bool sequence = false;
        bool table = false;
        bool crossDimers = false;
        // For each table row: whether its primer text takes two lines.
        std::vector<bool> longRows;
        std::size_t crossDimerCount = 0;
        // Lines under the cross dimers' heading, on its first page, naming members whose cross
        // dimers were not looked for.
        std::size_t uncheckedNoteCount = 0;
    };

    struct Page {
        std::size_t firstLine = 0;
        std::size_t lineCount = 0;
        bool tableShown = false;
        std::size_t firstRow = 0;
        std::size_t rowCount = 0;
        // Where the line under the page's last row runs.
        long tableBottom = 0;
        bool dimerSection = false;
        // The baseline of the section's heading; the dimers begin three sequence lines lower,
        // and lower by the unchecked notes on the section's first page (firstDimer 0).
        long dimerHeadingY = 0;
        std::size_t firstDimer = 0;
        std::size_t dimerCount = 0;
    };

    PMultiplexReportLayout(const Metrics& metrics, const Content& content);

    // Whether a primer of that many letters takes two table lines on the page.
    static bool IsLongRow(std::size_t letters, bool landscape);
    // Whether the table's rows must be measured one by one: the criteria's longest primer or a
    // typed primer may not fit one line; otherwise every row takes one line.
    static bool MustMeasureRows(long longestSearchLength, bool hasTypedPrimers, bool landscape);
    // The height that the lines of dimer index take (the first has a heading line).
    static long DimerHeight(std::size_t index, long lineHeight);
    // The top of the table's first row; the header takes two row heights above it.
    long FirstRowTop() const { return metrics.ContentTop() + 2 * metrics.RowHeight(); }

    std::size_t GetPageCount() const { return pages.size(); }
    // An index beyond the last page gives an empty page.
    Page GetPage(std::size_t index) const { return index < pages.size() ? pages[index] : Page{}; }
    const Metrics& GetMetrics() const { return metrics; }

private:
    void LaySequence(std::size_t length);
    void LayTable(const std::vector<bool>& longRows);
    void LayCrossDimers(std::size_t count, std::size_t noteCount, bool onTablePage);

    Metrics metrics;
    std::vector<Page> pages;
};
