#include "TarvelynFixture.h"

#include "seqedit_gui/PCodonGrid.h"
#include "seqedit/PCodonTableList.h"
#include "seqedit_gui/PEditCodonTableDialog.h"
#include "seqedit_gui/PSelectCodonTableDialog.h"

#include "InjectedWriteFailure.h"
#include "TemporaryFolder.h"
#include "support/DefaultTables.h"
#include "common/CommandIds.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CMenuBar.h"
#include "platform/classlib/PWR_NLineText.h"
#include "platform/classlib/PWR_NListBox.h"
#include "platform/classlib/PWR_NListButton.h"
#include "platform/toolkit/XvtHelpFile.h"
#include "platform/toolkit/xvt_help.h"
#include "seqedit/POrganism.h"
#include "widgets/PCGlobalUser.h"
#include "widgets/PNRadioButton.h"

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kStandard = "Standard";
constexpr const char* kMitochondrial = "Vertebrate Mitochondrial";

// The program's own tables in a home folder of the test's.
class CodonDialogsTest : public TarvelynFixture {
protected:
    void SetUp() override
    {
        TarvelynFixture::SetUp();
        fs::create_directories(home.Folder() / "data");
        for (const char* table : {"PREF.TBL", "CODON.TBL"})
            DefaultTables::CopyTo(table, home.Folder() / "data");
        ASSERT_TRUE(doc->RestoreTables(home.Folder().string() + "/"));
        host.home = home.Folder().string() + "/";
    }

    std::string CodonTablePath() const { return home.PathOf("data/CODON.TBL"); }

    PCodonTableList StoredTables() const
    {
        PCodonTableList tables;
        std::string error;
        EXPECT_EQ(tables.Read(CodonTablePath(), error), PCodonTableStore::Status::Read) << error;
        return tables;
    }

    static PWR_CButton& Button(PWR_CWindow& dialog, long command)
    {
        return *WindowProbe::ButtonWithCommand(dialog, command);
    }

    // Picks the frame and the table in the Select Codon Table dialog and presses the button.
    static void Choose(PWR_CWindow& dialog, int frame, const std::string& table, long button)
    {
        for (PNRadioButton* radio : WindowProbe::FindAll<PNRadioButton>(dialog)) {
            if (radio->GetTitle() == std::to_string(frame))
                WindowProbe::ClickControl(*radio);
        }
        PWR_NListBox& list = *WindowProbe::FindAll<PWR_NListBox>(dialog).front();
        for (int position = 0; position < list.GetCount(); ++position) {
            if (list.GetItem(position) == table)
                WindowProbe::ClickItem(list, position);
        }
        WindowProbe::Click(Button(dialog, button));
    }

    void Translate(long command, int frame, const std::string& table)
    {
        responder.DriveModal([frame, table](PWR_CWindow& dialog) {
            EXPECT_EQ(dialog.GetTitle(), "Select Codon Table");
            Choose(dialog, frame, table, CommandIds::kOkCommand);
            EXPECT_TRUE(dialog.IsClosed());
        });
        window->DoMenuCommand(command);
    }

    // Drags the codon cell onto another cell of the grid, as the mouse would.
    static void Drag(PCodonGrid& grid, int fromRow, int fromColumn, int toRow, int toColumn)
    {
        const PWR_CRect from = grid.GetCellGlobalRect(fromRow, fromColumn);
        const PWR_CRect to = grid.GetCellGlobalRect(toRow, toColumn);
        grid.MouseDown(PWR_CPoint((from.left + from.right) / 2, (from.top + from.bottom) / 2), 0, false, false);
        grid.MouseUp(PWR_CPoint((to.left + to.right) / 2, (to.top + to.bottom) / 2), 0, false, false);
    }

    static PEditCodonTableDialog& AsEditDialog(PWR_CWindow& dialog)
    {
        return dynamic_cast<PEditCodonTableDialog&>(dialog);
    }

    TemporaryFolder home;
};

