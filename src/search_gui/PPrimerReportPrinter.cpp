#include "search_gui/PPrimerReportPrinter.h"

#include "common/PSeqNumbering.h"
#include "platform/collect/RWCollectableString.h"
#include "platform/collect/RWOrdered.h"
#include "platform/collect/RWSortedVector.h"
#include "platform/toolkit/xvt_dwin.h"
#include "platform/toolkit/xvt_dwin_draw_text_pitched.h"
#include "primer/PAnalysisSettings.h"
#include "primer/PCPrimer.h"
#include "primer/PPair.h"
#include "primer/ThermodynamicModelNote.h"
#include "search/PPrimerDesignDoc.h"
#include "search/PStripLayout.h"
#include "widgets/PCGlobalUser.h"
#include "widgets/PPrintPage.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using Plan = PPrimerReportPlan;

// Bold widths of the value columns, left to right, and of the row labels' column.
constexpr std::array<int, 8> kOnePrimerColumns = {7, 7, 7, 12, 7, 12, 12, 12};
constexpr int kOnePrimerLabels = 12;
constexpr std::array<int, 9> kPairColumns = {7, 7, 7, 9, 7, 9, 9, 9, 9};
constexpr int kPairLabels = 10;
// On an alignment the labels are the sequences' names: 18 fixed-pitch letters.
constexpr int kAlignedLabelColumns = 18;

constexpr const char* kHeadings[] = {"Secondary structures of sense primer:",
                                     "Secondary structures of anti-sense primer:",
                                     "Secondary structures of primer pair:"};

// The places of a structure's lines (see PStructureText): title, the delta, the energy line,
// upper strand, upper turn, loop mark, pairing marks, lower strand, lower turn.
enum Place { kTitle, kDelta, kEnergy, kUpper, kUpperTurn, kLoopMark, kPairing, kLower, kLowerTurn };

PWR_CFont Bold()
{
    PWR_CFont font = PCGlobalUser::Current().GetBoldHelvetica();
    font.SetStyle(font.GetStyle() | XVT_FS_BOLD);
    return font;
}

int Whole(double value)
{
    return static_cast<int>(value);
}

void Text(WINDOW port, double x, double y, const std::string& text)
{
    xvt_dwin_draw_text(port, Whole(x), Whole(y), text);
}

void Line(WINDOW port, double x1, double y1, double x2, double y2)
{
    xvt_dwin_draw_set_pos(port, PNT{Whole(x1), Whole(y1)});
    xvt_dwin_draw_line(port, PNT{Whole(x2), Whole(y2)});
}

int Width(WINDOW port, const std::string& text)
{
    return xvt_dwin_get_text_width(port, text);
}

std::string Reversed(std::string text)
{
    std::reverse(text.begin(), text.end());
    return text;
}

std::string Segment(const std::string& text, int position, int length)
{
    if (position < 0 || std::size_t(position) >= text.size())
        return {};
    return text.substr(std::size_t(position), std::size_t(length));
}

std::string Number(long firstBase, long position)
{
    return std::to_string(PSeqNumbering::NumberOf(firstBase, position));
}

std::vector<std::string> Lines(RWOrdered& lines)
{
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < lines.entries(); ++i)
        texts.push_back(static_cast<const RWCollectableString*>(lines.at(i))->str());
    lines.clearAndDestroy();
    return texts;
}

std::size_t EntriesOf(const RWSortedVector* list)
{
    return list != nullptr ? list->entries() : 0;
}

}  // namespace

struct PPrimerReportPrinter::Page {
    double width = 0;
    double height = 0;
    double left = 0;
    Plan::Geometry geometry;
    // The fixed font's character width, whole so that letters and strokes share one grid.
    int cw = 1;
    double bw = 1;

    double lh() const { return geometry.lineHeight; }
};

PPrimerReportPrinter::PPrimerReportPrinter(PPrimerDesignDoc& design, std::string sequenceName, TableTexts table,
                                           Choices choices)
    : design(design), sequenceName(std::move(sequenceName)), table(std::move(table)), choices(choices)
{
}

PCPrimer* PPrimerReportPrinter::PrimerOf(Plan::Owner owner) const
{
    const PPair* pair = design.GetCurrentPair();
    return owner == Plan::kSenseOwner ? pair->GetSense() : pair->GetAntisense();
}

Plan::Counts PPrimerReportPrinter::CountStructures() const
{
    Plan::Counts counts;
    for (int kind = 0; kind < 3; ++kind) {
        counts.sense[std::size_t(kind)] = EntriesOf(PrimerOf(Plan::kSenseOwner)->GetStructures(kind));
        counts.antisense[std::size_t(kind)] = EntriesOf(PrimerOf(Plan::kAntisenseOwner)->GetStructures(kind));
    }
    counts.crossDimers = EntriesOf(design.GetCurrentPair()->GetCrossDimers());
    return counts;
}

