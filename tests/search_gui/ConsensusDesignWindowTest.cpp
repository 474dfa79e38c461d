// The design window on an alignment's consensus: View > Minority / Majority Consensus change the
// strands the pair is designed on, and refuse where the other consensus has a gap under the
// current primer.
#include "GuiTest.h"
#include "PDesignWindowFixture.h"

#include "common/CommandIds.h"
#include "platform/classlib/PWR_CMenuBar.h"
#include "platform/classlib/PWR_CText.h"
#include "primer/PCPrimer.h"
#include "primer/PPair.h"
#include "platform/classlib/PWR_NScrollBar.h"
#include "search_gui/PAlignmentRowsView.h"
#include "search_gui/PDesignStrip.h"
#include "search_gui/PPrimerDesignWindow.h"

namespace {

// Three aligned sequences reduced to their consensus strings: the minority holds the IUPAC
// letter of every column (a gap where some row has one), the majority the commonest letter.
const std::string kMinority = "ATGCAGAAYAGYCAYAGC---GTGAAYCAGCTSGGTGGTGTCTTTGTCAACGGGCGGCCACTG";
const std::string kMajority = "ATGCAGAACAGTCACAGCGGAGTGAATCAGCTCGGTGGTGTCTTTGTCAACGGGCGGCCACTG";
// The Graph menu's profiles: Tm, GC% and internal stability.
constexpr long kGraphItems[] = {CommandIds::kTmGraphItem, CommandIds::kGcGraphItem, CommandIds::kStabilityGraphItem};

class ConsensusDesignWindowTest : public PDesignWindowFixture {
protected:
    PPrimerDesignWindow& OpenWindow(std::vector<PDesignSource::AlignedRow> rows = {})
    {
        PDesignSource source;
        source.sequence = kMinority;
        source.antisense = ComplementOf(kMinority);
        source.singleSequence = false;
        source.majorityConsensus = kMajority;
        source.alignedRows = std::move(rows);
        document = std::make_unique<PPrimerDesignDoc>(source, *preferences, host, messages);
        return ShowWindow();
    }

    // Both 20-base primers at the position, clear of the minority's gap.
    void MovePairTo(int32_t position) { ShowPair(position, position); }

    bool Checked(long item) const { return window->GetMenuBar()->IsChecked(item); }

    // Clicks the strip just left of the base boundary, as a user would.
    void ClickBoundary(int32_t boundary)
    {
        PDesignStrip& strip = window->GetStrip();
        const int x = strip.SequenceLeft() + (boundary - strip.GetStart()) * strip.CharWidth() - 2;
        const PWR_CRect area = strip.HitArea();
        strip.MouseDown(PWR_CPoint(x, (area.Top() + area.Bottom()) / 2), 0, false, false);
    }

