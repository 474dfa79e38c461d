// The sequence window's forms of one sequence (the original, its protein, its DNA) as a user
// walks between them: each shows what its source reads now, the Translate items offer only
// another kind of text, a protein chosen back is treated as a protein, and the primer design's
// amino acids follow the reading frame and codon table confirmed.
#include "ShellFixture.h"

#include "common/CommandIds.h"
#include "platform/classlib/PWR_CMenuBar.h"
#include "platform/classlib/PWR_CMenuButton.h"
#include "platform/classlib/PWR_NListBox.h"
#include "platform/classlib/PWR_NListButton.h"
#include "search_gui/PDesignStrip.h"
#include "search_gui/PPrimerDesignDocument.h"
#include "search_gui/PPrimerDesignWindow.h"
#include "seqedit_gui/PEditCodonTableDialog.h"
#include "seqedit_gui/PPrintSequenceDialog.h"
#include "seqedit_gui/PSequenceTextView.h"
#include "seqedit_gui/PTarvelynWindow.h"
#include "store/PSequence.h"
#include "store/PSequenceDoc.h"
#include "widgets/PCRadioGroup.h"
#include "widgets/PNRadioButton.h"

#include <string>
#include <vector>

namespace {

using namespace CommandIds;

// MASIDRSIDACMQ, codon by codon.
constexpr const char* kDna = "ATGGCTAGCATTGACCGTTCGATCGATGCTTGCATGCAG";
constexpr const char* kRna = "AUGGCUAGCAUUGACCGUUCGAUCGAUGCUUGCAUGCAG";
constexpr const char* kProtein = "MKVLAAGIVGLLLAVQPAQAESWK";

class TranslatedViewsTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        StartProgram();
    }

    void OpenDnaText(const std::string& letters)
    {
        WriteFile("dna.gb", "LOCUS       CODONS        " + std::to_string(letters.size()) + " bp    DNA\nORIGIN\n        1 " +
                                letters + "\n//\n");
        OpenDna(Home(), {"dna.gb"});
    }

    // File > Open > RNA reads the file chosen first again as RNA; read as DNA first, its Us were
    // left out with a note.
    void OpenRnaText(const std::string& letters)
    {
        responder.AnswerPrompt("OK");
        OpenDnaText(letters);
        app->DoMenuCommand(kOpenRnaItem);
        WindowProbe::Settle();
    }

    void OpenProteinText(const std::string& letters)
    {
        WriteFile("protein.sp", "ID   TEST_HUMAN   Reviewed;   " + std::to_string(letters.size()) +
                                    " AA.\nSQ   SEQUENCE   " + std::to_string(letters.size()) + " AA;\n     " + letters +
                                    "\n//\n");
        ChooseFiles(Home(), {"protein.sp"});
        app->DoMenuCommand(kOpenProteinItem);
        WindowProbe::Settle();
    }

    PTarvelynWindow& Window() const { return dynamic_cast<PTarvelynWindow&>(*Doc().GetWindow()); }

    // Translate > To Protein or To DNA, the Select Codon Table dialog taken as it opens.
    void Translate(long item)
    {
        responder.DriveModal([](PWR_CWindow& dialog) { WindowProbe::ClickImage(dialog, 900); });
        Window().DoMenuCommand(item);
        WindowProbe::Settle();
    }

    // Translate > Change Parameters with the frame and table chosen.
    void ChangeParameters(int frame, const std::string& table)
    {
        responder.DriveModal([frame, table](PWR_CWindow& dialog) {
            for (PNRadioButton* radio : WindowProbe::FindAll<PNRadioButton>(dialog)) {
                if (radio->GetTitle() == std::to_string(frame))
                    WindowProbe::ClickControl(*radio);
            }
            PWR_NListBox& list = *WindowProbe::FindAll<PWR_NListBox>(dialog).front();
            for (int position = 0; position < list.GetCount(); ++position) {
                if (list.GetItem(position) == table)
                    WindowProbe::ClickItem(list, position);
            }
            WindowProbe::ClickImage(dialog, 900);
        });
        Window().DoMenuCommand(kSelectCodonTableItem);
        WindowProbe::Settle();
    }

    void ChooseView(const std::string& entry)
    {
        PWR_NListBox& list = *Window().GetViewList();
        for (int position = 0; position < list.GetCount(); ++position) {
            if (list.GetItem(position) == entry) {
                WindowProbe::ClickItem(list, position);
                WindowProbe::Settle();
                return;
            }
        }
        ADD_FAILURE() << "no view " << entry;
    }

    std::vector<std::string> ViewEntries() const
    {
        std::vector<std::string> entries;
        for (int position = 0; position < Window().GetViewList()->GetCount(); ++position)
            entries.push_back(Window().GetViewList()->GetItem(position));
        return entries;
    }

    // The menu item and its tool button.
    bool Offered(long item) const
    {
        const bool menu = Window().GetMenuBar()->IsEnabled(item);
        for (PWR_CMenuButton* button : WindowProbe::FindAll<PWR_CMenuButton>(Window())) {
            if (button->GetMenuItem() == item) {
                EXPECT_EQ(button->IsEnabled(), menu) << "button of " << item;
            }
        }
        return menu;
    }

    // The user clicks into the letters and types.
    void TypeAt(std::size_t position, const std::string& keys)
    {
        Window().GetSequenceView()->SetKeyFocus();
        Window().GetSequenceView()->SetCaret(position);
        for (char key : keys)
            WindowProbe::PressKey(Window(), std::string(1, key));
        WindowProbe::Settle();
    }

    std::string DesignTranslationLine(std::size_t length) const
    {
        auto* design = dynamic_cast<PPrimerDesignWindow*>(
            app->GetPrimerDesignDocument()->GetDoc().GetWindow(PPrimerDesignDoc::kDesignWindow));
        EXPECT_NE(design, nullptr);
        return design != nullptr ? design->GetStrip().TranslationLine().substr(0, length) : "";
    }
};

