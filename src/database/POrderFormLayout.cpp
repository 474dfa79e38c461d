#include "database/POrderFormLayout.h"

#include "platform/collect/TextLength.h"

#include <algorithm>
#include <sstream>
#include <string_view>

struct POrderFormLayout::Geometry {
    long pageWidth, left, top, contentTop, bottom;
    long line, half, quarter;
    long wide, digit, letter;
    long middle, billingX, addressWidth, notesWidth;
    // Where each column's rule stands; the text of a column starts half a letter further.
    long columns[8];
    long textInset;

    Geometry(const Measures& measures)
        : pageWidth(measures.pageWidth),
          left(measures.pageWidth * 4 / 100),
          top(measures.pageHeight * 3 / 100),
          contentTop(top * 5 / 2),
          bottom(measures.pageHeight - top),
          line(std::max(1L, measures.lineHeight)),
          half(line / 2),
          quarter(line / 4),
          wide(std::max(1L, measures.wideWidth)),
          digit(std::max(1L, measures.digitWidth)),
          letter(std::max(1L, measures.letterWidth)),
          middle(measures.pageWidth / 2),
          billingX(middle + wide),
          addressWidth(std::max(1L, (middle - wide - left) / wide)),
          notesWidth(std::max(1L, (measures.pageWidth - 2 * left) / wide)),
          textInset(measures.oneLetterWidth / 2)
    {
        const long widths[] = {4 * digit, 10 * wide, 26 * letter, 5 * wide, 16 * wide, 7 * digit};
        columns[0] = left;
        for (int column = 0; column < 6; ++column)
            columns[column + 1] = columns[column] + widths[column];
        columns[7] = pageWidth - left;
    }
    long TextX(int column) const { return columns[column] + textInset; }
};

std::vector<std::string> POrderFormLayout::Pieces(const std::string& text, long width)
{
    const auto size = static_cast<std::size_t>(std::max(1L, width));
    std::vector<std::string> pieces;
    for (std::string_view rest = text; !rest.empty();) {
        const std::string_view piece = TextLength::Within(rest, size);
        pieces.emplace_back(piece);
        rest.remove_prefix(piece.size());
    }
    return pieces;
}

std::vector<std::string> POrderFormLayout::LinePieces(const std::string& text, long width)
{
    std::vector<std::string> pieces;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        for (std::string& piece : Pieces(line, width))
            pieces.push_back(std::move(piece));
    }
    return pieces;
}

POrderFormLayout::POrderFormLayout(const Measures& measures, const POrderFormFile::Texts& texts,
                                   const std::vector<Row>& rows)
    : measures(measures), texts(texts), rows(rows)
{
    const Geometry geometry(measures);
    modificationWidth = std::max(1L, (measures.pageWidth - 2 * geometry.left - 11 * geometry.digit -
                                      32 * geometry.wide - 26 * geometry.letter) /
                                         geometry.wide);
    instructionLines = LinePieces(texts[POrderFormFile::kInstructions], geometry.notesWidth);
    std::size_t nextRow = 0;
    while (!captionDrawn || nextInstruction < instructionLines.size()) {
        Page& page = pages.emplace_back();
        const bool first = pages.size() == 1;
        long y = first ? DrawHeader(page, geometry) : geometry.contentTop;
        const long tableTop = y - geometry.half;
        if (nextRow < rows.size())
            y = DrawHeading(page, geometry, y, tableTop);
        bool drewRow = false;
        // The first row of a later page goes on it whatever its height, so the table moves on.
        while (nextRow < rows.size() && (y + 1 <= geometry.bottom || (!first && !drewRow))) {
            const bool fits = y + RowLines(rows[nextRow]) * geometry.line + 1 <= geometry.bottom;
            if (!fits && (first || drewRow))
                break;
            y = DrawRow(page, geometry, rows[nextRow++], y);
            drewRow = true;
        }
        if (drewRow)
            DrawColumnRules(page, geometry, tableTop, y - geometry.line);
        y += geometry.line;
        const bool freshPage = !first && !drewRow;
        if (nextRow < rows.size() || (!freshPage && y + 1 > geometry.bottom))
            continue;
        DrawInstructions(page, geometry, y, freshPage);
    }
}

