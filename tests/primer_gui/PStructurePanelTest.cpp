/*
 * Checks how hairpins, dimers, false priming sites and cross dimers are drawn as text items, tick
 * marks and corner lines. A layout call first makes a set of items, in a report entry or in a
 * design window's two views; DrawStructures or DrawCrossDimers then refills the same items and
 * replaces the ticks and corners of the structure before. The helpers read the drawing back from
 * the view tree, and two tests go further, to a printed PDF and to the pixels on the screen. Under
 * the unified model a primer that cannot be aligned must give its reason in place of a structure.
 */
#include "GuiTest.h"
#include "AnalyzedPrimer.h"
#include "support/ModelInForce.h"
#include "PalindromicPrimer.h"
#include "PTestDesignDocument.h"
#include "support/StrandColours.h"
#include "support/TemporaryFolder.h"
#include "support/PdfText.h"

#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "platform/classlib/PWR_CLine.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_PCWindow.h"
#include "platform/collect/RWSortedVector.h"
#include "platform/toolkit/XvtDrawPort.h"
#include "platform/toolkit/XvtPrintRecord.h"
#include "platform/toolkit/xvt_print.h"
#include "primer/PAnalysisSettings.h"
#include "primer/PCPrimer.h"
#include "primer/PPair.h"
#include "primer/PStructure.h"
#include "primer_gui/PStructurePanel.h"
#include "widgets/PCGlobalUser.h"

#include <QImage>
#include <QPrinter>
#include <QWidget>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using Panel = PStructurePanel;

// An anti-sense primer from its 5' to 3' letters.
PCPrimer AnalyzedAntisense(const std::string& fiveToThree, const PTestDesignDocument& document)
{
    // Anti-sense letters are handed over from 3' to 5', so the string is reversed but not
    // complemented: TTGCAAGCGGATCCT becomes TCCTAGGCGAACGTT, as the lower strand of a cross dimer
    // shows it. The final 0 is the anti-sense strand.
    return AnalyzedPrimer(std::string(fiveToThree.rbegin(), fiveToThree.rend()), document, 0, 0);
}

// One mark between the strands, solid or dotted. Positions are compared exactly, so an expected x
// must be rounded just as the panel rounds it, which is what Column is for.
struct Tick {
    UNITS x;
    bool dotted;
    bool operator==(const Tick&) const = default;
};

// A line's frame holds its points with a margin of 4.
UNITS LineX(const PWR_CView& line)
{
    return line.GetFrame().left + 4;
}

// The exact type is compared because a dynamic_cast would also let through views of classes
// derived from PWR_CSubview. What remains are the plain holders in which the ticks are drawn.
std::vector<PWR_CSubview*> TickRows(PWR_CSubview& holder)
{
    std::vector<PWR_CSubview*> rows;
    for (PWR_CView* view : holder.GetSubviews())
        if (typeid(*view) == typeid(PWR_CSubview))
            rows.push_back(static_cast<PWR_CSubview*>(view));
    return rows;
}

// The ticks come in the order in which they were added to the row, and the tests compare whole
// vectors, so that order has to run from left to right.
std::vector<Tick> Ticks(PWR_CSubview& row)
{
    std::vector<Tick> ticks;
    for (PWR_CView* view : row.GetSubviews())
        ticks.push_back({LineX(*view), view->GetEnvironment().GetPen().style == P_DOT});
    return ticks;
}

// Looks at the holder's direct children alone. Tick lines are one level deeper, inside their row,
// and so are not mistaken for the corner lines of a hairpin.
std::vector<PWR_CRect> Corners(PWR_CSubview& holder)
{
    std::vector<PWR_CRect> corners;
    for (PWR_CView* view : holder.GetSubviews())
        if (dynamic_cast<PWR_CLine*>(view))
            corners.push_back(view->GetFrame());
    return corners;
}

// The frame a line from one point to another has.
PWR_CRect LineFrame(UNITS x1, UNITS y1, UNITS x2, UNITS y2)
{
    // The far sides get 5 instead of 4 because the end point itself takes one unit. The line from
    // (10, 47) to (10, 39) has the frame 6, 35, 15, 52.
    return {std::min(x1, x2) - 4, std::min(y1, y2) - 4, std::max(x1, x2) + 5, std::max(y1, y2) + 5};
}

// What a report window does for each view of an entry when it prints.
void PrintTree(PWR_CView& view, WINDOW printWindow)
{
    // The drawing settings must be on the print window before the view draws, and a holder draws
    // before its contents.
    view.GetEnvironment().SetDrawingEnv(printWindow);
    view.DoPrintDraw(view.GetGlobalFrame());
    if (auto* holder = dynamic_cast<PWR_CSubview*>(&view))
        for (PWR_CView* inner : holder->GetSubviews())
            PrintTree(*inner, printWindow);
}

