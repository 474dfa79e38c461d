#include "ShellFixture.h"

#include "app/PImportSequenceWindow.h"
#include "app/PPreferences.h"
#include "app/PSelectFilesDialog.h"
#include "app/PSequence.h"
#include "app/PSequenceDoc.h"
#include "app/PSequenceDocument.h"
#include "common/CommandIds.h"
#include "seqedit/PTarvelynWindow.h"
#include "platform/classlib/PWR_CMenuBar.h"
#include "platform/classlib/PWR_NListBox.h"
#include "platform/classlib/PWR_NListButton.h"

#include "app/PLineListView.h"
#include "platform/classlib/PWR_CTaskWindow.h"
#include "platform/classlib/PWR_CStatusBar.h"
#include "widgets/PCGlobalUser.h"

#include <QImage>
#include <QMdiArea>
#include <QTest>
#include <QWidget>

#include <filesystem>
#include <string>

namespace {

const std::string kGenbank = "LOCUS       %s        24 bp    DNA\nORIGIN\n        1 acgtacgtac gtacgtacgt acgt\n//\n";

std::string Genbank(const std::string& name)
{
    std::string text = kGenbank;
    return text.replace(text.find("%s"), 2, name);
}

class OpenCommandsTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        StartProgram();
    }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& record : Doc().GetSequenceList())
            names.push_back(record->GetName());
        return names;
    }
};

TEST_F(OpenCommandsTest, OpeningOneFileShowsItAndRecordsItAsRecent)
{
    OpenDna(FixtureFolder(), {"genbank.seq"});
    ASSERT_EQ(Doc().GetSequenceList().size(), 1u);
    EXPECT_EQ(Doc().GetCurrentName(), "pTEST1");
    EXPECT_FALSE(Doc().GetShownText().empty());
    auto* window = dynamic_cast<PTarvelynWindow*>(Doc().GetWindow());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetTitle(), "Tarvelyn - pTEST1");
    EXPECT_TRUE(MenuBar().IsEnabled(CommandIds::kTarvelynItem));
    EXPECT_EQ(MenuBar().GetCaption(CommandIds::kRecentFirstItem), "1 " + FixtureFolder() + "/genbank.seq");
    // The editor's own menu bar lists the recent file and keeps unbuilt functions disabled.
    EXPECT_EQ(window->GetMenuBar()->GetCaption(CommandIds::kRecentFirstItem),
              "1 " + FixtureFolder() + "/genbank.seq");
    EXPECT_FALSE(window->GetMenuBar()->IsEnabled(CommandIds::kPrimerDesignItem));
}

TEST_F(OpenCommandsTest, TheEditorOpensFillingTheWorkspace)
{
    OpenDna(FixtureFolder(), {"genbank.seq"});
    auto* window = dynamic_cast<PTarvelynWindow*>(Doc().GetWindow());
    ASSERT_NE(window, nullptr);
    const QRect workspace = app->GetTaskWindow()->GetMdiArea()->viewport()->rect();
    EXPECT_EQ(window->GetFrameWidget()->geometry(), workspace);
    // The status bar follows the bottom of the larger window.
    EXPECT_EQ(window->GetStatusBar()->GetFrame().bottom, window->GetLocalFrame().bottom);
}

TEST_F(OpenCommandsTest, TheEditorsMenuBarRepeatsTheApplicationsCommandsAndPassesThemOn)
{
    OpenDna(FixtureFolder(), {"genbank.seq"});
    auto* window = dynamic_cast<PTarvelynWindow*>(Doc().GetWindow());
    ASSERT_NE(window, nullptr);
    PWR_CMenuBar& bar = *window->GetMenuBar();
    using namespace CommandIds;
    for (long item : {kNewDnaItem, kNewProteinItem, kOpenDnaItem, kOpenProteinItem, kPreferencesItem,
                      kDegenerateBasesItem, kAboutItem, M_FILE_QUIT, kHelpContentsItem, kHelpSearchItem, kHelpUsingItem})
        EXPECT_TRUE(bar.IsEnabled(item)) << item;
    // The same commands as the main menu bar's, disabled while the program lacks them.
    for (long item : {kOpenAlignmentItem})
        EXPECT_TRUE(bar.HasItem(item) && !bar.IsEnabled(item)) << item;
    ASSERT_EQ(app->GetDegenerateBasesWindow(), nullptr);
    window->DoMenuCommand(CommandIds::kDegenerateBasesItem);
    EXPECT_NE(app->GetDegenerateBasesWindow(), nullptr);
}