long POrderFormLayout::DrawHeader(Page& page, const Geometry& g) const
{
    using File = POrderFormFile;
    page.texts.push_back({0, g.top, texts[File::kTitle], Font::Title, true});
    long y = g.contentTop + g.line;
    page.texts.push_back({g.left, y, "Shipping Address:", Font::Caption});
    page.texts.push_back({g.billingX, y, "Billing Address:", Font::Caption});
    std::size_t addressLines = 0;
    for (auto [field, x] : {std::pair{File::kShippingAddress, g.left}, std::pair{File::kBillingAddress, g.billingX}}) {
        const std::vector<std::string> lines = LinePieces(texts[field], g.addressWidth);
        for (std::size_t line = 0; line < lines.size(); ++line)
            page.texts.push_back({x, y + 2 * g.line + static_cast<long>(line) * g.line, lines[line]});
        addressLines = std::max(addressLines, lines.size());
    }
    y += 2 * g.line + static_cast<long>(addressLines) * g.line + 2 * g.line;
    page.texts.push_back({g.left, y, "Phone:  " + texts[File::kShippingPhone]});
    page.texts.push_back({g.billingX, y, "Phone:  " + texts[File::kBillingPhone]});
    y += g.line;
    page.texts.push_back({g.left, y, "Fax:  " + texts[File::kShippingFax]});
    page.texts.push_back({g.billingX, y, "Fax:  " + texts[File::kBillingFax]});
    y += g.line;
    std::size_t emailLines = 1;
    for (auto [field, x] : {std::pair{File::kShippingEmail, g.left}, std::pair{File::kBillingEmail, g.billingX}}) {
        std::vector<std::string> pieces = Pieces(texts[field], g.addressWidth);
        if (pieces.empty())
            pieces.emplace_back();
        page.texts.push_back({x, y, "E-mail:  " + pieces[0]});
        for (std::size_t piece = 1; piece < pieces.size(); ++piece)
            page.texts.push_back({x + measures.emailLabelWidth, y + static_cast<long>(piece) * g.line, pieces[piece]});
        emailLines = std::max(emailLines, pieces.size());
    }
    y += static_cast<long>(emailLines) * g.line;
    page.texts.push_back({g.billingX, y, "P.O.#:  " + texts[File::kPoNumber]});
    page.rules.push_back({g.middle, g.contentTop, g.middle, y + g.half});
    page.rules.push_back({g.left, y + g.half, g.pageWidth - g.left, y + g.half});
    y += 5 * g.line / 2;
    page.texts.push_back({g.left, y, "Oligonucleotides:", Font::Caption});
    return y + g.line;
}

long POrderFormLayout::DrawHeading(Page& page, const Geometry& g, long y, long tableTop) const
{
    y += g.half;
    const char* headings[] = {"#", "Oligo Name", "Oligo Sequence", "Oligo", "Purification", "Scale", "Modification"};
    for (int column = 0; column < 7; ++column)
        page.texts.push_back({g.TextX(column), y, headings[column]});
    page.texts.push_back({g.TextX(3), y + g.line, "Length"});
    page.texts.push_back({g.TextX(5), y + g.line, "(µm)"});
    y += 2 * g.line;
    page.rules.push_back({g.left, tableTop, g.pageWidth - g.left, tableTop});
    page.rules.push_back({g.left, y - g.quarter, g.pageWidth - g.left, y - g.quarter});
    return y + g.line;
}

long POrderFormLayout::RowLines(const Row& row) const
{
    long lines = 1;
    if (row.name.size() > 9)
        lines = 2;
    const std::size_t sequence = row.sequence.size() + 4;
    if (sequence > 50)
        lines = std::max(lines, 3L);
    else if (sequence > 25)
        lines = std::max(lines, 2L);
    if (row.purification.size() > 15)
        lines = std::max(lines, 2L);
    long modificationLines = 2;
    for (const std::string& modification : row.modifications)
        if (!modification.empty())
            modificationLines += static_cast<long>(Pieces(modification, modificationWidth).size()) - 1;
    return std::max(lines, modificationLines);
}

long POrderFormLayout::DrawRow(Page& page, const Geometry& g, const Row& row, long y) const
{
    std::size_t lines = 1;
    const auto column = [&](int index, const std::vector<std::string>& pieces, Font font) {
        for (std::size_t piece = 0; piece < pieces.size(); ++piece)
            page.texts.push_back({g.TextX(index), y + static_cast<long>(piece) * g.line, pieces[piece], font});
        lines = std::max(lines, pieces.size());
    };
    column(0, {row.index}, Font::Form);
    column(1, Pieces(std::string(TextLength::Within(row.name, 18)), 9), Font::Form);
    column(2, Pieces("5'" + row.sequence + "3'", 25), Font::Sequence);
    column(3, {row.length}, Font::Form);
    column(4, Pieces(std::string(TextLength::Within(row.purification, 30)), 15), Font::Form);
    column(5, {row.scale}, Font::Form);
    std::vector<std::string> modifications;
    for (const std::string& modification : row.modifications)
        for (std::string& piece : Pieces(modification, modificationWidth))
            modifications.push_back(std::move(piece));
    column(6, modifications, Font::Form);
    y += static_cast<long>(lines) * g.line + g.half;
    page.rules.push_back({g.left, y - g.line, g.pageWidth - g.left, y - g.line});
    return y;
}

void POrderFormLayout::DrawColumnRules(Page& page, const Geometry& g, long top, long bottom) const
{
    for (long x : g.columns)
        page.rules.push_back({x, top, x, bottom});
}

void POrderFormLayout::DrawInstructions(Page& page, const Geometry& g, long y, bool freshPage)
{
    if (!captionDrawn) {
        const auto count = static_cast<long>(instructionLines.size());
        if (!freshPage && y + (count + 1) * g.line > g.bottom)
            return;
        page.texts.push_back({g.TextX(0), y, "Special Instructions:", Font::Caption});
        captionDrawn = true;
        y += 2 * g.line;
    }
    bool drewLine = false;
    while (nextInstruction < instructionLines.size() && (y <= g.bottom || (freshPage && !drewLine))) {
        page.texts.push_back({g.TextX(0), y, instructionLines[nextInstruction++]});
        y += g.line;
        drewLine = true;
    }
}
