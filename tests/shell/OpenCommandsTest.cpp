#include "GenbankRecord.h"
#include "ShellFixture.h"

#include "shell/PDirTreeExpander.h"
#include "shell/PImportSequenceWindow.h"
#include "shell/PMessageBoxes.h"
#include "store/PPreferences.h"
#include "shell/PSelectFilesDialog.h"
#include "store/PSequence.h"
#include "store/PSequenceDoc.h"
#include "shell/PSequenceDocument.h"
#include "common/CommandIds.h"
#include "seqedit_gui/PSequenceTextView.h"
#include "seqedit_gui/PTarvelynWindow.h"
#include "platform/classlib/PWR_CMenuBar.h"
#include "platform/classlib/PWR_CTreeView.h"
#include "platform/classlib/PWR_NListBox.h"
#include "platform/classlib/PWR_NListButton.h"

#include "shell/PLineListView.h"
#include "platform/classlib/PWR_CTaskWindow.h"
#include "platform/classlib/PWR_CStatusBar.h"
#include "widgets/PCGlobalUser.h"

#include <QImage>
#include <QMdiArea>
#include <QTest>
#include <QWidget>

#include <cctype>
#include <filesystem>
#include <sys/stat.h>
#include <string>

namespace {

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
    // The editor's own menu bar lists the recent file and offers primer design on the DNA.
    EXPECT_EQ(window->GetMenuBar()->GetCaption(CommandIds::kRecentFirstItem),
              "1 " + FixtureFolder() + "/genbank.seq");
    EXPECT_TRUE(window->GetMenuBar()->IsEnabled(CommandIds::kPrimerDesignItem));
    EXPECT_TRUE(MenuBar().IsEnabled(CommandIds::kPrimerDesignItem));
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
                      kDegenerateBasesItem, kAboutItem, M_FILE_QUIT, kHelpContentsItem, kHelpSearchItem, kHelpUsingItem,
                      kOpenAlignmentItem})
        EXPECT_TRUE(bar.IsEnabled(item)) << item;
    ASSERT_EQ(app->GetDegenerateBasesWindow(), nullptr);
    window->DoMenuCommand(CommandIds::kDegenerateBasesItem);
    EXPECT_NE(app->GetDegenerateBasesWindow(), nullptr);
}

TEST_F(OpenCommandsTest, AFileOfNoKnownLayoutGoesToTheImportWindow)
{
    WriteFile("first.seq", GenbankRecord("FIRST"));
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

// In a batch, Cancel in one file's Import Sequence window leaves out that file alone: the other
// files open, and a note names each file left out. When no file is left, what was open stays.
TEST_F(OpenCommandsTest, ACancelledImportSkipsItsFileAndTheRestOfTheBatchOpens)
{
    struct Case {
        const char* what;
        std::vector<std::string> chosen;
        std::vector<std::string> names;
    };
    const std::vector<Case> cases{
        {"first", {"a.txt", "b.seq", "n.seq"}, {"B", "N"}},
        {"middle", {"b.seq", "m.txt", "n.seq"}, {"B", "N"}},
        {"last", {"b.seq", "n.seq", "z.txt"}, {"B", "N"}},
        {"first and last", {"a.txt", "b.seq", "z.txt"}, {"B"}},
        {"every file", {"a.txt", "z.txt"}, {"pTEST1"}},
    };
    WriteFile("b.seq", GenbankRecord("B"));
    WriteFile("n.seq", GenbankRecord("N"));
    for (const char* text : {"a.txt", "m.txt", "z.txt"})
        WriteFile(text, "Some notes\nwritten by hand\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenDna(FixtureFolder(), {"genbank.seq"});
        const std::string openBefore = Doc().GetShownText();
        responder.Reset();
        ChooseFiles(Home(), c.chosen);
        std::vector<std::string> expected;
        for (const std::string& name : c.chosen) {
            if (!name.ends_with(".txt"))
                continue;
            responder.DriveModal([](PWR_CWindow& window) {
                ASSERT_NE(dynamic_cast<PImportSequenceWindow*>(&window), nullptr);
                WindowProbe::ClickImage(window, 901);
            });
            responder.AnswerPrompt("OK");
            expected.push_back("Unable to open file " + name + ". Its import was cancelled, so it was skipped.");
        }
        app->DoMenuCommand(CommandIds::kOpenDnaItem);
        WindowProbe::Settle();
        std::vector<std::string> notes;
        for (const auto& prompt : responder.GetPrompts())
            notes.push_back(prompt.text);
        EXPECT_EQ(notes, expected);
        EXPECT_EQ(Names(), c.names);
        EXPECT_EQ(Doc().GetCurrentName(), c.names.front());
        EXPECT_EQ(Doc().GetShownText(), c.names.front() == "pTEST1" ? openBefore : "ACGTACGTACGTACGTACGTACGT");
        auto* editor = dynamic_cast<PTarvelynWindow*>(Doc().GetWindow());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->GetTitle(), "Tarvelyn - " + c.names.front());
    }
}