TEST_F(OpenCommandsTest, AFileOfNoKnownLayoutGoesToTheImportWindow)
{
    WriteFile("first.seq", Genbank("FIRST"));
    WriteFile("notes.txt", "Some notes\nwritten by hand\nmore words here\nxx acgtacgtacgtacgtacgtaaa\n");
    ChooseFiles(Home(), {"first.seq", "notes.txt"});
    responder.DriveModal([](PWR_CWindow& window) {
        auto& import = dynamic_cast<PImportSequenceWindow&>(window);
        import.LoadFrom(3, 3);
    });
    app->DoMenuCommand(CommandIds::kOpenDnaItem);
    EXPECT_EQ(Names(), (std::vector<std::string>{"FIRST", "notes.txt"}));
    const auto& imported = *Doc().GetSequenceList()[1];
    EXPECT_EQ(imported.GetText(), "ACGTACGTACGTACGTACGTAAA");
    EXPECT_EQ(imported.GetNoteLines().back().rfind("ORIGIN", 0), 0u);
    EXPECT_EQ(Doc().GetCurrentName(), "FIRST");
}

// The ink of the first shown line, between its left and right columns.
std::pair<int, int> InkOfFirstLine(const QImage& image, const PWR_CRect& text, int lineHeight)
{
    int left = -1;
    int right = -1;
    for (int x = static_cast<int>(text.left) + 1; x < static_cast<int>(text.right - PLineListView::kBarWidth); ++x) {
        for (int y = static_cast<int>(text.top) + 1; y < static_cast<int>(text.top) + lineHeight; ++y) {
            if (qGray(image.pixel(x, y)) < 128) {
                left = left < 0 ? x : left;
                right = x;
            }
        }
    }
    return {left, right};
}

TEST_F(OpenCommandsTest, ADoubleClickImportsFromTheLetterDrawnUnderThePointer)
{
    // A mark drawn over letter 40 of the second line, the first C.
    WriteFile("marked.txt", std::string(40, ' ') + "#\n" + std::string(40, 'A') + "CCCCCC\n");
    ChooseFiles(Home(), {"marked.txt"});
    responder.DriveModal([](PWR_CWindow& window) {
        const auto views = WindowProbe::FindAll<PLineListView>(window);
        ASSERT_EQ(views.size(), 1u);
        const PWR_CRect text = views[0]->GetGlobalFrame();
        const int lineHeight = PCGlobalUser::Current().GetLineHeight();
        const auto [left, right] = InkOfFirstLine(window.GetCanvas()->grab().toImage(), text, lineHeight);
        ASSERT_GE(left, 0) << "the mark is not drawn";
        const QPoint underTheMark((left + right) / 2, static_cast<int>(text.top) + lineHeight + lineHeight / 2);
        QTest::mouseDClick(window.GetCanvas(), Qt::LeftButton, Qt::NoModifier, underTheMark);
        EXPECT_TRUE(window.IsClosed());
    });
    app->DoMenuCommand(CommandIds::kOpenDnaItem);
    ASSERT_EQ(Doc().GetSequenceList().size(), 1u);
    EXPECT_EQ(Doc().GetSequenceList()[0]->GetText(), "CCCCCC");
}

TEST_F(OpenCommandsTest, CancellingTheImportBringsBackWhatWasOpen)
{
    OpenDna(FixtureFolder(), {"genbank.seq"});
    ChooseFiles(FixtureFolder(), {"unknown.txt"});
    responder.DriveModal([](PWR_CWindow& window) { WindowProbe::ClickImage(window, 901); });
    app->DoMenuCommand(CommandIds::kOpenDnaItem);
    EXPECT_EQ(Names(), std::vector<std::string>{"pTEST1"});
    EXPECT_EQ(Doc().GetCurrentName(), "pTEST1");
}