// One entry of a report window.
class StructureReportEntryTest : public GuiTest {
protected:
    // The items are made once, in the entry, before the window is shown; the draw calls in the
    // tests change these same items.
    StructureReportEntryTest()
    {
        Panel::DrawStructureReportText(*entry, items);
        window->Show();
    }

    std::string Text(Panel::Item item) const { return items[item]->GetText(); }
    // A title long enough to take the energy's line goes on there, where a structure's "G =" stands.
    std::string Title() const
    {
        // For a refused primer the title and label hold the two halves of one sentence, and
        // joining them with a space restores it. The '=' of "G =" tells an ordinary energy label
        // from such a second half.
        const std::string under = Text(Panel::kLabel);
        return under.empty() || under.find('=') != std::string::npos ? Text(Panel::kTitle)
                                                                      : Text(Panel::kTitle) + " " + under;
    }
    // Column i of a strand as the courier font sets it on the screen.
    static UNITS Column(int i)
    {
        // The product is rounded, not the pitch, so the error stays within half a unit however far
        // right the column is.
        return UNITS(std::lround(float(i) * PWR_CFont("courier", XVT_FS_NONE, 8).GetPitch()));
    }

    std::unique_ptr<PWR_PCWindow> window =
        std::make_unique<PWR_PCWindow>(nullptr, PWR_CRect(0, 0, 400, 100), "Report", WSF_NONE, W_PLAIN);
    PWR_CSubview* entry = new PWR_CSubview(window.get(), PWR_CRect(10, 0, 390, 78));
    Panel::Items items{};
    const PTestDesignDocument document{""};
};

// The third argument is the kind, 0 for hairpins, 1 for dimers and 2 for false priming sites, and
// the fourth is the place in that kind's list, with the most stable structure at 0.
TEST_F(StructureReportEntryTest, DimersShowTheirTitleEnergyStrandsAndTicks)
{
    PCPrimer primer = AnalyzedPrimer(kPalindromicPrimer, document);
    Panel::DrawStructures(items, primer, 1, 0, nullptr, 1);
    EXPECT_EQ(Text(Panel::kTitle), "Most Stable Dimer:");
    EXPECT_EQ(Text(Panel::kDelta), "D");
    EXPECT_EQ(Text(Panel::kLabel), "G =");
    EXPECT_EQ(Text(Panel::kEnergy), "-14.4 ");
    EXPECT_EQ(Text(Panel::kNotes), " [kcals/mol]");
    EXPECT_EQ(Text(Panel::kUpperStrand), "  5' GGATCCGTTTTCGGATCCAA 3'");
    // A dimer is two copies of one primer, so the lower strand is the same letters read from 3' to
    // 5'. The blanks in front of the upper strand shift it two columns, which lines up the bases
    // that pair.
    EXPECT_EQ(Text(Panel::kLowerStrand), "3' AACCTAGGCTTTTGCCTAGG 5'");
    EXPECT_EQ(items[Panel::kUpperStrand]->GetEnvironment().GetForegroundColor(), kNavy);
    EXPECT_EQ(items[Panel::kLowerStrand]->GetEnvironment().GetForegroundColor(), kNavy);

    // The next dimer in the list is weaker, -11.8 against -14.4, yet the heading over the list
    // stays the same.
    Panel::DrawStructures(items, primer, 1, 1, nullptr, 1);
    EXPECT_EQ(Text(Panel::kTitle), "Most Stable Dimer:");
    EXPECT_EQ(Text(Panel::kEnergy), "-11.8 ");
    EXPECT_EQ(Text(Panel::kNotes), " [kcals/mol] (3' Dimer)");
    EXPECT_EQ(Text(Panel::kLoopMark), " ");
    for (Panel::Item spare : {Panel::kUpperSpare, Panel::kTickAnchor, Panel::kLowerSpare})
        EXPECT_EQ(Text(spare), "");
    // Marks "             @ |||||| @": ticks exactly at the columns.
    const std::vector<PWR_CSubview*> rows = TickRows(*entry);
    ASSERT_EQ(rows.size(), 1u);
    // A bar in the marks becomes a solid tick and an @ a dotted one. Thirteen blanks put the first
    // @ in column 13, the six bars follow in 15 to 20, and the last @ is in 22.
    std::vector<Tick> expected = {{Column(13), true}};
    for (int i = 15; i <= 20; ++i)
        expected.push_back({Column(i), false});
    expected.push_back({Column(22), true});
    EXPECT_EQ(Ticks(*rows[0]), expected);
    EXPECT_EQ(rows[0]->GetFrame().left, items[Panel::kLoopMark]->GetFrame().left + 4);
    // The ticks start 3 units above the lower edge of the upper strand's frame, close under its
    // letters.
    EXPECT_EQ(rows[0]->GetFrame().top, items[Panel::kUpperStrand]->GetFrame().bottom - 3);
    EXPECT_TRUE(Corners(*entry).empty());
}