std::size_t PPrimerReportPrinter::DrawPage(WINDOW port, std::size_t number) const
{
    const PPrintPage printer = PPrintPage::Query();
    Page page;
    page.width = double(printer.width);
    page.height = double(printer.height);
    page.left = 0.04 * page.width;
    page.geometry.top = 0.03 * page.height;
    page.geometry.bottom = page.height - page.geometry.top;
    xvt_dwin_set_fore_color(port, COLOR_BLACK);
    const CPEN pen{1, PAT_SOLID, P_SOLID, COLOR_BLACK};
    xvt_dwin_set_cpen(port, &pen);
    xvt_dwin_set_font(port, Bold());
    int leading = 0;
    int ascent = 0;
    int descent = 0;
    xvt_dwin_get_font_metrics(port, &leading, &ascent, &descent);
    page.geometry.lineHeight = std::max(1, leading + ascent + descent);
    page.bw = std::max(1.0, Width(port, "GGGGGGGGGGG") / 11.0);
    xvt_dwin_set_font(port, PCGlobalUser::Current().GetCourier());
    page.cw = std::max(1, Width(port, "GGGGGGGGGG") / 10);

    const Plan plan(choices.primers, choices.all, CountStructures(), page.geometry,
                    OnAlignment() ? design.GetAlignedRows().size() : 0);
    if (number == 0)
        DrawTitle(port, page);
    for (const Plan::Element& element : plan.GetPage(number)) {
        switch (element.part) {
        case Plan::Part::kSenseBlock:
            DrawSenseBlock(port, page, element.y);
            break;
        case Plan::Part::kAntisenseBlock:
            DrawAntisenseBlock(port, page, element.y);
            break;
        case Plan::Part::kProperties:
            DrawProperties(port, page, element.y);
            break;
        case Plan::Part::kProductSizes:
            DrawProductSizes(port, page, element);
            break;
        case Plan::Part::kHeading:
        case Plan::Part::kNoCrossDimers:
            DrawHeading(port, page, element);
            break;
        case Plan::Part::kStructure:
        case Plan::Part::kNoneFound:
            DrawStructure(port, page, element);
            break;
        }
    }
    return plan.GetPageCount();
}

void PPrimerReportPrinter::DrawTitle(WINDOW port, const Page& page) const
{
    PWR_CFont title = Bold();
    title.SetSize(int(1.2 * title.GetSize()));
    xvt_dwin_set_font(port, title);
    const std::string heading = "Primer Analysis Report";
    Text(port, Whole(page.width - Width(port, heading)) / 2, page.geometry.top, heading);
    Text(port, page.left, 2 * page.geometry.top, "Sequence: " + sequenceName);
    const std::string model = ThermodynamicModelNote(PAnalysisSettings::Current().GetConditions());
    if (!model.empty())
        Text(port, Whole(page.width - page.left - Width(port, model)), 2 * page.geometry.top, model);
}

double PPrimerReportPrinter::LabelWidth(WINDOW port, bool senseBlock) const
{
    xvt_dwin_set_font(port, Bold());
    const bool senseOnly = senseBlock && choices.primers == Plan::Primers::kSense;
    return Width(port, senseOnly ? "(Sense primer) " : "(Anti-sense primer) ");
}

// The sense primer 5' to 3' over the template's complementary strand, 3' to 5', letter under
// letter, with a stroke wherever they pair.
void PPrimerReportPrinter::DrawSenseBlock(WINDOW port, const Page& page, double y) const
{
    const PCPrimer& primer = *PrimerOf(Plan::kSenseOwner);
    const std::string letters = primer.GetSequence().str();
    const int position = primer.GetPosition();
    const int length = int(letters.size());
    const double x0 = DrawPrimerLine(port, page, y, true, letters);
    const std::string templateSite = Segment(design.GetWorkingSequence(), position, length);
    DrawPairStrokes(port, page, x0, y, PStripLayout::BuildBuffers(0, letters, templateSite).ticks);
    const long firstBase = design.GetCurrentFirstBaseNumber();
    const double below = y + 2 * page.lh();
    if (OnAlignment()) {
        DrawAlignedSites(port, page, below, x0, true);
        return;
    }
    const std::string start = "3' (" + Number(firstBase, position) + ") ";
    Text(port, x0 - Width(port, start), below, start);
    xvt_dwin_draw_text_pitched(port, Whole(x0), Whole(below),
                               Segment(design.GetWorkingAntisense(), position, length) + " (" +
                                   Number(firstBase, position + length - 1) + ") 5'",
                               page.cw);
}