// Files that vanish after they were chosen cannot be read; an empty file can be read but gives
// no sequence. Neither may leave a blank sequence in the editor or stop the batch from showing.
TEST_F(OpenCommandsTest, FilesThatGiveNoSequenceAreDroppedAndTheRestShow)
{
    struct Case {
        const char* what;
        std::vector<std::string> lost;
        std::vector<std::string> emptied;
        std::vector<std::string> names;
        std::vector<std::string> notes;
    };
    const std::vector<Case> cases{
        {"first unreadable", {"a.seq"}, {}, {"B", "C"}, {"Unable to open file %a.seq. It does not exist."}},
        {"middle unreadable", {"b.seq"}, {}, {"A", "C"}, {"Unable to open file %b.seq. It does not exist."}},
        {"last unreadable", {"c.seq"}, {}, {"A", "B"}, {"Unable to open file %c.seq. It does not exist."}},
        {"last two unreadable", {"b.seq", "c.seq"}, {}, {"A"},
         {"Unable to open file %b.seq. It does not exist.", "Unable to open file %c.seq. It does not exist."}},
        {"first empty", {}, {"a.seq"}, {"B", "C"}, {"Unable to open file a.seq. The file is empty."}},
        {"middle empty", {}, {"b.seq"}, {"A", "C"}, {"Unable to open file b.seq. The file is empty."}},
        {"last empty", {}, {"c.seq"}, {"A", "B"}, {"Unable to open file c.seq. The file is empty."}},
        {"first two empty", {}, {"a.seq", "b.seq"}, {"C"},
         {"Unable to open file a.seq. The file is empty.", "Unable to open file b.seq. The file is empty."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* name : {"a", "b", "c"}) {
            const std::string upper(1, static_cast<char>(std::toupper(name[0])));
            WriteFile(std::string(name) + ".seq", GenbankRecord(upper));
        }
        for (const std::string& name : c.emptied)
            WriteFile(name, "");
        responder.Reset();
        for (std::size_t i = 0; i < c.notes.size(); ++i)
            responder.AnswerPrompt("OK");
        responder.DriveModal([this, lost = c.lost](PWR_CWindow& window) {
            auto& dialog = dynamic_cast<PSelectFilesDialog&>(window);
            dialog.ChangeFolder(Home());
            for (int i = 0; i < dialog.GetFileList()->GetCount(); ++i)
                dialog.GetFileList()->SelectItem(i);
            dialog.DoCommand(CommandIds::kAddFilesCommand);
            for (const std::string& name : lost)
                std::filesystem::remove(Home(name));
            dialog.DoCommand(CommandIds::kOkCommand);
        });
        app->DoMenuCommand(CommandIds::kOpenDnaItem);
        WindowProbe::Settle();
        std::vector<std::string> notes;
        for (const auto& prompt : responder.GetPrompts())
            notes.push_back(prompt.text);
        std::vector<std::string> expected;
        for (std::string note : c.notes) {
            if (const std::size_t at = note.find('%'); at != std::string::npos)
                note.replace(at, 1, Home());
            expected.push_back(note);
        }
        EXPECT_EQ(notes, expected);
        EXPECT_EQ(Names(), c.names);
        EXPECT_EQ(Doc().GetCurrentName(), c.names.front());
        EXPECT_EQ(Doc().GetShownText(), "ACGTACGTACGTACGTACGTACGT");
        auto* editor = dynamic_cast<PTarvelynWindow*>(Doc().GetWindow());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->GetTitle(), "Tarvelyn - " + c.names.front());
        std::vector<std::string> active;
        for (int i = 0; i < editor->GetSequenceList()->GetCount(); ++i)
            active.push_back(editor->GetSequenceList()->GetItem(i));
        EXPECT_EQ(active, c.names);
        EXPECT_EQ(editor->GetSequenceList()->GetSelectedItem(), c.names.front());
    }
}