// The primer is folded back on itself: read from the right, the upper line gives GGATCCGTT and the
// lower line goes on with TTCGGATCCAA, 9 + 11 = 20 letters in all. The loop mark and the corner
// lines join the two at the left end.
TEST_F(StructureReportEntryTest, BentHairpinOfAnAntisensePrimerIsMaroonWithABlackLoopAndCorners)
{
    PCPrimer primer = AnalyzedAntisense(kPalindromicPrimer, document);
    Panel::DrawStructures(items, primer, 0, 0, nullptr, 1);
    EXPECT_EQ(Text(Panel::kTitle), "Most Stable Hairpin:");
    EXPECT_EQ(Text(Panel::kEnergy), "-10.9 ");
    EXPECT_EQ(Text(Panel::kNotes), " [kcals/mol] (3' Hairpin)");
    EXPECT_EQ(Text(Panel::kUpperStrand), " TTGCCTAGG 5'");
    EXPECT_EQ(Text(Panel::kLoopMark), "|");
    EXPECT_EQ(Text(Panel::kLowerStrand), " TTCGGATCCAA 3'");
    EXPECT_EQ(items[Panel::kUpperStrand]->GetEnvironment().GetForegroundColor(), kMaroon);
    EXPECT_EQ(items[Panel::kLoopMark]->GetEnvironment().GetForegroundColor(), COLOR_BLACK);
    // Marks "   |||||||" become "|  |||||||": a tick at 0, the rest one unit right.
    const std::vector<PWR_CSubview*> rows = TickRows(*entry);
    ASSERT_EQ(rows.size(), 1u);
    // The tick at 0 belongs to the bend. The seven others are the base pairs from G over C in
    // column 3 to G over C in column 9.
    std::vector<Tick> expected = {{0, false}};
    for (int i = 3; i <= 9; ++i)
        expected.push_back({Column(i) + 1, false});
    EXPECT_EQ(Ticks(*rows[0]), expected);
    const UNITS yb = items[Panel::kLoopMark]->GetFrame().bottom - 3;
    // Two L shapes, each 8 units high and 4 wide, one at the upper strand and one at the lower.
    // The comparison includes the order in which the four lines were added.
    EXPECT_EQ(Corners(*entry), (std::vector<PWR_CRect>{LineFrame(10, 47, 10, 39), LineFrame(10, 39, 14, 39),
                                                        LineFrame(10, yb, 10, yb + 8),
                                                        LineFrame(10, yb + 8, 14, yb + 8)}));
}

// Ticks run 12 units down from 3 above the upper strand's bottom.
TEST_F(StructureReportEntryTest, LowerStrandStartsBelowTheTicksWithTheLoopMarkBetween)
{
    PCPrimer primer = AnalyzedPrimer(kPalindromicPrimer, document);
    Panel::DrawStructures(items, primer, 0, 0, nullptr, 1);
    const UNITS upperBottom = items[Panel::kUpperStrand]->GetFrame().bottom;
    const std::vector<PWR_CSubview*> rows = TickRows(*entry);
    ASSERT_EQ(rows.size(), 1u);
    // The lower strand must not start before the 12 units of the ticks are over, or they would run
    // through its letters.
    EXPECT_GE(items[Panel::kLowerStrand]->GetFrame().top, rows[0]->GetFrame().top + 12);
    EXPECT_EQ(rows[0]->GetFrame().top, upperBottom - 3);
    EXPECT_GT(items[Panel::kLoopMark]->GetFrame().top, items[Panel::kUpperStrand]->GetFrame().top);
    EXPECT_LT(items[Panel::kLoopMark]->GetFrame().bottom, items[Panel::kLowerStrand]->GetFrame().bottom);
}