// An RNA read as DNA is its text with T for U; the protein of that DNA is MASIDRSIDACMQ, and
// after codon 11 of the RNA becomes CCU UGC both forms are made again from the edit.
TEST_F(TranslatedViewsTest, TheDnaOfAnRnaIsItsTextWithTForUAndItsProteinThatTextsTranslation)
{
    OpenRnaText(kRna);
    ASSERT_EQ(Doc().GetShownKind(), PSequenceDoc::kRNA);
    ASSERT_EQ(Doc().GetShownText(), kRna);
    Window().DoMenuCommand(kToDnaItem);
    WindowProbe::Settle();
    EXPECT_EQ(Window().GetSelectedViewEntry(), "Translated DNA");
    EXPECT_EQ(Doc().GetShownText(), kDna);
    Translate(kToProteinItem);
    EXPECT_EQ(Doc().GetShownText(), "MASIDRSIDACMQ");

    ChooseView("Original RNA");
    TypeAt(30, "CCU");
    ASSERT_EQ(Doc().GetShownText(), "AUGGCUAGCAUUGACCGUUCGAUCGAUGCUCCUUGCAUGCAG");
    ChooseView("Translated DNA");
    EXPECT_EQ(Doc().GetShownText(), "ATGGCTAGCATTGACCGTTCGATCGATGCTCCTTGCATGCAG");
    ChooseView("Translated Protein");
    EXPECT_EQ(Doc().GetShownText(), "MASIDRSIDAPCMQ");
}

