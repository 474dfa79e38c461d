#pragma once
// The printed order form, page by page: the title and the two address blocks on the first
// page, then the table of oligonucleotides with its heading on every page it reaches, then the
// special instructions. Everything is laid out at once from the page's measures, so that any
// page can be drawn again from its number alone. A row or a block of instructions taller than
// a whole page still goes on the page it starts, so the form always ends.

#include "database/POrderFormFile.h"

#include <cstddef>
#include <string>
#include <vector>

class POrderFormLayout {
public:
    enum class Font { Form, Caption, Title, Sequence };

    // Printer units.
    struct Measures {
        long pageWidth = 0;
        long pageHeight = 0;
        long lineHeight = 0;
        // Average widths of "W", "0" to "9" in the form font and "G" in the sequence font, and
        // the width of one "G" and of the e-mail label "E-mail:  ".
        long wideWidth = 0;
        long digitWidth = 0;
        long letterWidth = 0;
        long oneLetterWidth = 0;
        long emailLabelWidth = 0;
    };

    struct Row {
        std::string index;
        std::string name;
        std::string sequence;
        std::string length;
        std::string purification;
        std::string scale;
        std::string modifications[2];
    };

    struct Text {
        long x = 0;
        long y = 0;
        std::string text;
        Font font = Font::Form;
        // x is ignored: the text stands in the middle of the page.
        bool centred = false;
    };
    struct Rule {
        long x1, y1, x2, y2;
    };
    struct Page {
        std::vector<Text> texts;
        std::vector<Rule> rules;
    };

    POrderFormLayout(const Measures& measures, const POrderFormFile::Texts& texts, const std::vector<Row>& rows);

    std::size_t GetPageCount() const { return pages.size(); }
    const Page& GetPage(std::size_t page) const { return pages.at(page); }

    // A text cut into pieces of `width` characters (at least one), counted from its start.
    static std::vector<std::string> Pieces(const std::string& text, long width);
    // Each non-empty line of the text, cut into pieces.
    static std::vector<std::string> LinePieces(const std::string& text, long width);

private:
    struct Geometry;

    long DrawHeader(Page& page, const Geometry& geometry) const;
    long DrawHeading(Page& page, const Geometry& geometry, long y, long tableTop) const;
    long RowLines(const Row& row) const;
    long DrawRow(Page& page, const Geometry& geometry, const Row& row, long y) const;
    void DrawColumnRules(Page& page, const Geometry& geometry, long top, long bottom) const;
    // Draws what fits of the instructions: all of them below the table, or, on a page that
    // holds nothing else, as many lines as the page takes.
    void DrawInstructions(Page& page, const Geometry& geometry, long y, bool freshPage);

    Measures measures;
    POrderFormFile::Texts texts;
    std::vector<Row> rows;
    std::vector<std::string> instructionLines;
    std::size_t nextInstruction = 0;
    bool captionDrawn = false;
    long modificationWidth = 1;
    std::vector<Page> pages;
};