TEST_F(StructureReportEntryTest, NoneFoundClearsTheItemsTicksAndCorners)
{
    PCPrimer hairpin = AnalyzedPrimer(kPalindromicPrimer, document);
    Panel::DrawStructures(items, hairpin, 0, 0, nullptr, 1);
    // Without corners to begin with, the checks below could not show that they are cleared.
    ASSERT_FALSE(Corners(*entry).empty());
    // A does not pair with A, so this primer has neither hairpins nor dimers, and the empty
    // template offers no false priming site.
    PCPrimer plain = AnalyzedPrimer("AAAAAAAAAAAAAAAAAAAA", document);
    const struct {
        int kind;
        const char* title;
    } cases[] = {{2, "No Sites Found"}, {0, "No Hairpins Found"}, {1, "No Dimers Found"}};
    // The first pass has to clear the hairpin's drawing; the later ones must leave the entry empty
    // under another title.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        Panel::DrawStructures(items, plain, c.kind, 0, nullptr, 1);
        EXPECT_EQ(Text(Panel::kTitle), c.title);
        // Item 0 is the title, which has just been checked, so the loop starts after it.
        for (std::size_t item = 1; item < items.size(); ++item)
            EXPECT_EQ(items[item]->GetText(), "") << item;
        EXPECT_TRUE(TickRows(*entry).empty());
        EXPECT_TRUE(Corners(*entry).empty());
    }
}

TEST_F(StructureReportEntryTest, FalsePrimingSiteShowsItsProductWithTheCurrentPair)
{
    const std::string letters = "ACGTTGCAAGGCTTAGCATC";
    // The second copy of the primer's letters starts at index 4 + 20 + 6 = 30, which makes it
    // bases 31 to 50. The rest is N, so it offers no other plain match.
    const std::string text = std::string(4, 'N') + letters + std::string(6, 'N') + letters + std::string(40, 'N');
    const PTestDesignDocument siteDocument(text);
    // The primer is placed on the first copy, so that one is its proper site and the second is the
    // false one.
    PCPrimer sense = AnalyzedPrimer(letters, siteDocument, 4);
    // This primer serves to say where the product ends: 70 + 15 = 85. From the false site at index
    // 30 that makes a product of 85 - 30 = 55 bases.
    PCPrimer antisense(RWCString(std::string(15, 'N')), 70, 0, 0, 0);
    PPair pair(&sense, &antisense);
    Panel::DrawStructures(items, sense, 2, 0, &pair, 1);
    EXPECT_EQ(Text(Panel::kTitle), "Most Stable Site:");
    EXPECT_EQ(Text(Panel::kNotes), " [kcals/mol] (3' Site); Product = 55");
    // The lower line is the template's other strand, the complement of the primer's letters, with
    // the base numbers of the site's ends around it.
    EXPECT_EQ(Text(Panel::kLowerStrand), "3'  (31)  TGCAACGTTCCGAATCGTAG (50) 5'");
    // Without a pair there is no anti-sense primer to end a product, so the length is shown as 0.
    Panel::DrawStructures(items, sense, 2, 0, nullptr, 1);
    EXPECT_EQ(Text(Panel::kNotes), " [kcals/mol] (3' Site); Product = 0");
}

TEST_F(StructureReportEntryTest, PrintsEveryLineOfTheStructure)
{
    PCPrimer primer = AnalyzedPrimer(kPalindromicPrimer, document);
    Panel::DrawStructures(items, primer, 1, 0, nullptr, 1);
    TemporaryFolder folder;
    const std::string pdf = folder.PathOf("entry.pdf");
    XvtPrintRecord record;
    // The output file is set on the record before the print window is made from it.
    record.SetOutputFile(pdf);
    WINDOW printWindow = xvt_print_create_win(&record, "Entry");
    ASSERT_NE(printWindow, nullptr);
    // The class library keeps the print window in a global setting. It has to be set before the
    // views print and taken back before the window is destroyed, or it would go on pointing to a
    // window that is gone.
    PWR_CGlobalClassLib::SetPrintWindow(printWindow);
    ASSERT_TRUE(xvt_print_open_page(&record));
    // A page is printed in bands, and the whole entry is drawn again for each of them until none
    // is left.
    while (xvt_print_get_next_band())
        PrintTree(*entry, printWindow);
    EXPECT_TRUE(xvt_print_close_page(&record));
    PWR_CGlobalClassLib::SetPrintWindow(nullptr);
    xvt_print_destroy_win(printWindow);

    const std::string printed = PdfText(pdf);
    // At screen units on the page the items stand close, so the words are looked for one by one.
    for (const char* expected : {"Most", "Stable", "Dimer:", "\xCE\x94", "G", "=", "-14.4", "[kcals/mol]",
                                 "GGATCCGTTTTCGGATCCAA", "AACCTAGGCTTTTGCCTAGG"})
        EXPECT_NE(printed.find(expected), std::string::npos) << expected << " in\n" << printed;
}