// The anti-sense primer 5' to 3' over the template, 3' to 5': both read right to left along
// the template.
void PPrimerReportPrinter::DrawAntisenseBlock(WINDOW port, const Page& page, double y) const
{
    const PCPrimer& primer = *PrimerOf(Plan::kAntisenseOwner);
    const std::string alongTemplate = primer.GetSequence3to5().str();
    const int position = primer.GetPosition();
    const int length = int(alongTemplate.size());
    const double x0 = DrawPrimerLine(port, page, y, false, Reversed(alongTemplate));
    const std::string antisenseSite = Segment(design.GetWorkingAntisense(), position, length);
    DrawPairStrokes(port, page, x0, y, Reversed(PStripLayout::BuildBuffers(0, alongTemplate, antisenseSite).ticks));
    const long firstBase = design.GetCurrentFirstBaseNumber();
    const double below = y + 2 * page.lh();
    if (OnAlignment()) {
        DrawAlignedSites(port, page, below, x0, false);
        return;
    }
    const std::string start = "3' (" + Number(firstBase, position + length - 1) + ") ";
    Text(port, x0 - Width(port, start), below, start);
    xvt_dwin_draw_text_pitched(port, Whole(x0), Whole(below),
                               Reversed(Segment(design.GetWorkingSequence(), position, length)) + " (" +
                                   Number(firstBase, position) + ") 5'",
                               page.cw);
}

// A block's bold label, then the primer's letters 5' to 3' (on the next line when labels sit
// above the sites); moves y to the primer's line and gives where its letters start.
double PPrimerReportPrinter::DrawPrimerLine(WINDOW port, const Page& page, double& y, bool sense,
                                            const std::string& letters) const
{
    const double labels = LabelWidth(port, sense);
    const double x1 = page.left + (OnAlignment() ? kAlignedLabelColumns * page.cw : labels);
    Text(port, page.left, y, sense ? "(Sense primer)" : "(Anti-sense primer)");
    if (OnAlignment())
        y += page.lh();
    xvt_dwin_set_font(port, PCGlobalUser::Current().GetCourier());
    Text(port, x1, y, " 5' ");
    const double x0 = x1 + Width(port, " 5' ");
    xvt_dwin_draw_text_pitched(port, Whole(x0), Whole(y), letters + " 3'", page.cw);
    return x0;
}

// A stroke under each letter of the primer's line at y that pairs with the strand below it.
void PPrimerReportPrinter::DrawPairStrokes(WINDOW port, const Page& page, double x0, double y,
                                           const std::string& ticks) const
{
    const double lh = page.lh();
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        const double x = x0 + (double(i) + 0.5) * page.cw;
        if (ticks[i] == '|')
            Line(port, x, y + Whole(lh) / 4, x, y + 5 * Whole(lh) / 4);
    }
}

bool PPrimerReportPrinter::OnAlignment() const
{
    return !design.IsSingleSequence() && !design.GetAlignedRows().empty();
}

std::pair<long, long> PPrimerReportPrinter::RowNumbers(const std::string& row, const PCPrimer& primer,
                                                       bool sense) const
{
    const int position = primer.GetPosition();
    const int length = int((sense ? primer.GetSequence() : primer.GetSequence3to5()).length());
    const std::string site = row.substr(0, std::size_t(std::max(position + length, 0)));
    const long gaps = long(std::count(site.begin(), site.end(), '-'));
    const long firstBase = design.GetCurrentFirstBaseNumber();
    return {PSeqNumbering::NumberOf(firstBase, position) - gaps,
            PSeqNumbering::NumberOf(firstBase, position + length - 1) - gaps};
}

