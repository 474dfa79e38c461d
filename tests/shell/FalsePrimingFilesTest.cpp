/*
 * Follows files chosen for false priming from the dialog into a primer design. The first test runs
 * the dialog alone and checks the list it hands back; the second lets a test host supply the
 * choice and imports the file through the program's own sequence document, whose shown sequence
 * must not change.
 */
#include "ShellFixture.h"

#include "support/PRecordingMessages.h"
#include "PSearchTextsForTest.h"
#include "PTestDesignHost.h"

#include "store/PPreferences.h"
#include "shell/PSelectFilesDialog.h"
#include "store/PSequenceDoc.h"
#include "shell/PSequenceDocument.h"
#include "common/CommandIds.h"
#include "platform/classlib/PWR_NListBox.h"
#include "search/PPrimerDesignDoc.h"

#include <fstream>
#include <optional>

namespace {

class FalsePrimingFilesTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        StartProgram();
    }
};

TEST_F(FalsePrimingFilesTest, TheDialogStartsWithTheDesignsFilesAndHandsOnTheChoiceOrNothing)
{
    const std::vector<std::string> before = {"/data/run/zeta.seq", "/data/run/alpha.seq"};
    std::vector<std::string> shown;
    // The dialog runs inside its constructor, so the handler is set up first, and both results are
    // filled once the constructor returns.
    responder.DriveModal([&shown](PWR_CWindow& window) {
        auto& dialog = dynamic_cast<PSelectFilesDialog&>(window);
        EXPECT_EQ(dialog.GetTitle(), "Select Multiple DNA Files");
        shown = WindowProbe::ItemsOf(*dialog.GetSelectedList());
        dialog.ChangeFolder(FixtureFolder());
        PWR_NListBox& files = *dialog.GetFileList();
        // The file is picked by name because the folder holds other fixtures, such as multi.fasta.
        for (int i = 0; i < files.GetCount(); ++i) {
            if (files.GetItem(i) == "genbank.seq")
                files.SelectItem(i);
        }
        dialog.DoCommand(CommandIds::kAddFilesCommand);
        WindowProbe::ClickImage(dialog, 900);
    });
    std::optional<std::vector<std::string>> choice;
    new PSelectFilesDialog(before, choice);
    // The list shows bare file names, while the choice handed back holds full paths, with the
    // added file last.
    EXPECT_EQ(shown, (std::vector<std::string>{"zeta.seq", "alpha.seq"})) << "in the design's order";
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(*choice, (std::vector<std::string>{"/data/run/zeta.seq", "/data/run/alpha.seq",
                                                 FixtureFolder() + "/genbank.seq"}));

    responder.DriveModal([](PWR_CWindow& window) { WindowProbe::ClickImage(window, 901); });
    // The choice still holds three paths from the first run, so an empty result shows that the
    // dialog cleared it.
    new PSelectFilesDialog(before, choice);
    EXPECT_FALSE(choice.has_value());
}

TEST_F(FalsePrimingFilesTest, SequencesReadForFalsePrimingJoinTheDesignAndTheShownSequenceStays)
{
    OpenDna(FixtureFolder(), {"genbank.seq"});
    const std::string shown = Doc().GetViewText(0);
    // With an empty sequence the prefix check below would only look for "@".
    ASSERT_FALSE(shown.empty());
    PPreferences preferences = PPreferences::MakeDefaults();
    PRecordingMessages messages;
    PTestDesignHost host;
    PDesignSource source;
    source.sequence = shown;
    source.antisense = Doc().GetAntisense();
    PPrimerDesignDoc design(source, preferences, host, messages);
    const std::string path = FixtureFolder() + "/multi.fasta";
    host.chosenFiles = std::vector<std::string>{path};
    host.falsePrimingFiles[path] = path;
    // Importing into the real document is what puts its shown sequence at risk, which the check
    // after the selection relies on.
    host.importer = [this](const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        Doc().ImportFile(in, nullptr);
    };
    design.SelectFalsePrimingFiles();
    // One letter more than the sequence, to take in the "@" that closes it.
    EXPECT_EQ(design.GetFalsePrimingSense().substr(0, shown.size() + 1), shown + "@");
    EXPECT_NE(design.GetFalsePrimingSense().find("ACGTTGCAAC"), std::string::npos);
    // The antisense carries no "@" marks: a sense of "ACGT@GGCC@", 10 long with two marks, would
    // need an antisense of 8.
    EXPECT_EQ(design.GetFalsePrimingAntisense().size(), design.GetFalsePrimingSense().size() -
                                                            std::count(design.GetFalsePrimingSense().begin(),
                                                                       design.GetFalsePrimingSense().end(), '@'));
    EXPECT_FALSE(design.IsAppendMode());
    EXPECT_EQ(Doc().GetViewText(0), shown);

    // Open still replaces the current sequence.
    OpenDna(FixtureFolder(), {"multi.fasta"});
    EXPECT_NE(Doc().GetViewText(0), shown);
}

} // namespace