TEST_F(StructureReportEntryTest, CrossDimersOfAPairShowTheirStrandsInTheirPrimersColours)
{
    // The worked example: the six-base run joining the 3' ends, then the three-base one.
    PCPrimer sense = AnalyzedPrimer("GCTAGCATCGGATCC", document);
    // The sense primer ends in GGATCC and this one, read from its 3' end, has CCTAGG from the
    // second letter on, so the two 3' ends can join over six bases.
    PCPrimer antisense = AnalyzedAntisense("TTGCAAGCGGATCCT", document);
    const PPair pair(&sense, &antisense);
    ASSERT_EQ(pair.GetCrossDimers()->entries(), 2u);
    // The expected energy is taken from the structure itself and formatted like the panel's, with
    // one decimal and a trailing space, so this test checks the display and not the energy model.
    const auto* joined = static_cast<const PStructure*>(pair.GetCrossDimers()->at(0));
    char energy[32];
    std::snprintf(energy, sizeof energy, "%.1f ", double(joined->GetFreeEnergy()));

    // A null list means the pair's own cross dimers.
    Panel::DrawCrossDimers(items, pair, nullptr, 0);
    EXPECT_EQ(Text(Panel::kTitle), "Most Stable Cross Dimer:");
    EXPECT_EQ(Text(Panel::kDelta), "D");
    EXPECT_EQ(Text(Panel::kLabel), "G =");
    EXPECT_EQ(Text(Panel::kEnergy), energy);
    EXPECT_EQ(Text(Panel::kNotes), " [kcals/mol] (3' Cross Dimer)");
    EXPECT_EQ(Text(Panel::kUpperStrand), "5' GCTAGCATCGGATCC 3'");
    EXPECT_EQ(Text(Panel::kLoopMark), " ");
    EXPECT_EQ(Text(Panel::kLowerStrand), "        3' TCCTAGGCGAACGTT 5'");
    EXPECT_EQ(items[Panel::kUpperStrand]->GetEnvironment().GetForegroundColor(), kNavy);
    // The colour follows the strand of the primer: navy for sense, maroon for anti-sense.
    EXPECT_EQ(items[Panel::kLowerStrand]->GetEnvironment().GetForegroundColor(), kMaroon);
    for (Panel::Item spare : {Panel::kUpperSpare, Panel::kLowerSpare})
        EXPECT_EQ(Text(spare), "");
    std::vector<PWR_CSubview*> rows = TickRows(*entry);
    ASSERT_EQ(rows.size(), 1u);
    std::vector<Tick> expected;
    // The label "5' " takes columns 0 to 2, so the 15 letters stand in 3 to 17 and the last six of
    // them in 12 to 17.
    for (int i = 12; i <= 17; ++i)
        expected.push_back({Column(i), false});
    EXPECT_EQ(Ticks(*rows[0]), expected);
    EXPECT_EQ(rows[0]->GetFrame().left, items[Panel::kLoopMark]->GetFrame().left + 4);
    EXPECT_EQ(rows[0]->GetFrame().top, items[Panel::kUpperStrand]->GetFrame().bottom - 3);

    // A later entry keeps the heading and replaces the ticks: "      @@ ||| @ @  ".
    Panel::DrawCrossDimers(items, pair, nullptr, 1);
    EXPECT_EQ(Text(Panel::kTitle), "Most Stable Cross Dimer:");
    EXPECT_EQ(Text(Panel::kLowerStrand), "   3' TCCTAGGCGAACGTT 5'");
    // Drawing again replaces the tick row, so the view has to be looked up anew; the earlier
    // pointer must not be used.
    rows = TickRows(*entry);
    ASSERT_EQ(rows.size(), 1u);
    // The run of three pairs in 9 to 11 is solid. The shorter runs beside it, two pairs in 6 and 7
    // and single ones in 13 and 15, are dotted.
    expected = {{Column(6), true}, {Column(7), true}, {Column(9), false}, {Column(10), false}, {Column(11), false},
                {Column(13), true}, {Column(15), true}};
    EXPECT_EQ(Ticks(*rows[0]), expected);
}