// One batch of a gzip file, gzip data named .gb, an empty file and a good GenBank file with
// CRLF line ends: each refusal says why, and the good file shows whole under its own name.
TEST_F(OpenCommandsTest, ABatchWithCompressedAndEmptyFilesShowsTheGoodOneWhole)
{
    OpenDna(FixtureFolder(), {"genbank.seq"});
    const std::string gzip("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03\x03\x00\x00\x00\x00\x00\x00\x00\x00\x00", 20);
    WriteFile("a.gz", gzip);
    WriteFile("b.gb", gzip);
    WriteFile("c.gb", "");
    WriteFile("d.gb", ReadWhole(FixtureFolder() + "/crlf.seq"));
    for (int i = 0; i < 3; ++i)
        responder.AnswerPrompt("OK");
    OpenDna(Home(), {"a.gz", "b.gb", "c.gb", "d.gb"});
    const std::string compressed = "The file is compressed; decompress it first, then open the file it holds.";
    std::vector<std::string> notes;
    for (const auto& prompt : responder.GetPrompts())
        notes.push_back(prompt.text);
    EXPECT_EQ(notes, (std::vector<std::string>{"Unable to open file a.gz. " + compressed,
                                               "Unable to open file b.gb. " + compressed,
                                               "Unable to open file c.gb. The file is empty."}));
    EXPECT_EQ(Names(), std::vector<std::string>{"CRLFSEQ"});
    EXPECT_EQ(Doc().GetCurrentName(), "CRLFSEQ");
    EXPECT_EQ(Doc().GetShownText(), "ACGTACGTACGT");
    EXPECT_EQ(Doc().GetHeaderLines(), (std::vector<std::string>{"LOCUS       CRLFSEQ   12 bp", "ORIGIN"}));
    auto* editor = dynamic_cast<PTarvelynWindow*>(Doc().GetWindow());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetTitle(), "Tarvelyn - CRLFSEQ");
    ASSERT_EQ(editor->GetSequenceList()->GetCount(), 1);
    EXPECT_EQ(editor->GetSequenceList()->GetItem(0), "CRLFSEQ");
    EXPECT_EQ(editor->GetSequenceView()->GetShownText(), "ACGTACGTACGT");
}

TEST_F(OpenCommandsTest, WhenNoChosenFileCanBeReadWhatWasOpenStays)
{
    OpenDna(FixtureFolder(), {"genbank.seq"});
    WriteFile("a.seq", GenbankRecord("A"));
    responder.AnswerPrompt("OK");
    responder.DriveModal([this](PWR_CWindow& window) {
        auto& dialog = dynamic_cast<PSelectFilesDialog&>(window);
        dialog.ChangeFolder(Home());
        dialog.GetFileList()->SelectItem(0);
        dialog.DoCommand(CommandIds::kAddFilesCommand);
        std::filesystem::remove(Home("a.seq"));
        dialog.DoCommand(CommandIds::kOkCommand);
    });
    app->DoMenuCommand(CommandIds::kOpenDnaItem);
    ASSERT_EQ(responder.GetPrompts().size(), 1u);
    EXPECT_EQ(responder.GetPrompts()[0].text, "Unable to open file " + Home("a.seq") + ". It does not exist.");
    EXPECT_EQ(Names(), std::vector<std::string>{"pTEST1"});
    EXPECT_EQ(Doc().GetCurrentName(), "pTEST1");
}