// Whatever strand was shown, a form chosen is read from its sense strand; an RNA has no second
// strand to show.
TEST_F(TranslatedViewsTest, AViewChoiceShowsTheSenseStrandAndAnRnaHasNoSecondStrand)
{
    OpenDnaText(kDna);
    Translate(kToProteinItem);
    ChooseView("Original DNA");
    PWR_CMenuBar& bar = *Window().GetMenuBar();
    Window().DoMenuCommand(kAntisenseItem);
    ASSERT_TRUE(bar.IsChecked(kAntisenseItem));
    ChooseView("Translated RNA");
    ChooseView("Original DNA");
    EXPECT_TRUE(bar.IsChecked(kSenseItem));
    EXPECT_FALSE(bar.IsChecked(kAntisenseItem));
    EXPECT_EQ(Window().GetSequenceView()->GetShownText(), kDna);

    Window().DoMenuCommand(kBothStrandsItem);
    ASSERT_TRUE(Window().ShowsBothStrands());
    ChooseView("Translated RNA");
    EXPECT_FALSE(bar.IsEnabled(kBothStrandsItem));
    EXPECT_FALSE(Window().ShowsBothStrands());
    EXPECT_TRUE(bar.IsChecked(kSenseItem));
    ChooseView("Original DNA");
    EXPECT_TRUE(bar.IsEnabled(kBothStrandsItem));
}

// Codon 11 becomes CCT TGC: the protein chosen after the edit reads the P.
TEST_F(TranslatedViewsTest, TheProteinChosenAfterAnEditOfTheDnaIsTheEditsTranslation)
{
    OpenDnaText(kDna);
    Translate(kToProteinItem);
    ASSERT_EQ(Doc().GetShownText(), "MASIDRSIDACMQ");
    ChooseView("Original DNA");
    TypeAt(30, "CCT");
    ASSERT_EQ(Doc().GetShownText(), "ATGGCTAGCATTGACCGTTCGATCGATGCTCCTTGCATGCAG");
    ChooseView("Translated Protein");
    EXPECT_EQ(Doc().GetShownText(), "MASIDRSIDAPCMQ");
    EXPECT_EQ(Window().GetSequenceView()->GetShownText(), "MASIDRSIDAPCMQ");
}

// The list sends its command for the entry shown too: nothing of the sequence changes, its
// edited protein included, and the list takes choices again.
TEST_F(TranslatedViewsTest, ChoosingTheShownSequenceAgainKeepsItsForms)
{
    OpenDnaText(kDna);
    Translate(kToProteinItem);
    TypeAt(0, "W");
    ASSERT_EQ(Doc().GetShownText(), "WMASIDRSIDACMQ");
    const std::vector<std::string> entries = ViewEntries();
    ChooseSequence(Doc().GetCurrentName());
    EXPECT_TRUE(responder.GetPrompts().empty());
    EXPECT_EQ(Doc().GetShownText(), "WMASIDRSIDACMQ");
    EXPECT_EQ(Doc().GetViewText(0), kDna);
    EXPECT_EQ(ViewEntries(), entries);
    EXPECT_EQ(Window().GetSelectedViewEntry(), "Translated Protein");
    EXPECT_TRUE(Window().GetSequenceList()->IsEnabled());
}

TEST_F(TranslatedViewsTest, TheTranslateItemsOfferOnlyAnotherKindOfText)
{
    OpenDnaText(kDna);
    EXPECT_FALSE(Offered(kToDnaItem)) << "DNA shown";
    EXPECT_TRUE(Offered(kToProteinItem)) << "DNA shown";
    Translate(kToProteinItem);
    EXPECT_TRUE(Offered(kToDnaItem)) << "protein shown";
    EXPECT_FALSE(Offered(kToProteinItem)) << "protein shown";
    ChooseView("Original DNA");
    EXPECT_FALSE(Offered(kToDnaItem)) << "DNA chosen back";
    EXPECT_TRUE(Offered(kToProteinItem)) << "DNA chosen back";

    OpenProteinText(kProtein);
    ASSERT_EQ(Doc().GetShownText(), kProtein);
    EXPECT_TRUE(Offered(kToDnaItem)) << "protein opened";
    EXPECT_FALSE(Offered(kToProteinItem)) << "protein opened";
}

