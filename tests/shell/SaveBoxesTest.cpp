// The program's save boxes, walked as a user saves: each starts in the folder of the open
// sequence's file, or the folder last chosen for that type of file, or the user's Documents
// folder; never the program's home folder. Each proposes a name made from the sequence.
#include "ShellFixture.h"

#include "common/CommandIds.h"
#include "platform/classlib/PWR_CMenuBar.h"
#include "platform/classlib/PWR_CWindow.h"
#include "store/PSequenceDoc.h"
#include "store/PSequenceWindow.h"
#include "database_gui/PPrimerDatabaseDocument.h"
#include "database_gui/PPrimerDatabaseWindow.h"
#include "platform/toolkit/xvt_print_printers.h"
#include "print/PWR_CPrintMgr.h"
#include "search/PPrimerDesignDoc.h"
#include "search_gui/PBackgroundDialog.h"
#include "search_gui/PPrimerDesignDocument.h"
#include "support/ButtonImages.h"
#include "search_gui/PSearchResultsWindow.h"
#include "store/PSequence.h"
#include "widgets/PMarkGrid.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

class SaveBoxesTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        for (const char* folder : {"user/Documents", "user/.config", "seqs", "out"})
            fs::create_directories(Home(folder));
        WriteFile("user/.config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n");
        KeepVariable("HOME", Home("user"));
        KeepVariable("XDG_CONFIG_HOME", Home("user/.config"));
        fs::copy_file(FixtureFile("pvtr12.gb"), Home("seqs/pvtr12.gb"));
        StartProgram();
    }
    void TearDown() override
    {
        ShellTest::TearDown();
        for (const auto& [name, value] : kept) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

    void KeepVariable(const std::string& name, const std::string& value)
    {
        const char* old = std::getenv(name.c_str());
        kept.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        setenv(name.c_str(), value.c_str(), 1);
    }

    // The folder and name the last save box offered.
    std::string Offered() const { return responder.GetFileRequests().back().folder; }

    std::vector<std::pair<std::string, std::optional<std::string>>> kept;
};

TEST_F(SaveBoxesTest, ExportsStartBesideTheSequencesFileThenWhereTheUserSavedUnderItsName)
{
    PPrimerDesignDocument* design = OpenDesignOn(Home("seqs"), {"pvtr12.gb"});
    ASSERT_NE(design, nullptr);
    SearchWithTheCriteriaShown(*design);
    auto* results = dynamic_cast<PSearchResultsWindow*>(design->GetDoc().GetWindow(PPrimerDesignDoc::kSearchResultsWindow));
    ASSERT_NE(results, nullptr);
    responder.AnswerFile(Home("out/pairs.tsv"));
    results->DoMenuCommand(CommandIds::kExportResultsTsvItem);
    EXPECT_EQ(Offered(), Home("seqs/PVTR12 primers.tsv"));
    EXPECT_TRUE(fs::exists(Home("out/pairs.tsv")));

    // The starter database is named after the sequence; TSV now starts where it was saved last.
    design->DoMenuCommand(CommandIds::kSaveToDatabaseItem);
    PPrimerDatabaseWindow* database = design->GetPrimerDatabase()->GetWindow();
    ASSERT_NE(database, nullptr);
    responder.AnswerFile(std::nullopt);
    database->DoMenuCommand(CommandIds::kExportDatabaseTsvItem);
    EXPECT_EQ(Offered(), Home("out/PVTR12 primers.tsv"));
    responder.AnswerFile(std::nullopt);
    database->DoMenuCommand(CommandIds::kExportDatabaseCsvItem);
    EXPECT_EQ(Offered(), Home("seqs/PVTR12 primers.csv"));

    if (!xvt_print_has_printer()) {
        // The design's pair goes into the database, which then has primers to print.
        PMarkGrid& pairs = *database->GetPairGrid();
        for (int row : {1, 2}) {
            const PWR_CRect cell = pairs.GetCellGlobalRect(row, 0);
            pairs.MouseDown(PWR_CPoint(cell.left + 3, cell.top + 3), MOUSE_LEFT, false, row == 2);
        }
        database->DoMenuCommand(CommandIds::kExportSelectedItem);
        PWR_CPrintMgr::ConstructPrintMgr()->SetProductName("Vantiro");
        responder.AnswerPrompt("OK");
        responder.AnswerFile(std::nullopt);
        database->DoMenuCommand(CommandIds::kPrintDatabaseCommand);
        EXPECT_EQ(responder.GetFileRequests().back().prompt, "Print to PDF file:");
        EXPECT_EQ(Offered(), Home("seqs/PVTR12 Primer Database.pdf"));
    }
}