TEST_F(OpenCommandsTest, NoMoreThanTwentySequencesOpen)
{
    std::vector<std::string> files;
    for (int i = 0; i < 21; ++i) {
        files.push_back("s" + std::to_string(100 + i) + ".seq");
        WriteFile(files.back(), GenbankRecord("S" + std::to_string(100 + i)));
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
    WriteFile("upper/Seq1.dna", GenbankRecord("A"));
    WriteFile("lower/seq1.dna", GenbankRecord("B"));
    WriteFile("lower/data.dna", GenbankRecord("C"));
    WriteFile("lower/a.dna", GenbankRecord("D"));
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
    WriteFile("plain", GenbankRecord("PLAIN"));
    WriteFile("other.pro", GenbankRecord("OTHER"));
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
    WriteFile("first.seq", GenbankRecord("FIRST"));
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

TEST_F(OpenCommandsTest, TheFileTypeIgnoresCaseAndAFolderThatCannotBeListedIsReported)
{
    WriteFile("GENE.SEQ", GenbankRecord("GENE"));
    WriteFile("notes.txt", "notes");
    std::filesystem::create_directories(Home("gone"));
    for (int i = 0; i < 3; ++i)
        responder.AnswerPrompt("OK");
    responder.DriveModal([this](PWR_CWindow& window) {
        auto& dialog = dynamic_cast<PSelectFilesDialog&>(window);
        dialog.ChangeFolder(Home());
        dialog.GetTypeList()->Choose(4);
        ASSERT_EQ(dialog.GetTypeList()->GetSelectedItem(), "*.seq");
        ASSERT_EQ(dialog.GetFileList()->GetCount(), 1);
        EXPECT_EQ(dialog.GetFileList()->GetItem(0), "GENE.SEQ");
        dialog.ChangeFolder(Home("none"));
        dialog.ChangeFolder(Home("gone"));
        std::filesystem::remove(Home("gone"));
        dialog.GetTypeList()->Choose(0);
        EXPECT_EQ(dialog.GetFileList()->GetCount(), 0);
        dialog.DoCommand(CommandIds::kCancelCommand);
    });
    app->DoMenuCommand(CommandIds::kOpenDnaItem);
    const std::string support = ". Please contact technical support and tell them what you were doing when it happened.";
    ASSERT_EQ(responder.GetPrompts().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(responder.GetPrompts()[i].kind, XvtPromptKind::Error);
        EXPECT_EQ(responder.GetPrompts()[i].text,
                  "A minor program conflict occurred, Error Id #" + std::to_string(i == 0 ? 15 : i) + support);
    }
}

TEST_F(OpenCommandsTest, AReadErrorOfASequenceFileIsAnErrorWithTheOneConflictText)
{
    responder.AnswerPrompt("OK");
    PMessageBoxes().InternalConflict(25);
    ASSERT_EQ(responder.GetPrompts().size(), 1u);
    EXPECT_EQ(responder.GetPrompts()[0].kind, XvtPromptKind::Error);
    EXPECT_EQ(responder.GetPrompts()[0].text, "A minor program conflict occurred, Error Id #25. Please contact technical "
                                              "support and tell them what you were doing when it happened.");
}

TEST_F(OpenCommandsTest, TheSequenceDocumentOpensAFileNamedByCommand316)
{
    const std::string missing = Home("none.seq");
    responder.AnswerPrompt("OK");
    app->GetSequenceDocument()->DoCommand(CommandIds::kOpenByPathCommand, const_cast<std::string*>(&missing));
    ASSERT_EQ(responder.GetPrompts().size(), 1u);
    EXPECT_EQ(responder.GetPrompts()[0].text, "File not found.");
    EXPECT_EQ(Doc().GetFileSpec()->GetPath(), missing);

    const std::string genbank = FixtureFolder() + "/genbank.seq";
    app->GetSequenceDocument()->DoCommand(CommandIds::kOpenByPathCommand, const_cast<std::string*>(&genbank));
    EXPECT_EQ(Doc().GetCurrentName(), genbank);
    EXPECT_EQ(Doc().GetOriginalKind(), PSequenceDoc::kDNA);

    const std::string unknown = FixtureFolder() + "/unknown.txt";
    bool importOpened = false;
    responder.DriveModal([&importOpened](PWR_CWindow& window) {
        importOpened = dynamic_cast<PImportSequenceWindow*>(&window) != nullptr;
        window.DoCommand(CommandIds::kCancelCommand);
    });
    app->GetSequenceDocument()->DoCommand(CommandIds::kOpenByPathCommand, const_cast<std::string*>(&unknown));
    EXPECT_TRUE(importOpened);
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
        WriteFile("r" + std::to_string(i) + ".seq", GenbankRecord("R" + std::to_string(i)));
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

// A Recent Files entry that is no longer a regular file (a pipe, a folder, a missing file) is
// named before anything is asked or closed, and the design on the open sequence stays; a regular
// one opens in its place once the windows are closed.
TEST_F(OpenCommandsTest, ARecentFileThatIsNoRegularFileIsNamedAndClosesNothing)
{
    for (const std::string name : {"pipe", "folder", "gone", "first"}) {
        WriteFile(name + ".seq", GenbankRecord(std::string(1, static_cast<char>(std::toupper(name[0]))) + name.substr(1)));
        if (name != "first")
            OpenDna(Home(), {name + ".seq"});
    }
    PPrimerDesignDocument* design = OpenDesignOn(Home(), {"first.seq"});
    ASSERT_NE(design, nullptr);
    std::filesystem::remove(Home("pipe.seq"));
    ASSERT_EQ(mkfifo(Home("pipe.seq").c_str(), 0600), 0);
    std::filesystem::remove(Home("folder.seq"));
    std::filesystem::create_directory(Home("folder.seq"));
    std::filesystem::remove(Home("gone.seq"));
    struct Case {
        long item;
        std::string note;
    };
    const Case cases[] = {
        {CommandIds::kRecentFirstItem + 3, "Unable to open file " + Home("pipe.seq") + ". It is not a regular file."},
        {CommandIds::kRecentFirstItem + 2, "Unable to open file " + Home("folder.seq") + ". It is a folder."},
        {CommandIds::kRecentFirstItem + 1, "File not found."},
    };
    for (const Case& refused : cases) {
        SCOPED_TRACE(refused.note);
        responder.AnswerPrompt("OK");
        app->DoMenuCommand(refused.item);
        ASSERT_EQ(responder.GetPrompts().size(), 1u);
        EXPECT_EQ(responder.GetPrompts()[0].text, refused.note);
        EXPECT_EQ(app->GetPrimerDesignDocument(), design);
        EXPECT_EQ(Doc().GetCurrentName(), "First");
        responder.Reset();
    }
    WriteFile("gone.seq", GenbankRecord("Gone"));
    responder.AnswerPrompt("Ok");
    app->DoMenuCommand(CommandIds::kRecentFirstItem + 1);
    EXPECT_EQ(Doc().GetCurrentName(), "Gone");
    EXPECT_EQ(app->GetPrimerDesignDocument(), nullptr);
}

// The file an open record holds is only shown: what is on disk now is not read.
TEST_F(OpenCommandsTest, ARecentFileThatIsOpenBecomesCurrentWithoutBeingReadAgain)
{
    WriteFile("r1.seq", GenbankRecord("R1"));
    WriteFile("r2.seq", GenbankRecord("R2"));
    OpenDna(Home(), {"r1.seq", "r2.seq"});
    ASSERT_EQ(Names(), (std::vector<std::string>{"R1", "R2"}));
    auto* window = dynamic_cast<PTarvelynWindow*>(Doc().GetWindow());
    ASSERT_NE(window, nullptr);
    const std::string other = Doc().GetCurrentName() == "R1" ? "R2" : "R1";
    const std::string otherFile = Home(other == "R1" ? "r1.seq" : "r2.seq");
    WriteFile(other == "R1" ? "r1.seq" : "r2.seq",
              "LOCUS       CHANGED        8 bp    DNA\nORIGIN\n        1 gggggggg\n//\n");
    long otherItem = 0;
    for (long item = CommandIds::kRecentFirstItem; item <= CommandIds::kRecentLastItem; ++item) {
        if (window->GetMenuBar()->HasItem(item) && window->GetMenuBar()->GetCaption(item).ends_with(otherFile))
            otherItem = item;
    }
    ASSERT_NE(otherItem, 0);
    ASSERT_TRUE(window->GetMenuBar()->Choose(otherItem));
    WindowProbe::Settle();
    EXPECT_EQ(Doc().GetCurrentName(), other);
    EXPECT_EQ(Doc().GetShownText(), "ACGTACGTACGTACGTACGTACGT");
    EXPECT_EQ(Names(), (std::vector<std::string>{"R1", "R2"}));
    EXPECT_EQ(window->GetSequenceList()->GetSelectedItem(), other);
    EXPECT_EQ(window->GetTitle(), "Tarvelyn - " + other);
    // The entry of the sequence already shown changes nothing.
    ASSERT_TRUE(window->GetMenuBar()->Choose(otherItem));
    WindowProbe::Settle();
    EXPECT_EQ(Doc().GetCurrentName(), other);
    EXPECT_EQ(Names(), (std::vector<std::string>{"R1", "R2"}));
    EXPECT_TRUE(responder.GetPrompts().empty());
}

TEST_F(OpenCommandsTest, TheEditorsRecentFilesMenuIsDisabledWhileEmpty)
{
    app->DoMenuCommand(CommandIds::kNewDnaItem);
    WindowProbe::Settle();
    auto* window = dynamic_cast<PTarvelynWindow*>(Doc().GetWindow());
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->GetMenuBar()->IsEnabled(CommandIds::kRecentFilesMenu));
    OpenDna(FixtureFolder(), {"genbank.seq"});
    window = dynamic_cast<PTarvelynWindow*>(Doc().GetWindow());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->GetMenuBar()->IsEnabled(CommandIds::kRecentFilesMenu));
}

// Letters typed into one open sequence are still there after another one was shown.
TEST_F(OpenCommandsTest, ChoosingAnotherSequenceKeepsTheEditsOfTheOneLeft)
{
    WriteFile("r1.seq", GenbankRecord("R1"));
    WriteFile("r2.seq", GenbankRecord("R2"));
    OpenDna(Home(), {"r1.seq", "r2.seq"});
    auto* window = dynamic_cast<PTarvelynWindow*>(Doc().GetWindow());
    ASSERT_NE(window, nullptr);
    const std::string edited = Doc().GetCurrentName();
    WindowProbe::PressKey(*window->GetSequenceView(), "Insert");
    WindowProbe::PressKey(*window->GetSequenceView(), "G");
    const std::string typed = Doc().GetViewText(0);
    ASSERT_EQ(typed.substr(0, 2), "GC");
    const auto choose = [window](const std::string& name) {
        for (int i = 0; i < window->GetSequenceList()->GetCount(); ++i) {
            if (window->GetSequenceList()->GetItem(i) == name)
                window->GetSequenceList()->SelectItem(i);
        }
        window->DoCommand(CommandIds::kSequenceChoiceCommand);
    };
    choose(edited == "R1" ? "R2" : "R1");
    ASSERT_NE(Doc().GetCurrentName(), edited);
    choose(edited);
    EXPECT_EQ(Doc().GetViewText(0), typed);
}

TEST_F(OpenCommandsTest, TheFileChooserStartsInTheDataFolderThenWhereFilesWereLastChosen)
{
    // The folder the files come from, and the one the folder tree has chosen.
    const auto startingFolder = [this] {
        std::string folder;
        std::string chosenInTree;
        responder.DriveModal([&](PWR_CWindow& window) {
            folder = dynamic_cast<PSelectFilesDialog&>(window).GetCurrentFolder();
            const auto trees = WindowProbe::FindAll<PWR_CTreeView>(window);
            if (trees.size() == 1 && trees.front()->GetFocusItem() != nullptr)
                chosenInTree = PDirTreeExpander::FolderOf(*trees.front()->GetFocusItem());
            WindowProbe::ClickImage(window, 901);
        });
        app->DoMenuCommand(CommandIds::kOpenDnaItem);
        WindowProbe::Settle();
        return std::make_pair(folder, chosenInTree);
    };
    const std::string data = Home("data");
    EXPECT_EQ(startingFolder(), std::make_pair(data, data));
    OpenDna(FixtureFolder(), {"genbank.seq"});
    EXPECT_EQ(startingFolder(), std::make_pair(FixtureFolder(), FixtureFolder()));
}

} // namespace