TEST_F(OpenCommandsTest, NoMoreThanTwentySequencesOpen)
{
    std::vector<std::string> files;
    for (int i = 0; i < 21; ++i) {
        files.push_back("s" + std::to_string(100 + i) + ".seq");
        WriteFile(files.back(), Genbank("S" + std::to_string(100 + i)));
    }
    responder.AnswerPrompt("OK");
    responder.DriveModal([this, files](PWR_CWindow& window) {
        auto& dialog = dynamic_cast<PSelectFilesDialog&>(window);
        dialog.ChangeFolder(Home());
        for (int i = 0; i < dialog.GetFileList()->GetCount(); ++i)
            dialog.GetFileList()->SelectItem(i);
        dialog.DoCommand(CommandIds::kAddFilesCommand);
        dialog.DoCommand(CommandIds::kOkCommand);
        EXPECT_FALSE(dialog.IsClosed());
        EXPECT_EQ(dialog.GetChosenPaths().size(), 21u);
        dialog.GetSelectedList()->SelectItem(0);
        dialog.DoCommand(CommandIds::kRemoveFilesCommand);
        dialog.DoCommand(CommandIds::kOkCommand);
    });
    app->DoMenuCommand(CommandIds::kOpenDnaItem);
    ASSERT_EQ(responder.GetPrompts().size(), 1u);
    EXPECT_EQ(responder.GetPrompts()[0].text,
              "A maximum of 20 sequences can be opened. Remove some files from selected list.");
    EXPECT_EQ(Doc().GetSequenceList().size(), 20u);
}

TEST_F(OpenCommandsTest, DelRemovesExactlyTheChosenEntry)
{
    std::filesystem::create_directories(Home("upper"));
    std::filesystem::create_directories(Home("lower"));
    WriteFile("upper/Seq1.dna", Genbank("A"));
    WriteFile("lower/seq1.dna", Genbank("B"));
    WriteFile("lower/data.dna", Genbank("C"));
    WriteFile("lower/a.dna", Genbank("D"));
    responder.DriveModal([this](PWR_CWindow& window) {
        auto& dialog = dynamic_cast<PSelectFilesDialog&>(window);
        const auto add = [&dialog](const std::string& folder, const std::string& name) {
            dialog.ChangeFolder(folder);
            for (int i = 0; i < dialog.GetFileList()->GetCount(); ++i)
                dialog.GetFileList()->SelectItem(i, dialog.GetFileList()->GetItem(i) == name);
            dialog.DoCommand(CommandIds::kAddFilesCommand);
        };
        add(Home("upper"), "Seq1.dna");
        add(Home("lower"), "seq1.dna");
        add(Home("lower"), "data.dna");
        add(Home("lower"), "a.dna");
        EXPECT_EQ(dialog.GetSelectedList()->GetCount(), 4);
        for (const std::string removed : {"seq1.dna", "a.dna"}) {
            for (int i = 0; i < dialog.GetSelectedList()->GetCount(); ++i)
                dialog.GetSelectedList()->SelectItem(i, dialog.GetSelectedList()->GetItem(i) == removed);
            dialog.DoCommand(CommandIds::kRemoveFilesCommand);
        }
        EXPECT_EQ(dialog.GetChosenPaths(),
                  (std::vector<std::string>{Home("upper/Seq1.dna"), Home("lower/data.dna")}));
        dialog.DoCommand(CommandIds::kCancelCommand);
    });
    app->DoMenuCommand(CommandIds::kOpenDnaItem);
    EXPECT_TRUE(Doc().GetSequenceList().empty());
}