// Codon rows of the grid and slots of a table.
constexpr int kAla = 0;
constexpr int kGly = 5;

struct TranslationCase {
    const char* table;
    int frame;
    const char* protein;
};

// ATG AGA TGA ATA C: in the standard code AGA is Arg, TGA a stop and ATA Ile; in the vertebrate
// mitochondrial code AGA is a stop, TGA Trp and ATA Met.
constexpr const char* kDna = "ATGAGATGAATAC";
constexpr TranslationCase kTranslations[] = {
    {kStandard, 1, "MR-I"},
    {kStandard, 2, "-DEY"},
    {kStandard, 3, "EMN"},
    {kMitochondrial, 1, "M-WM"},
    {kMitochondrial, 2, "WDEY"},
    {kMitochondrial, 3, "EMN"},
};

TEST_F(CodonDialogsTest, ToProteinTranslatesTheShownDnaInTheChosenFrameWithTheChosenCode)
{
    for (const TranslationCase& entry : kTranslations) {
        SCOPED_TRACE(std::string(entry.table) + " frame " + std::to_string(entry.frame));
        Open(kDna);
        Translate(CommandIds::kToProteinItem, entry.frame, entry.table);
        EXPECT_EQ(doc->GetViewText(PSequenceDoc::kProtein), entry.protein);
        EXPECT_EQ(doc->GetViewText(PSequenceDoc::kRNA), "AUGAGAUGAAUAC");
        EXPECT_EQ(doc->GetShownKind(), PSequenceDoc::kProtein);
        EXPECT_EQ(window->GetSelectedViewEntry(), "Translated Protein");
        EXPECT_EQ(doc->GetReadingFrame(), entry.frame);
        ASSERT_NE(doc->GetCodonTable(), nullptr);
        EXPECT_EQ(doc->GetCodonTable()->GetName().str(), entry.table);
        window->Close();
        WindowProbe::Settle();
        doc->GetSequenceList().clear();
        window = nullptr;
    }
}

TEST_F(CodonDialogsTest, ToProteinReadsTheUOfAnRnaAsT)
{
    Open("AUGAGAUGAAUAC", PSequenceDoc::kRNA);
    Translate(CommandIds::kToProteinItem, 1, kStandard);
    EXPECT_EQ(doc->GetViewText(PSequenceDoc::kProtein), "MR-I");
    EXPECT_EQ(doc->GetShownKind(), PSequenceDoc::kProtein);
}

TEST_F(CodonDialogsTest, ToDnaShowsAnRnaAsDnaWithoutATable)
{
    Open("ACGU", PSequenceDoc::kRNA);
    window->DoMenuCommand(CommandIds::kToDnaItem);
    EXPECT_EQ(doc->GetViewText(PSequenceDoc::kDNA), "ACGT");
    EXPECT_EQ(doc->GetShownKind(), PSequenceDoc::kDNA);
    EXPECT_EQ(window->GetSelectedViewEntry(), "Translated DNA");
    EXPECT_FALSE(window->GetMenuBar()->IsEnabled(CommandIds::kPrimerDesignItem));
}

TEST_F(CodonDialogsTest, ToDnaWritesEachAminoAcidAsTheDegenerateCodonOfItsTable)
{
    // Met is ATG alone, Trp TGG alone, Ala GCT GCC GCA GCG, that is GCN.
    Open("MWA", PSequenceDoc::kProtein);
    Translate(CommandIds::kToDnaItem, 1, kStandard);
    EXPECT_EQ(doc->GetViewText(PSequenceDoc::kDNA), "ATGTGGGCN");
    EXPECT_EQ(doc->GetShownKind(), PSequenceDoc::kDNA);
}

TEST_F(CodonDialogsTest, ToProteinDoesNothingWhileBothStrandsAreShown)
{
    Open(kDna);
    window->DoMenuCommand(CommandIds::kBothStrandsItem);
    window->DoMenuCommand(CommandIds::kToProteinItem);
    EXPECT_TRUE(doc->GetViewText(PSequenceDoc::kProtein).empty());
    EXPECT_EQ(doc->GetShownKind(), PSequenceDoc::kDNA);
}