    std::string Cell(PPrimerInfoTable::Row row, std::size_t column) const
    {
        return window->GetInfoCells()[row][column]->GetText();
    }
};

TEST_F(ConsensusDesignWindowTest, OpensOnTheMinorityWithBothItemsOffered)
{
    PPrimerDesignWindow& shown = OpenWindow();
    const PWR_CMenuBar& menus = *shown.GetMenuBar();
    EXPECT_TRUE(menus.IsEnabled(CommandIds::kMinorityConsensusItem));
    EXPECT_TRUE(menus.IsEnabled(CommandIds::kMajorityConsensusItem));
    EXPECT_TRUE(Checked(CommandIds::kMinorityConsensusItem));
    EXPECT_FALSE(Checked(CommandIds::kMajorityConsensusItem));
    for (long graph : kGraphItems)
        EXPECT_FALSE(menus.IsEnabled(graph)) << graph;
    ASSERT_NE(shown.GetConsensusLabel(), nullptr);
    EXPECT_EQ(shown.GetConsensusLabel()->GetText(), "Minority");
    EXPECT_EQ(shown.GetStrip().SequenceLine().substr(0, 20), kMinority.substr(0, 20));
}

TEST_F(ConsensusDesignWindowTest, OneSequenceOffersNoConsensus)
{
    Open(kMajority);
    document->MakeCurrentPair(0, 0);
    window = new PPrimerDesignWindow(nullptr, *document);
    EXPECT_FALSE(window->GetMenuBar()->IsEnabled(CommandIds::kMinorityConsensusItem));
    EXPECT_FALSE(window->GetMenuBar()->IsEnabled(CommandIds::kMajorityConsensusItem));
    for (long graph : kGraphItems)
        EXPECT_TRUE(window->GetMenuBar()->IsEnabled(graph)) << graph;
    EXPECT_EQ(window->GetConsensusLabel(), nullptr);
}

TEST_F(ConsensusDesignWindowTest, SwitchingChangesTheStrandsTheLabelAndTheChecks)
{
    PPrimerDesignWindow& shown = OpenWindow();
    MovePairTo(30);
    const std::string minorityAntisense = document->GetWorkingAntisense();
    shown.DoMenuCommand(CommandIds::kMajorityConsensusItem);
    EXPECT_TRUE(Checked(CommandIds::kMajorityConsensusItem));
    EXPECT_FALSE(Checked(CommandIds::kMinorityConsensusItem));
    EXPECT_EQ(shown.GetConsensusLabel()->GetText(), "Majority");
    EXPECT_EQ(document->GetWorkingSequence(), kMajority);
    EXPECT_EQ(document->GetWorkingAntisense(), document->GetWorkSequence2());
    const PDesignStrip& strip = shown.GetStrip();
    EXPECT_EQ(strip.SequenceLine(), kMajority.substr(std::size_t(strip.GetStart()), std::size_t(strip.GetShownCount())));
    // The primers are analysed again on the new template.
    EXPECT_NE(document->GetCurrentPair()->GetSense()->IsAnalyzed(), 0);
    EXPECT_NE(document->GetCurrentPair()->GetAntisense()->IsAnalyzed(), 0);

    shown.DoMenuCommand(CommandIds::kMinorityConsensusItem);
    EXPECT_TRUE(Checked(CommandIds::kMinorityConsensusItem));
    EXPECT_FALSE(Checked(CommandIds::kMajorityConsensusItem));
    EXPECT_EQ(shown.GetConsensusLabel()->GetText(), "Minority");
    EXPECT_EQ(document->GetWorkingSequence(), kMinority);
    EXPECT_EQ(document->GetWorkingAntisense(), minorityAntisense);
    EXPECT_TRUE(TestResponder::Global().GetPrompts().empty());
}

// The default pair stands on the majority's first gap-free window, which the minority's gap
// at columns 18 to 20 crosses; moving the anti-sense primer past it lets the switch back.
TEST_F(ConsensusDesignWindowTest, AGapUnderThePrimerKeepsTheConsensus)
{
    PPrimerDesignWindow& shown = OpenWindow();
    shown.DoMenuCommand(CommandIds::kMajorityConsensusItem);
    for (const bool antisense : {true, false}) {
        SCOPED_TRACE(antisense ? "anti-sense primer" : "sense primer");
        shown.DoMenuCommand(antisense ? CommandIds::kAntisensePrimerItem : CommandIds::kSensePrimerItem);
        TestResponder::Global().AnswerPrompt("OK");
        shown.DoMenuCommand(CommandIds::kMinorityConsensusItem);
        ASSERT_FALSE(TestResponder::Global().GetPrompts().empty());
        EXPECT_EQ(TestResponder::Global().GetPrompts().back().text,
                  "Cannot switch between consensus as gap is found at corresponding position there.");
        EXPECT_TRUE(Checked(CommandIds::kMajorityConsensusItem));
        EXPECT_EQ(shown.GetConsensusLabel()->GetText(), "Majority");
        EXPECT_EQ(document->GetWorkingSequence(), kMajority);
    }
    MovePairTo(30);
    shown.DoMenuCommand(CommandIds::kMinorityConsensusItem);
    EXPECT_EQ(document->GetWorkingSequence(), kMinority);
    EXPECT_EQ(shown.GetConsensusLabel()->GetText(), "Minority");
}

// Columns 26 (Y: C or T) and 32 (S: C or G) of the minority read T and C in the majority. An
// anti-sense primer chosen on the strip from column 22 takes the majority's bases, which the
// minority shown does not match at those two columns.
TEST_F(ConsensusDesignWindowTest, ADirectSelectionTakesTheMajoritysBases)
{
    PPrimerDesignWindow& shown = OpenWindow();
    ASSERT_TRUE(Checked(CommandIds::kMinorityConsensusItem));
    ClickBoundary(22);
    const PCPrimer& primer = *document->GetCurrentPair()->GetAntisense();
    ASSERT_EQ(primer.GetPosition(), 22);
    EXPECT_EQ(primer.GetSequence3to5().str(), "ACTTAGTCGAGCCACCACAG") << "the majority's complement";
    EXPECT_EQ(Cell(PPrimerInfoTable::kAntisenseRow, 7), "1") << "degeneracy";
    std::vector<int32_t> ticked;
    for (int32_t column : shown.GetStrip().TickColumns())
        ticked.push_back(column + shown.GetStrip().GetStart());
    std::vector<int32_t> expected;
    for (int32_t column = 22; column < 42; ++column) {
        if (column != 26 && column != 32)
            expected.push_back(column);
    }
    EXPECT_EQ(ticked, expected);
}

// A primer found on the minority keeps its ambiguity letters: over the Y of column 26 it is
// one of two sequences.
TEST_F(ConsensusDesignWindowTest, APrimerOnTheMinorityCarriesItsYWithDegeneracyTwo)
{
    OpenWindow();
    PCPrimer sense(21, 11, kMinority, 1, 0, 0);
    PCPrimer antisense(*document->GetCurrentPair()->GetAntisense());
    window->ShowPrimers(PPair(&sense, &antisense), true);
    EXPECT_EQ(document->GetCurrentPair()->GetSense()->GetSequence().str(), "GTGAAYCAGCT");
    EXPECT_EQ(Cell(PPrimerInfoTable::kSenseRow, 7), "2") << "degeneracy";
}

// Six rows, one more than stand under the strip at once; the last reaches furthest.
std::vector<PDesignSource::AlignedRow> SixRows()
{
    std::vector<PDesignSource::AlignedRow> rows;
    for (char tag : std::string("ABCDE"))
        rows.push_back({std::string("row_") + tag, kMajority});
    rows[0].name = "Pax6_human_paired_box";
    rows[1].text = kMinority.substr(0, 10);
    rows.push_back({"Pax6_fly", kMinority + std::string(70, 'T')});
    return rows;
}

TEST_F(ConsensusDesignWindowTest, TheAlignedRowsShowTheStripsColumnsUnderIt)
{
    PPrimerDesignWindow& shown = OpenWindow(SixRows());
    PAlignmentRowsView* rows = shown.GetAlignmentRows();
    ASSERT_NE(rows, nullptr);
    const PDesignStrip& strip = shown.GetStrip();
    const auto count = static_cast<std::size_t>(strip.GetVisibleBases());
    auto expectColumnsFrom = [&](std::size_t first, std::size_t firstRow) {
        const auto all = SixRows();
        const auto visible = rows->ShownRows();
        ASSERT_EQ(visible.size(), 5u);
        for (std::size_t i = 0; i < visible.size(); ++i) {
            std::string stretch = first < all[firstRow + i].text.size() ? all[firstRow + i].text.substr(first, count) : "";
            stretch.resize(count, ' ');
            EXPECT_EQ(visible[i].stretch, stretch) << "row " << firstRow + i;
        }
    };
    // Names are cut or padded to 15 letters.
    EXPECT_EQ(rows->ShownRows()[0].name, "Pax6_human_pair");
    EXPECT_EQ(rows->ShownRows()[1].name, "row_B          ");
    expectColumnsFrom(0, 0);
    // The rows scroll with the strip.
    shown.GetStrip().HScroll(SC_THUMB, 12);
    EXPECT_EQ(strip.GetStart(), 60);
    expectColumnsFrom(60, 0);
    // The sixth row comes into view one row down.
    rows->GetBar().Scroll(SC_LINE_DOWN);
    EXPECT_EQ(rows->GetFirstRow(), 1);
    EXPECT_EQ(rows->ShownRows().back().name, "Pax6_fly       ");
    expectColumnsFrom(60, 1);
}

TEST_F(ConsensusDesignWindowTest, TheStripScrollsToTheLongestAlignedRow)
{
    PPrimerDesignWindow& shown = OpenWindow(SixRows());
    PDesignStrip& strip = shown.GetStrip();
    strip.SetBarPosition(1000);
    strip.LayoutAt(0, false);
    EXPECT_GE(strip.GetStart() + strip.GetVisibleBases(), static_cast<int32_t>(kMinority.size() + 70));
}

} // namespace