TEST_F(OpenCommandsTest, TheFileTypesFollowTheKindAndOkWithNothingChosenOpensNothing)
{
    WriteFile("plain", Genbank("PLAIN"));
    WriteFile("other.pro", Genbank("OTHER"));
    responder.DriveModal([this](PWR_CWindow& window) {
        auto& dialog = dynamic_cast<PSelectFilesDialog&>(window);
        std::vector<std::string> types;
        for (int i = 0; i < dialog.GetTypeList()->GetCount(); ++i)
            types.push_back(dialog.GetTypeList()->GetItem(i));
        EXPECT_EQ(types, (std::vector<std::string>{"*.*", "*.pro", "*.txt", "*.htm", "*.seq"}));
        EXPECT_EQ(dialog.GetTypeList()->GetSelectPosition(), 0);
        dialog.ChangeFolder(Home());
        EXPECT_EQ(dialog.GetFileList()->GetCount(), 2);
        dialog.GetTypeList()->Choose(1);
        ASSERT_EQ(dialog.GetFileList()->GetCount(), 1);
        EXPECT_EQ(dialog.GetFileList()->GetItem(0), "other.pro");
        dialog.DoCommand(CommandIds::kOkCommand);
        EXPECT_TRUE(dialog.IsClosed());
    });
    app->DoMenuCommand(CommandIds::kOpenProteinItem);
    EXPECT_TRUE(Doc().GetSequenceList().empty());
}

TEST_F(OpenCommandsTest, TheChoosersOkButtonOpensAndItsCancelButtonDoesNot)
{
    WriteFile("first.seq", Genbank("FIRST"));
    for (const long image : {901L, 900L}) {
        responder.DriveModal([this, image](PWR_CWindow& window) {
            auto& dialog = dynamic_cast<PSelectFilesDialog&>(window);
            dialog.ChangeFolder(Home());
            for (int i = 0; i < dialog.GetFileList()->GetCount(); ++i)
                dialog.GetFileList()->SelectItem(i, dialog.GetFileList()->GetItem(i) == "first.seq");
            dialog.DoCommand(CommandIds::kAddFilesCommand);
            WindowProbe::ClickImage(dialog, image);
            EXPECT_TRUE(dialog.IsClosed());
        });
        app->DoMenuCommand(CommandIds::kOpenDnaItem);
        EXPECT_EQ(Names(), image == 901 ? std::vector<std::string>{} : std::vector<std::string>{"FIRST"});
    }
}

TEST_F(OpenCommandsTest, NewMakesOneEmptySequenceOfTheKind)
{
    app->DoMenuCommand(CommandIds::kNewDnaItem);
    ASSERT_EQ(Doc().GetSequenceList().size(), 1u);
    EXPECT_EQ(Doc().GetCurrentName(), "NewSequence");
    EXPECT_TRUE(Doc().GetSequenceList().front()->IsDNA());
    EXPECT_EQ(Doc().GetOriginalKind(), PSequenceDoc::kDNA);
    EXPECT_TRUE(app->GetSeqFileFlag());
    ASSERT_NE(Doc().GetWindow(), nullptr);
    app->DoMenuCommand(CommandIds::kNewProteinItem);
    ASSERT_EQ(Doc().GetSequenceList().size(), 1u);
    EXPECT_FALSE(Doc().GetSequenceList().front()->IsDNA());
    EXPECT_EQ(Doc().GetShownKind(), PSequenceDoc::kProtein);
}

TEST_F(OpenCommandsTest, RecentFilesListTheFourNewestFirstAndOpenThem)
{
    for (int i = 1; i <= 5; ++i) {
        WriteFile("r" + std::to_string(i) + ".seq", Genbank("R" + std::to_string(i)));
        OpenDna(Home(), {"r" + std::to_string(i) + ".seq"});
    }
    EXPECT_EQ(MenuBar().GetCaption(CommandIds::kRecentFirstItem), "1 " + Home("r5.seq"));
    EXPECT_EQ(MenuBar().GetCaption(CommandIds::kRecentLastItem), "4 " + Home("r2.seq"));
    EXPECT_FALSE(MenuBar().HasItem(CommandIds::kRecentLastItem + 1));
    app->DoMenuCommand(CommandIds::kRecentFirstItem + 2);
    EXPECT_EQ(Doc().GetCurrentName(), "R3");
    EXPECT_EQ(MenuBar().GetCaption(CommandIds::kRecentFirstItem), "1 " + Home("r3.seq"));
    std::filesystem::remove(Home("r4.seq"));
    responder.AnswerPrompt("OK");
    app->DoMenuCommand(CommandIds::kRecentFirstItem + 2);
    ASSERT_FALSE(responder.GetPrompts().empty());
    EXPECT_EQ(responder.GetPrompts().back().text, "File not found.");
    EXPECT_EQ(Doc().GetCurrentName(), "R3");
}

} // namespace