TEST_F(CodonDialogsTest, CancelLeavesTheTextTheFrameAndTheTable)
{
    Open(kDna);
    responder.DriveModal([](PWR_CWindow& dialog) { Choose(dialog, 2, kMitochondrial, CommandIds::kCancelCommand); });
    window->DoMenuCommand(CommandIds::kToProteinItem);
    EXPECT_TRUE(doc->GetViewText(PSequenceDoc::kProtein).empty());
    EXPECT_EQ(doc->GetReadingFrame(), 1);
    EXPECT_EQ(doc->GetCodonTable()->GetName().str(), kStandard);
}

TEST_F(CodonDialogsTest, ChangeParametersSetsOnlyTheFrameAndTheTable)
{
    Open(kDna);
    responder.DriveModal([](PWR_CWindow& dialog) { Choose(dialog, 3, kMitochondrial, CommandIds::kOkCommand); });
    new PSelectCodonTableDialog(*doc, PSelectCodonTableDialog::kSettingsOnly);
    EXPECT_EQ(doc->GetReadingFrame(), 3);
    EXPECT_EQ(doc->GetCodonTable()->GetName().str(), kMitochondrial);
    EXPECT_TRUE(doc->GetViewText(PSequenceDoc::kProtein).empty());
    EXPECT_EQ(doc->GetShownKind(), PSequenceDoc::kDNA);
}

TEST_F(CodonDialogsTest, TheSelectDialogOpensOnTheTableInUse)
{
    Open(kDna);
    responder.DriveModal([](PWR_CWindow& dialog) {
        PWR_NListBox& list = *WindowProbe::FindAll<PWR_NListBox>(dialog).front();
        EXPECT_EQ(list.GetFirstSelectedItem(), kStandard);
        WindowProbe::Click(Button(dialog, CommandIds::kCancelCommand));
    });
    window->DoMenuCommand(CommandIds::kToProteinItem);
}

TEST_F(CodonDialogsTest, EditedTablesAreWrittenToTheFileAndTheSelectedOneIsUsed)
{
    Open(kDna);
    responder.DriveModal([](PWR_CWindow& window) {
        PEditCodonTableDialog& dialog = AsEditDialog(window);
        WindowProbe::Click(Button(dialog, CommandIds::kNewCodonTableCommand));
        EXPECT_EQ(dialog.GetTableList()->GetSelectedItem(), "<New Organism:1>");
        WindowProbe::ClearField(*dialog.GetNameField());
        WindowProbe::Type(*dialog.GetNameField(), "Yeast");
        // GCA leaves Ala for a free cell of the Gly row.
        PCodonGrid& grid = *dialog.GetGrid();
        ASSERT_EQ(grid.GetCellText(kAla, 5), "GCA");
        Drag(grid, kAla, 5, kGly, 7);
        EXPECT_EQ(grid.GetCellText(kAla, PCodonGrid::kDegenerateColumn), "GCB");
        EXPECT_EQ(grid.GetCellText(kGly, PCodonGrid::kDegenerateColumn), "GSN");
        WindowProbe::Click(Button(dialog, CommandIds::kOkCommand));
        EXPECT_TRUE(dialog.IsClosed());
    });
    new PEditCodonTableDialog(*doc);
    const PCodonTableList stored = StoredTables();
    const int yeast = stored.Find("Yeast");
    ASSERT_GE(yeast, 0);
    const POrganism& table = stored.At(static_cast<std::size_t>(yeast));
    EXPECT_EQ(table.GetDegenerateCodon(kAla).str(), "GCB");
    EXPECT_EQ(table.GetDegenerateCodon(kGly).str(), "GSN");
    const std::vector<std::string> ala{"GCT", "GCC", "GCG", "   "};
    const std::vector<std::string> gly{"GGT", "GGC", "GGA", "GGG", "GCA", "   "};
    for (std::size_t i = 0; i < ala.size(); ++i)
        EXPECT_EQ(table.GetCodon(kAla, i).str(), ala[i]) << i;
    for (std::size_t i = 0; i < gly.size(); ++i)
        EXPECT_EQ(table.GetCodon(kGly, i).str(), gly[i]) << i;
    EXPECT_GE(stored.Find(kStandard), 0);
    EXPECT_EQ(stored.At(static_cast<std::size_t>(stored.Find(kStandard))).GetDegenerateCodon(kAla).str(), "GCN");
    EXPECT_EQ(doc->GetCodonTable()->GetName().str(), "Yeast");
}