// A new sequence has no file: its box starts in the user's Documents folder under its name.
TEST_F(SaveBoxesTest, ANewSequenceIsOfferedTheDocumentsFolder)
{
    const PSequence& record = MakeNewEditedDna();
    responder.AnswerPrompt("Save");
    responder.AnswerFile(std::nullopt);
    EXPECT_FALSE(app->DoClose());
    ASSERT_EQ(responder.GetFileRequests().size(), 1u);
    EXPECT_EQ(Offered(), Home("user/Documents/" + record.GetName() + ".seq"));
}

// File > Save As on a new sequence, as the user reaches it: the box starts in Documents too.
TEST_F(SaveBoxesTest, SaveAsOfANewSequenceStartsInTheDocumentsFolder)
{
    const PSequence& record = MakeNewEditedDna();
    responder.AnswerFile(std::nullopt);
    ASSERT_TRUE(dynamic_cast<PWR_CWindow&>(*Doc().GetWindow()).GetMenuBar()->Choose(CommandIds::kSaveAsItem));
    ASSERT_EQ(responder.GetFileRequests().size(), 1u);
    EXPECT_EQ(Offered(), Home("user/Documents/" + record.GetName() + ".seq"));
}

// With no user-dirs file the home folder's Documents is still where a new sequence's box starts.
TEST_F(SaveBoxesTest, WithoutAUserDirsFileSaveAsStartsInTheHomeFoldersDocuments)
{
    fs::remove(Home("user/.config/user-dirs.dirs"));
    const PSequence& record = MakeNewEditedDna();
    responder.AnswerFile(std::nullopt);
    ASSERT_TRUE(dynamic_cast<PWR_CWindow&>(*Doc().GetWindow()).GetMenuBar()->Choose(CommandIds::kSaveAsItem));
    ASSERT_EQ(responder.GetFileRequests().size(), 1u);
    EXPECT_EQ(Offered(), Home("user/Documents/" + record.GetName() + ".seq"));
}

// The batch search's folder and report boxes and the background's file box start in Documents,
// never in the program's home folder.
TEST_F(SaveBoxesTest, TheBatchAndBackgroundBoxesStartInTheDocumentsFolder)
{
    MakeNewEditedDna();
    app->DoMenuCommand(CommandIds::kPrimerDesignItem);
    PPrimerDesignDocument* design = app->GetPrimerDesignDocument();
    ASSERT_NE(design, nullptr);
    auto* window = dynamic_cast<PWR_CWindow*>(design->GetDoc().GetWindow(PPrimerDesignDoc::kDesignWindow));
    ASSERT_NE(window, nullptr);
    responder.AnswerFile(Home("seqs"));
    responder.AnswerFile(std::nullopt);
    window->DoMenuCommand(CommandIds::kBatchRunCommand);
    ASSERT_EQ(responder.GetFileRequests().size(), 2u);
    EXPECT_EQ(responder.GetFileRequests()[0].prompt, "Directory to load sequences from:");
    EXPECT_EQ(responder.GetFileRequests()[0].folder, Home("user/Documents"));
    EXPECT_EQ(responder.GetFileRequests()[1].prompt, "Enter a file to append text to:");
    EXPECT_EQ(responder.GetFileRequests()[1].folder, Home("user/Documents"));

    responder.DriveModal([](PWR_CWindow& preferences) {
        WindowProbe::Click(*WindowProbe::ButtonWithCommand(preferences, PBackgroundDialog::kOpenCommand));
        WindowProbe::ClickImage(preferences, kCancelImage);
    });
    responder.DriveModal([this](PWR_CWindow& background) {
        responder.AnswerFile(std::nullopt);
        WindowProbe::Click(*WindowProbe::ButtonWithCommand(background, PBackgroundDialog::kAddFilesCommand));
        WindowProbe::ClickImage(background, kCancelImage);
    });
    app->DoMenuCommand(CommandIds::kPreferencesItem);
    ASSERT_EQ(responder.GetFileRequests().size(), 3u);
    EXPECT_EQ(responder.GetFileRequests()[2].prompt, "Add background files");
    EXPECT_EQ(responder.GetFileRequests()[2].folder, Home("user/Documents"));
}

} // namespace