// The sense primer's site reads along the complementary strands and the aligned sequences as
// they stand; the anti-sense primer's is written backwards, 3' to 5', under its 5' to 3' line.
void PPrimerReportPrinter::DrawAlignedSites(WINDOW port, const Page& page, double y, double x0, bool sense) const
{
    const PCPrimer& primer = *PrimerOf(sense ? Plan::kSenseOwner : Plan::kAntisenseOwner);
    const int position = primer.GetPosition();
    const int length = int((sense ? primer.GetSequence() : primer.GetSequence3to5()).length());
    std::vector<std::pair<std::string, std::string>> rows;
    rows.emplace_back("Maj. Con.", sense ? design.GetWorkSequence2() : design.GetWorkSequence3());
    rows.emplace_back("Min. Con.", sense ? design.GetMinorityAntisense() : design.GetWorkSequence());
    for (const PDesignSource::AlignedRow& row : design.GetAlignedRows())
        rows.emplace_back(row.name, row.text);
    xvt_dwin_set_font(port, PCGlobalUser::Current().GetCourier());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const bool aligned = k >= 2;
        // The consensus strands count the alignment's columns.
        const auto [first, last] = RowNumbers(aligned ? rows[k].second : std::string(), primer, sense);
        const std::string segment = Segment(rows[k].second, position, length);
        Text(port, page.left, y, rows[k].first);
        const long left = sense ? first : last;
        const long right = sense ? last : first;
        const std::string measure = "3' (" + std::to_string(left) + ") ";
        const std::string start = (sense && aligned ? "5' (" : "3' (") + std::to_string(left) + ") ";
        Text(port, x0 - Width(port, measure), y, start);
        xvt_dwin_draw_text_pitched(port, Whole(x0), Whole(y),
                                   (sense ? segment : Reversed(segment)) + " (" + std::to_string(right) + ") " +
                                       (sense && aligned ? "3'" : "5'"),
                                   page.cw);
        y += page.lh();
    }
}

// For every aligned sequence, the size of the product the pair gives in it.
void PPrimerReportPrinter::DrawProductSizes(WINDOW port, const Page& page, const Plan::Element& element) const
{
    const double lh = page.lh();
    const int wholeLh = Whole(lh);
    const double bw = page.bw;
    const double right = page.left + 27 * bw;
    double y = element.y + lh;
    xvt_dwin_set_font(port, Bold());
    Text(port, page.left, y, "Product Size:");
    y += lh;
    const double top = y;
    Line(port, page.left, y, right, y);
    y += lh;
    Text(port, page.left + 0.5 * bw, y, "Sequence Name");
    Text(port, page.left + 17.5 * bw, y, "Product Size");
    y += wholeLh / 2;
    Line(port, page.left, y, right, y);
    y += lh;
    const auto& rows = design.GetAlignedRows();
    const PCPrimer& sense = *PrimerOf(Plan::kSenseOwner);
    const PCPrimer& antisense = *PrimerOf(Plan::kAntisenseOwner);
    const std::size_t end = std::min(rows.size(), element.index + std::size_t(element.kind));
    for (std::size_t row = element.index; row < end; ++row) {
        const long size = RowNumbers(rows[row].text, antisense, false).second -
                          RowNumbers(rows[row].text, sense, true).first + 1;
        Text(port, page.left + 0.5 * bw, y, rows[row].name);
        Text(port, page.left + 17.5 * bw, y, std::to_string(size));
        Line(port, page.left, y + wholeLh / 4, right, y + wholeLh / 4);
        y += 3 * wholeLh / 2;
    }
    const double bottom = y - 5 * wholeLh / 4;
    for (const double x : {page.left, page.left + 16.5 * bw, right})
        Line(port, x, top, x, bottom);
}

// The design window's information table, ruled, for the printed primer or the pair.
void PPrimerReportPrinter::DrawProperties(WINDOW port, const Page& page, double y) const
{
    using Table = PPrimerInfoTable;
    xvt_dwin_set_font(port, Bold());
    Text(port, page.left, y, "Properties:");
    const double lh = page.lh();
    const int wholeLh = Whole(lh);
    const double y0 = y + lh;
    const bool pair = choices.primers == Plan::Primers::kPair;
    const double right = page.left + (pair ? 83 : 88) * page.bw;
    const double bottom = y0 + (pair ? 7 : 4) * lh;
    std::vector<Table::Row> rows;
    if (pair)
        rows = {Table::kSenseRow, Table::kAntisenseRow, Table::kProductRow};
    else
        rows = {choices.primers == Plan::Primers::kSense ? Table::kSenseRow : Table::kAntisenseRow};
    const double rowBaselines[] = {y0 + lh + 5 * wholeLh / 2, y0 + lh + 4 * lh, y0 + lh + 11 * wholeLh / 2};
    const std::vector<int> widths = pair ? std::vector<int>(kPairColumns.begin(), kPairColumns.end())
                                         : std::vector<int>(kOnePrimerColumns.begin(), kOnePrimerColumns.end());
    Line(port, page.left, y0, right, y0);
    Line(port, page.left, y0, page.left, bottom);
    double x = page.left + (pair ? kPairLabels : kOnePrimerLabels) * page.bw;
    for (std::size_t column = 0; column < widths.size(); ++column) {
        const auto header = Table::HeaderLines(column);
        Text(port, x, y0 + lh, header[0]);
        Text(port, x, y0 + 2 * lh, header[1]);
        for (std::size_t row = 0; row < rows.size(); ++row) {
            const std::string& value = table[std::size_t(rows[row])][column];
            if (!value.empty())
                Text(port, x, rowBaselines[row], "  " + value + " ");
        }
        x += widths[column] * page.bw;
        Line(port, x, y0, x, bottom);
    }
    for (std::size_t row = 0; row < rows.size(); ++row)
        Text(port, page.left, rowBaselines[row], std::string("  ") + Table::RowLabel(rows[row]) + " ");
    Line(port, right, y0, right, bottom);
    for (const double ruleY : {y0 + wholeLh / 2 + 2 * lh, y0 + 4 * lh})
        Line(port, page.left, ruleY, right, ruleY);
    if (pair) {
        for (const double ruleY : {y0 + 5 * lh + wholeLh / 2, y0 + 7 * lh})
            Line(port, page.left, ruleY, right, ruleY);
    }
}