TEST_F(StructureReportEntryTest, APairWithoutCrossDimersSaysSoAndClearsTheDrawing)
{
    PCPrimer sense = AnalyzedPrimer("GCTAGCATCGGATCC", document);
    PCPrimer antisense = AnalyzedAntisense("TTGCAAGCGGATCCT", document);
    const PPair pair(&sense, &antisense);
    Panel::DrawCrossDimers(items, pair, nullptr, 0);
    // Makes sure that there are ticks for the empty pair to clear.
    ASSERT_EQ(TickRows(*entry).size(), 1u);

    // Primers of nine bases have none.
    PCPrimer shortSense = AnalyzedPrimer("GCTAGCATC", document);
    // This is the exact reverse complement of the sense primer, so the two would pair along their
    // full length. It is the length of nine that leaves the list empty, not a lack of matching
    // bases.
    PCPrimer shortAntisense = AnalyzedAntisense("GATGCTAGC", document);
    const PPair none(&shortSense, &shortAntisense);
    Panel::DrawCrossDimers(items, none, nullptr, 0);
    EXPECT_EQ(Text(Panel::kTitle), "No Cross Dimers Found");
    for (int item = Panel::kDelta; item < Panel::kItemCount; ++item)
        EXPECT_EQ(items[std::size_t(item)]->GetText(), "") << item;
    EXPECT_TRUE(TickRows(*entry).empty());

    // A list handed in is drawn instead of the pair's own.
    Panel::DrawCrossDimers(items, none, pair.GetCrossDimers(), 0);
    // The strands come from the structure in the list, not from the pair, whose own primers have
    // nine bases.
    EXPECT_EQ(Text(Panel::kUpperStrand), "5' GCTAGCATCGGATCC 3'");
}

// The analysis runs under the model given while one lives; the conditions before come back after.
// A 12-base palindrome five times: 60 bases that fold and pair with themselves; one A more
// makes 61, one over the alignment's limit.
const std::string kSixty = [] {
    std::string letters;
    for (int copy = 0; copy < 5; ++copy)
        letters += "GCGCATATGCGC";
    return letters;
}();
const std::string kSixtyOne = kSixty + "A";
const std::string kDegenerate = "GCGCATATGCGCNGCGCATATGCGC";
constexpr const char* kTooLong = "Hairpins and dimers are aligned for oligos of at most 60 bases; this one has 61.";
constexpr const char* kNotPlain = "Hairpins and dimers are aligned for oligos of A, C, G and T only; this one has N.";

// Under the unified model a primer the alignment refuses shows why it has no structure where
// the structure would be: at 61 bases, or with an N; one base shorter it shows its structures,
// and the classic model, which has no such limit, shows them at 61 bases and with an N too.
TEST_F(StructureReportEntryTest, APrimerTooLongToAlignSaysWhyItShowsNoStructure)
{
    // The reason is too long for one line and is broken after "oligos"; joined with a space, the
    // halves must equal kTooLong or kNotPlain exactly.
    const std::string whyLong[] = {"Hairpins and dimers are aligned for oligos", "of at most 60 bases; this one has 61."};
    const std::string whyNotPlain[] = {"Hairpins and dimers are aligned for oligos",
                                       "of A, C, G and T only; this one has N."};
    // A null lines pointer marks a row in which the model accepts the primer, so the title is an
    // ordinary one. False priming sites, kind 2, give the reason too when the primer is refused.
    const struct {
        ThermodynamicModel model;
        const std::string& letters;
        int kind;
        std::string title;
        const std::string* lines;
    } cases[] = {
        {ThermodynamicModel::unified, kSixty, 0, "Most Stable Hairpin:", nullptr},
        {ThermodynamicModel::unified, kSixty, 1, "Most Stable Dimer:", nullptr},
        {ThermodynamicModel::unified, kSixty, 2, "No Sites Found", nullptr},
        {ThermodynamicModel::unified, kSixtyOne, 0, kTooLong, whyLong},
        {ThermodynamicModel::unified, kSixtyOne, 1, kTooLong, whyLong},
        {ThermodynamicModel::unified, kSixtyOne, 2, kTooLong, whyLong},
        {ThermodynamicModel::unified, kDegenerate, 0, kNotPlain, whyNotPlain},
        {ThermodynamicModel::unified, kDegenerate, 1, kNotPlain, whyNotPlain},
        {ThermodynamicModel::unified, kDegenerate, 2, kNotPlain, whyNotPlain},
        {ThermodynamicModel::classic, kSixtyOne, 0, "Most Stable Hairpin:", nullptr},
        {ThermodynamicModel::classic, kSixtyOne, 1, "Most Stable Dimer:", nullptr},
        {ThermodynamicModel::classic, kSixtyOne, 2, "No Sites Found", nullptr},
        {ThermodynamicModel::classic, kDegenerate, 0, "Most Stable Hairpin:", nullptr},
        {ThermodynamicModel::classic, kDegenerate, 1, "Most Stable Dimer:", nullptr},
        {ThermodynamicModel::classic, kDegenerate, 2, "No Sites Found", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.letters << " " << c.kind);
        // The model has to be in force while the primer is analysed and drawn. It ends with the
        // pass, so the next row starts from the earlier conditions.
        const ModelInForce model(c.model);
        PCPrimer primer = AnalyzedPrimer(c.letters, document);
        Panel::DrawStructures(items, primer, c.kind, 0, nullptr, 1);
        EXPECT_EQ(Title(), c.title);
        if (c.lines == nullptr)
            continue;
        // Two lines, each narrower than the narrowest panel.
        EXPECT_EQ(Text(Panel::kTitle), c.lines[0]);
        EXPECT_EQ(Text(Panel::kLabel), c.lines[1]);
        // The label was compared above, so it is let through here; the rest must be empty, with no
        // delta or energy left from the row before.
        for (int item = Panel::kDelta; item < Panel::kItemCount; ++item)
            EXPECT_EQ(items[std::size_t(item)]->GetText(), item == Panel::kLabel ? Text(Panel::kLabel) : "") << item;
    }
}