TEST_F(CodonDialogsTest, AFailedWriteKeepsTheDialogOpenWithItsEdits)
{
    Open(kDna);
    const std::string before = TemporaryFolder::ReadAll(CodonTablePath());
    responder.DriveModal([this](PWR_CWindow& window) {
        PEditCodonTableDialog& dialog = AsEditDialog(window);
        WindowProbe::Click(Button(dialog, CommandIds::kNewCodonTableCommand));
        {
            InjectedWriteFailure full(ENOSPC);
            responder.AnswerPrompt("OK");
            WindowProbe::Click(Button(dialog, CommandIds::kOkCommand));
        }
        EXPECT_FALSE(dialog.IsClosed());
        ASSERT_EQ(responder.GetPrompts().size(), 1u);
        EXPECT_EQ(responder.GetPrompts()[0].text.rfind("Unable to save file " + CodonTablePath() + ".", 0), 0u)
            << responder.GetPrompts()[0].text;
        EXPECT_EQ(dialog.GetTableList()->GetSelectedItem(), "<New Organism:1>");
        WindowProbe::Click(Button(dialog, CommandIds::kOkCommand));
        EXPECT_TRUE(dialog.IsClosed());
    });
    new PEditCodonTableDialog(*doc);
    EXPECT_NE(TemporaryFolder::ReadAll(CodonTablePath()), before);
    EXPECT_GE(StoredTables().Find("<New Organism:1>"), 0);
}

TEST_F(CodonDialogsTest, TheStandardTableCannotBeEditedRenamedOrDeleted)
{
    Open(kDna);
    const std::string before = TemporaryFolder::ReadAll(CodonTablePath());
    responder.DriveModal([this](PWR_CWindow& window) {
        PEditCodonTableDialog& dialog = AsEditDialog(window);
        ASSERT_EQ(dialog.GetTableList()->GetSelectedItem(), kStandard);
        EXPECT_FALSE(dialog.GetNameField()->IsEnabled());
        Drag(*dialog.GetGrid(), kAla, 5, kGly, 7);
        EXPECT_EQ(dialog.GetGrid()->GetCellText(kAla, 5), "GCA");
        EXPECT_EQ(dialog.GetGrid()->GetCellText(kGly, 7), "");
        responder.AnswerPrompt("OK");
        WindowProbe::Click(Button(dialog, CommandIds::kDeleteCodonTableCommand));
        ASSERT_EQ(responder.GetPrompts().size(), 1u);
        EXPECT_EQ(responder.GetPrompts()[0].text, "The standard codon table should not be deleted.");
        WindowProbe::Click(Button(dialog, CommandIds::kCancelCommand));
        EXPECT_TRUE(dialog.IsClosed());
    });
    new PEditCodonTableDialog(*doc);
    EXPECT_EQ(TemporaryFolder::ReadAll(CodonTablePath()), before);
}