// After To DNA and back to "Original Protein" the protein is a protein again: primer design and
// the enzymes refuse it with their notes, and it has no second strand to show or print.
TEST_F(TranslatedViewsTest, AProteinChosenBackAfterToDnaIsRefusedWhereDnaIsNeeded)
{
    OpenProteinText(kProtein);
    Translate(kToDnaItem);
    ASSERT_EQ(Doc().GetShownKind(), PSequenceDoc::kDNA);
    ASSERT_EQ(Doc().GetShownText().size(), 3 * std::string(kProtein).size());
    ChooseView("Original Protein");
    ASSERT_EQ(Doc().GetShownText(), kProtein);
    EXPECT_EQ(Doc().GetShownKind(), PSequenceDoc::kProtein);

    responder.AnswerPrompt("OK");
    Window().DoMenuCommand(kPrimerDesignItem);
    WindowProbe::Settle();
    EXPECT_EQ(app->GetPrimerDesignDocument(), nullptr);
    responder.AnswerPrompt("OK");
    Window().DoMenuCommand(kRestrictionEnzymesItem);
    WindowProbe::Settle();
    std::vector<std::string> said;
    for (const auto& prompt : responder.GetPrompts())
        said.push_back(prompt.text);
    EXPECT_EQ(said, (std::vector<std::string>{"Selected sequence must be DNA for primer analysis.",
                                              "Selected sequence must be DNA for enzyme analysis."}));

    EXPECT_FALSE(Window().GetMenuBar()->IsEnabled(kBothStrandsItem));
    EXPECT_FALSE(Window().ShowsBothStrands());
    responder.DriveModal([](PWR_CWindow& dialog) {
        for (PNRadioButton* radio : WindowProbe::FindAll<PNRadioButton>(dialog)) {
            if (radio->GetTitle() == "Double stranded") {
                EXPECT_FALSE(radio->IsEnabled());
            }
        }
        WindowProbe::ClickImage(dialog, 901);
    });
    Window().DoMenuCommand(kPrintItem);
    WindowProbe::Settle();
}

// ATG AGA TGA ATA and eight GCT: the standard code reads M R stop I A..., the vertebrate
// mitochondrial code M stop W M A...; from the second letter TGA GAT GAA TAG CTG... reads
// stop D E stop L.... The design window's line follows each confirmation.
TEST_F(TranslatedViewsTest, TheDesignWindowsAminoAcidsFollowTheFrameAndTableConfirmed)
{
    OpenDnaText("ATGAGATGAATAGCTGCTGCTGCTGCTGCTGCTGCT");
    app->DoMenuCommand(kPrimerDesignItem);
    WindowProbe::Settle();
    ASSERT_NE(app->GetPrimerDesignDocument(), nullptr);
    EXPECT_EQ(DesignTranslationLine(12), "M  R  -  I  ");

    ChangeParameters(2, "Standard");
    EXPECT_EQ(DesignTranslationLine(12), " -  D  E  - ");
    ChangeParameters(1, "Standard");
    EXPECT_EQ(DesignTranslationLine(12), "M  R  -  I  ");

    responder.DriveModal([](PWR_CWindow& window) {
        auto& dialog = dynamic_cast<PEditCodonTableDialog&>(window);
        PWR_NListButton& list = *dialog.GetTableList();
        for (int position = 0; position < list.GetCount(); ++position) {
            if (list.GetItem(position) == "Vertebrate Mitochondrial")
                list.Choose(position);
        }
        WindowProbe::Click(*WindowProbe::ButtonWithCommand(dialog, kOkCommand));
    });
    Window().DoMenuCommand(kEditCodonTableItem);
    WindowProbe::Settle();
    EXPECT_EQ(DesignTranslationLine(12), "M  -  W  M  ");
}

} // namespace