// A pair or a multiplex set with a member the alignment refuses has no cross dimer under the
// unified model, and says which member and why.
TEST_F(StructureReportEntryTest, CrossDimersOfAPrimerTooLongToAlignSayWhyThereAreNone)
{
    const ModelInForce model(ThermodynamicModel::unified);
    PCPrimer sixty = AnalyzedPrimer(kSixty, document);
    PCPrimer sixtyOne = AnalyzedPrimer(kSixtyOne, document);
    // Twenty plain letters, well within the limits, so a refusal below must come from the other
    // primer.
    PCPrimer antisense = AnalyzedAntisense("GCGCATATGCGCATATGCGC", document);
    // The control: at exactly 60 bases the pair is still aligned and has a cross dimer.
    Panel::DrawCrossDimers(items, PPair(&sixty, &antisense), nullptr, 0);
    EXPECT_EQ(Text(Panel::kTitle), "Most Stable Cross Dimer:");
    Panel::DrawCrossDimers(items, PPair(&sixtyOne, &antisense), nullptr, 0);
    EXPECT_EQ(Title(), kTooLong);
    EXPECT_TRUE(TickRows(*entry).empty());
    const PPair noPair;
    const RWSortedVector none;
    // This is the form for a multiplex set: an empty pair, the set's list of structures, and its
    // members in braces. The refused primer comes second, so looking at the first member alone
    // would miss it.
    Panel::DrawCrossDimers(items, noPair, &none, 0, {&antisense, &sixtyOne});
    EXPECT_EQ(Title(), kTooLong);
    PCPrimer degenerate = AnalyzedPrimer(kDegenerate, document);
    Panel::DrawCrossDimers(items, PPair(&degenerate, &antisense), nullptr, 0);
    EXPECT_EQ(Title(), kNotPlain);
    Panel::DrawCrossDimers(items, noPair, &none, 0, {&antisense, &degenerate});
    EXPECT_EQ(Title(), kNotPlain);
    // With members that can be aligned, an empty list is a real result and gets the ordinary
    // title.
    Panel::DrawCrossDimers(items, noPair, &none, 0, {&antisense, &sixty});
    EXPECT_EQ(Title(), "No Cross Dimers Found");
}

// The middles of the runs of dark columns in the rows [top, bottom) of the image.
std::vector<int> DarkRuns(const QImage& image, int left, int right, int top, int bottom)
{
    std::vector<int> middles;
    // -1 means that no run is open.
    int runStart = -1;
    // The loop goes one column past the last one read. At x == right no pixel is looked at, so
    // dark stays false and a run that reaches the edge is still closed.
    for (int x = left; x <= right; ++x) {
        bool dark = false;
        for (int y = top; y < bottom && x < right; ++y)
            dark = dark || qGray(image.pixel(x, y)) < 128;
        if (dark && runStart < 0)
            runStart = x;
        if (!dark && runStart >= 0) {
            // The run ended at x - 1. Columns 10 to 12 close at x = 13 and give (10 + 12) / 2 =
            // 11; an even width is rounded down.
            middles.push_back((runStart + x - 1) / 2);
            runStart = -1;
        }
    }
    return middles;
}

