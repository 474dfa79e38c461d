// The design window on an alignment's consensus: View > Minority / Majority Consensus change the
// strands the pair is designed on, and refuse where the other consensus has a gap under the
// current primer.
#include "GuiTest.h"
#include "PDesignFixture.h"

#include "common/CommandIds.h"
#include "platform/classlib/PWR_CMenuBar.h"
#include "platform/classlib/PWR_CText.h"
#include "primer/PCPrimer.h"
#include "primer/PPair.h"
#include "search/PDesignStrip.h"
#include "search/PPrimerDesignWindow.h"

namespace {

// Three aligned sequences reduced to their consensus strings: the minority holds the IUPAC
// letter of every column (a gap where some row has one), the majority the commonest letter.
const std::string kMinority = "ATGCAGAAYAGYCAYAGC---GTGAAYCAGCTSGGTGGTGTCTTTGTCAACGGGCGGCCACTG";
const std::string kMajority = "ATGCAGAACAGTCACAGCGGAGTGAATCAGCTCGGTGGTGTCTTTGTCAACGGGCGGCCACTG";

class ConsensusDesignWindowTest : public PDesignFixture {
protected:
    void TearDown() override
    {
        if (window != nullptr)
            window->Close();
        WindowProbe::Settle();
        TestResponder::Global().Reset();
    }

    PPrimerDesignWindow& OpenWindow()
    {
        OpenConsensus(kMinority, kMajority);
        document->MakeCurrentPair(0, 0);
        window = new PPrimerDesignWindow(nullptr, *document);
        return *window;
    }

    // Both 20-base primers at the position, clear of the minority's gap.
    void MovePairTo(int32_t position)
    {
        PCPrimer sense(position, 20, document->GetWorkingSequence(), 1, 0, 0);
        PCPrimer antisense(position, 20, document->GetWorkingAntisense(), 0, 0, 0);
        window->ShowPrimers(PPair(&sense, &antisense), true);
    }

    bool Checked(long item) const { return window->GetMenuBar()->IsChecked(item); }

    PPrimerDesignWindow* window = nullptr;
};

TEST_F(ConsensusDesignWindowTest, OpensOnTheMinorityWithBothItemsOffered)
{
    PPrimerDesignWindow& shown = OpenWindow();
    const PWR_CMenuBar& menus = *shown.GetMenuBar();
    EXPECT_TRUE(menus.IsEnabled(CommandIds::kMinorityConsensusItem));
    EXPECT_TRUE(menus.IsEnabled(CommandIds::kMajorityConsensusItem));
    EXPECT_TRUE(Checked(CommandIds::kMinorityConsensusItem));
    EXPECT_FALSE(Checked(CommandIds::kMajorityConsensusItem));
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

} // namespace