TEST_F(CodonDialogsTest, ARenameToANameTakenInOtherLettersIsRefused)
{
    Open(kDna);
    responder.DriveModal([this](PWR_CWindow& window) {
        PEditCodonTableDialog& dialog = AsEditDialog(window);
        WindowProbe::Click(Button(dialog, CommandIds::kNewCodonTableCommand));
        WindowProbe::ClearField(*dialog.GetNameField());
        WindowProbe::Type(*dialog.GetNameField(), "STANDARD");
        responder.AnswerPrompt("OK");
        WindowProbe::Click(Button(dialog, CommandIds::kOkCommand));
        EXPECT_FALSE(dialog.IsClosed());
        ASSERT_EQ(responder.GetPrompts().size(), 1u);
        EXPECT_EQ(responder.GetPrompts()[0].text, "Codon table STANDARD already exists.");
        WindowProbe::Click(Button(dialog, CommandIds::kCancelCommand));
    });
    new PEditCodonTableDialog(*doc);
    EXPECT_LT(StoredTables().Find("STANDARD"), 0);
}

TEST_F(CodonDialogsTest, DeletingTheLastTableSelectsTheOneBeforeIt)
{
    Open(kDna);
    responder.DriveModal([this](PWR_CWindow& window) {
        PEditCodonTableDialog& dialog = AsEditDialog(window);
        PWR_NListButton& list = *dialog.GetTableList();
        const int last = list.GetCount() - 1;
        const std::string before = list.GetItem(last - 1);
        list.Choose(last);
        responder.AnswerPrompt("Delete");
        WindowProbe::Click(Button(dialog, CommandIds::kDeleteCodonTableCommand));
        EXPECT_EQ(list.GetCount(), last);
        EXPECT_EQ(list.GetSelectedItem(), before);
        EXPECT_EQ(dialog.GetNameField()->GetText(), before);
        WindowProbe::Click(Button(dialog, CommandIds::kCancelCommand));
    });
    new PEditCodonTableDialog(*doc);
}

TEST_F(CodonDialogsTest, TheSelectDialogsEditHandsTheEditedTablesBack)
{
    Open(kDna);
    responder.DriveModal([](PWR_CWindow& dialog) {
        WindowProbe::Click(Button(dialog, CommandIds::kEditCodonTablesCommand));
        PWR_NListBox& list = *WindowProbe::FindAll<PWR_NListBox>(dialog).front();
        EXPECT_EQ(list.GetFirstSelectedItem(), "<New Organism:1>");
        WindowProbe::Click(Button(dialog, CommandIds::kOkCommand));
    });
    responder.DriveModal([](PWR_CWindow& window) {
        PEditCodonTableDialog& dialog = AsEditDialog(window);
        WindowProbe::Click(Button(dialog, CommandIds::kNewCodonTableCommand));
        WindowProbe::Click(Button(dialog, CommandIds::kOkCommand));
    });
    window->DoMenuCommand(CommandIds::kToProteinItem);
    EXPECT_EQ(doc->GetCodonTable()->GetName().str(), "<New Organism:1>");
    // A copy of the standard table translates as the standard code.
    EXPECT_EQ(doc->GetViewText(PSequenceDoc::kProtein), "MR-I");
}

TEST_F(CodonDialogsTest, HelpShowsTheEditCodonTablePage)
{
    FILE_SPEC spec;
    spec.dir.path = std::string(VANTIRO_SOURCE_DIR) + "/res";
    spec.name = "VANTIRO5.HLP";
    XVT_HELP_INFO help = xvt_help_open_helpfile(&spec);
    PCGlobalUser::Current().SetHelpFile(help);
    Open(kDna);
    responder.DriveModal([](PWR_CWindow& dialog) {
        WindowProbe::Click(Button(dialog, CommandIds::kHelpCommand));
        WindowProbe::Click(Button(dialog, CommandIds::kCancelCommand));
    });
    new PEditCodonTableDialog(*doc);
    PCGlobalUser::Current().SetHelpFile(nullptr);
    const std::string shown = help->GetShownText();
    xvt_help_close_helpfile(help);
    EXPECT_EQ(shown.rfind("Edit Codon Table", 0), 0u) << shown;
    EXPECT_NE(shown.find("data/CODON.TBL"), std::string::npos);
}

} // namespace