TEST_F(StructureReportEntryTest, EveryBarStandsUnderItsLetter)
{
    // A strand of 30 letter bars over 30 marks: each drawn bar must meet the letter above it.
    const std::string bars(30, '|');
    RWSortedVector list;
    // The same thirty bars are used for the strands and for the marks, so letters and ticks are
    // both thin upright strokes whose middles can be compared directly.
    list.insert(new PStructure(-20.0f, 0, 30, RWCString(bars), RWCString(bars), RWCString(bars), RWCString(" "), 0,
                               1, 1, 0));
    PCPrimer sense = AnalyzedPrimer("GCTAGCATCGGATCC", document);
    PCPrimer antisense = AnalyzedAntisense("TTGCAAGCGGATCCT", document);
    const PPair pair(&sense, &antisense);
    // The pair lends its primers, while the structure drawn is the one from the list.
    Panel::DrawCrossDimers(items, pair, &list, 0);
    const QImage image = window->GetPort()->GetWidget()->grab().toImage();
    const PWR_CRect upper = items[Panel::kUpperStrand]->GetGlobalFrame();
    const std::vector<PWR_CSubview*> rows = TickRows(*entry);
    ASSERT_EQ(rows.size(), 1u);
    const int tickBottom = int(rows[0]->GetGlobalFrame().top) + 12;
    const int right = int(window->GetFrame().Width()) - 1;
    // The two strips must not mix letters and ticks. The ticks start at bottom - 3, so the letters
    // are read up to bottom - 4, and the ticks from bottom + 1, below the letters.
    const std::vector<int> letters = DarkRuns(image, 0, right, int(upper.top) + 2, int(upper.bottom) - 4);
    const std::vector<int> drawn = DarkRuns(image, 0, right, int(upper.bottom) + 1, tickBottom);
    // The counts are checked before the loop indexes both vectors. Strokes that touch would merge
    // into one run and give fewer than 30.
    ASSERT_EQ(letters.size(), 30u);
    ASSERT_EQ(drawn.size(), 30u);
    // One pixel of difference is allowed, since each middle has been rounded to a whole column.
    for (std::size_t i = 0; i < drawn.size(); ++i)
        EXPECT_NEAR(drawn[i], letters[i], 1) << "column " << i;
    // The list holds bare pointers and does not delete the structure by itself, so this has to
    // come after the last use of the drawing.
    list.clearAndDestroy();
}

// The panel of a design window: header items above, strands in their own view.
TEST(StructureWindowPanelTest, HeaderAndStrandItemsGoToTheirViews)
{
    PWR_PCWindow window(nullptr, PWR_CRect(0, 0, 400, 140), "Design", WSF_NONE, W_PLAIN);
    auto* header = new PWR_CSubview(&window, PWR_CRect(0, 0, 400, 35));
    auto* strands = new PWR_CSubview(&window, PWR_CRect(0, 35, 400, 140));
    Panel::Items items{};
    // The strands' view comes first and the header last. The items are shared out between the two
    // views, but DrawStructures later fills them through the one array.
    Panel::DrawStructureText(*strands, items, *header);
    for (Panel::Item item : {Panel::kTitle, Panel::kDelta, Panel::kLabel, Panel::kEnergy, Panel::kNotes})
        EXPECT_EQ(items[item]->GetEnclosure(), header) << item;
    // This relies on the order of the enum: the items from the upper strand on belong to the
    // strands' view.
    for (int item = Panel::kUpperStrand; item < Panel::kItemCount; ++item)
        EXPECT_EQ(items[std::size_t(item)]->GetEnclosure(), strands) << item;
    EXPECT_EQ(items[Panel::kNotes]->GetFrame().TopLeft(), PWR_CPoint(74, 17));
    EXPECT_EQ(items[Panel::kUpperStrand]->GetFrame().TopLeft(), PWR_CPoint(6, 0));
    EXPECT_EQ(items[Panel::kEnergy]->GetFrame().left, items[Panel::kLabel]->GetFrame().right + 2);

    const PTestDesignDocument document("");
    PCPrimer primer = AnalyzedPrimer(kPalindromicPrimer, document);
    Panel::DrawStructures(items, primer, 0, 0, nullptr, 1);
    const std::vector<PWR_CRect> corners = Corners(*strands);
    ASSERT_EQ(corners.size(), 4u);
    // The same L shape as in a report entry, 8 high and 4 wide, here 2 units in from the strand's
    // left edge at 6.
    EXPECT_EQ(corners[0], LineFrame(8, 15, 8, 7));
    EXPECT_EQ(corners[1], LineFrame(8, 7, 12, 7));
    EXPECT_TRUE(Corners(*header).empty());
    // A dimer takes the hairpin's corners away.
    Panel::DrawStructures(items, primer, 1, 0, nullptr, 1);
    EXPECT_TRUE(Corners(*strands).empty());
    EXPECT_EQ(TickRows(*strands).size(), 1u);
}

}  // namespace