void PPrimerReportPrinter::DrawHeading(WINDOW port, const Page& page, const Plan::Element& element) const
{
    xvt_dwin_set_font(port, Bold());
    if (element.part != Plan::Part::kNoCrossDimers) {
        Text(port, page.left, element.y, kHeadings[element.owner]);
        return;
    }
    const std::string unchecked = design.GetCurrentPair()->WhyCrossDimersUnchecked();
    Text(port, page.left, element.y, unchecked.empty() ? "No Cross Dimers Found" : unchecked);
}

// One structure from the lines the primer or pair makes for it: texts in their fonts, the
// pairing marks as strokes between the strands and a hairpin's turn as two corner lines.
void PPrimerReportPrinter::DrawStructure(WINDOW port, const Page& page, const Plan::Element& element) const
{
    PPair* pair = design.GetCurrentPair();
    RWOrdered made;
    if (element.owner == Plan::kPairOwner)
        pair->GetCrossDimerLines(made, nullptr, element.index);
    else
        PrimerOf(element.owner)->GetStructureLines(made, element.kind, int(element.index), pair,
                                                   design.GetCurrentFirstBaseNumber());
    const std::vector<std::string> lines = Lines(made);
    const bool noneFound = element.part == Plan::Part::kNoneFound;
    const bool hairpin = element.kind == 0;
    const double x0 = page.left + 3 * page.cw;
    const int lh = Whole(page.lh());
    const int cw = page.cw;
    double y = element.y;
    if (choices.all && !noneFound) {
        xvt_dwin_set_font(port, Bold());
        Text(port, page.left, y, std::to_string(element.index + 1) + ".");
    }
    double x = x0;
    int place = element.index == 0 || noneFound ? kTitle : kDelta;
    for (const std::string& line : lines) {
        switch (place++) {
        case kTitle:
            xvt_dwin_set_font(port, Bold());
            Text(port, noneFound && choices.all && element.owner != Plan::kPairOwner ? page.left : x0, y, line);
            y += lh;
            break;
        case kDelta:
            xvt_dwin_set_font(port, PCGlobalUser::Current().GetSymbol());
            Text(port, x0, y, line);
            x = x0 + Width(port, line);
            break;
        case kEnergy:
            xvt_dwin_set_font(port, PCGlobalUser::Current().GetSmallBoldHelvetica());
            Text(port, x, y, line);
            y += lh;
            break;
        case kUpper:
        case kLoopMark:
        case kLower:
            xvt_dwin_set_font(port, PCGlobalUser::Current().GetCourier());
            xvt_dwin_draw_text_pitched(port, Whole(x), Whole(y), line, cw);
            break;
        case kUpperTurn:
            if (hairpin) {
                Line(port, x + cw, y - lh / 4, x + cw / 2, y - lh / 4);
                Line(port, x + cw / 2, y - lh / 4, x + cw / 2, y + lh / 4);
            }
            y += lh;
            break;
        case kPairing:
            for (std::size_t i = 0; i < line.size(); ++i) {
                const double xi = x + cw / 2 + double(i) * cw;
                const double top = y - 3 * lh / 4;
                const double mid = top + lh / 2;
                if (line[i] == '|') {
                    Line(port, xi, top, xi, top + lh);
                } else if (line[i] == '@') {
                    Line(port, xi, top, xi, mid - lh / 6);
                    Line(port, xi, mid - lh / 6 + lh / 4, xi, top + lh);
                }
            }
            y += lh;
            break;
        default:
            if (hairpin) {
                Line(port, x + cw / 2, y - 3 * lh / 4, x + cw / 2, y - lh / 4);
                Line(port, x + cw / 2, y - lh / 4, x + cw, y - lh / 4);
            }
            break;
        }
    }
}
