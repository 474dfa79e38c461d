// Where the save boxes start and what they propose, worked out by hand for each case: the
// Documents folder as xdg-user-dirs writes it, the order of the folders tried, and the names.
#include "support/GuiTest.h"
#include "support/TemporaryFolder.h"

#include "platform/toolkit/XvtSaveBoxStart.h"
#include "platform/toolkit/xvt_dm.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the test's time.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : name(name)
    {
        if (const char* old = std::getenv(name))
            kept = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable()
    {
        if (kept)
            setenv(name, kept->c_str(), 1);
        else
            unsetenv(name);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name;
    std::optional<std::string> kept;
};

class SaveBoxStartTest : public GuiTest {
protected:
    void SetUp() override
    {
        fs::create_directories(home.Folder() / "Documents");
        fs::create_directories(home.Folder() / "Papers");
        fs::create_directories(home.Folder() / "seqs");
        fs::create_directories(home.Folder() / "out");
        fs::create_directories(home.Folder() / ".config");
    }
    void TearDown() override
    {
        XvtSaveBoxStart::SetSubjectSource(nullptr);
        GuiTest::TearDown();
    }

    std::string Home(const std::string& name = "") const { return name.empty() ? home.Folder().string() : home.PathOf(name); }
    std::string UserDirs(const std::string& text) const
    {
        TemporaryFolder::WriteAll(Home(".config/user-dirs.dirs"), text);
        return Home(".config/user-dirs.dirs");
    }

    TemporaryFolder home;
};

TEST_F(SaveBoxStartTest, TheDocumentsFolderIsReadAsXdgUserDirsWritesIt)
{
    const struct {
        std::string lines;
        std::string expected;
    } cases[] = {
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n", Home("Documents")},
        {"# XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n  XDG_DOCUMENTS_DIR=\"$HOME/Papers/\"\n", Home("Papers")},
        {"XDG_DOCUMENTS_DIR=\"" + Home("seqs") + "\"\n", Home("seqs")},
        // The last line of the key counts.
        {"XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\nXDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n", Home("Papers")},
        // Turned off by naming the home folder itself.
        {"XDG_DOCUMENTS_DIR=\"$HOME/\"\n", ""},
        {"XDG_DOCUMENTS_DIR=\"$HOME\"\n", ""},
        {"XDG_DOCUMENTS_DIR=\"$HOME/Missing\"\n", ""},
        {"XDG_DOCUMENTS_DIR=$HOME/Documents\n", ""},
        {"XDG_DOCUMENTS_DIR=\"Documents\"\n", ""},
        {"XDG_DOCUMENTS_DIR=\"$HOMEDocuments\"\n", ""},
        // Named nowhere: the home folder's Documents.
        {"XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n", Home("Documents")},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.lines);
        EXPECT_EQ(XvtSaveBoxStart::DocumentsFolder(Home(), UserDirs(each.lines)), each.expected);
    }
    EXPECT_EQ(XvtSaveBoxStart::DocumentsFolder(Home(), Home("none.dirs")), Home("Documents"));
    fs::remove(Home("Documents"));
    EXPECT_EQ(XvtSaveBoxStart::DocumentsFolder(Home(), Home("none.dirs")), "");
}

TEST_F(SaveBoxStartTest, ABackslashInTheFileEscapesTheNextCharacter)
{
    fs::create_directories(home.Folder() / "My \"Docs\"");
    EXPECT_EQ(XvtSaveBoxStart::DocumentsFolder(Home(), UserDirs("XDG_DOCUMENTS_DIR=\"$HOME/My \\\"Docs\\\"\"\n")),
              Home("My \"Docs\""));
}

// The folder chosen last for the type, else the open document's, else Documents, else home.
TEST_F(SaveBoxStartTest, TheBoxStartsInTheFirstFolderThatIsThere)
{
    const ScopedVariable homeVariable("HOME", Home());
    const ScopedVariable config("XDG_CONFIG_HOME", Home(".config"));
    EXPECT_EQ(XvtSaveBoxStart::FolderFor("tsv"), Home("Documents")) << "no Documents folder named";
    UserDirs("XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
    EXPECT_EQ(XvtSaveBoxStart::FolderFor("tsv"), Home("Papers"));
    UserDirs("XDG_DOCUMENTS_DIR=\"$HOME\"\n");
    EXPECT_EQ(XvtSaveBoxStart::FolderFor("tsv"), Home()) << "turned off";
    UserDirs("XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n");
    EXPECT_EQ(XvtSaveBoxStart::FolderFor("tsv"), Home("Documents"));
    XvtSaveBoxStart::SetSubjectSource([this] { return XvtSaveBoxStart::Subject{Home("seqs"), "pUCA1"}; });
    EXPECT_EQ(XvtSaveBoxStart::FolderFor("tsv"), Home("seqs"));
    XvtSaveBoxStart::Remember("tsv", Home("out"));
    EXPECT_EQ(XvtSaveBoxStart::FolderFor("tsv"), Home("out"));
    EXPECT_EQ(XvtSaveBoxStart::FolderFor("pdf"), Home("seqs")) << "each type keeps its own";
    fs::remove(Home("out"));
    EXPECT_EQ(XvtSaveBoxStart::FolderFor("tsv"), Home("seqs")) << "a folder that went is passed over";
    XvtSaveBoxStart::SetSubjectSource([] { return XvtSaveBoxStart::Subject{"", "NewSequence"}; });
    EXPECT_EQ(XvtSaveBoxStart::FolderFor("tsv"), Home("Documents")) << "a sequence without a file";
}

TEST_F(SaveBoxStartTest, TheNameJoinsTheSubjectAndWhatTheFileHolds)
{
    XvtSaveBoxStart::SetSubjectSource([] { return XvtSaveBoxStart::Subject{"", "pUCA1"}; });
    const struct {
        const char* subject;
        const char* holds;
        const char* type;
        const char* expected;
    } cases[] = {
        {"", "primers", "tsv", "pUCA1 primers.tsv"},
        {"Cloning", "primers", "csv", "Cloning primers.csv"},
        {"", "", "seq", "pUCA1.seq"},
        {"", "Primer Design - pUCA1", "pdf", "Primer Design - pUCA1.pdf"},
        {"gi|12/34", "products", "fasta", "gi|12_34 products.fasta"},
        {".hidden", "", "aln", "hidden.aln"},
        {"seqB.seq", "", "seq", "seqB.seq"},
        {"", "order", "", "pUCA1 order"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.expected);
        EXPECT_EQ(XvtSaveBoxStart::ProposedName(each.subject, each.holds, each.type), each.expected);
    }
    XvtSaveBoxStart::SetSubjectSource(nullptr);
    EXPECT_EQ(XvtSaveBoxStart::ProposedName("", "primers", "tsv"), "primers.tsv");
    EXPECT_EQ(XvtSaveBoxStart::ProposedName("", "", "seq"), "Untitled.seq");
}

// The toolkit's save box: given no folder and no name it starts where the class says, and the
// folder chosen is the next box's start for that type.
TEST_F(SaveBoxStartTest, TheToolkitsSaveBoxStartsThereAndRemembersTheFolderChosen)
{
    XvtSaveBoxStart::SetSubjectSource([this] { return XvtSaveBoxStart::Subject{Home("seqs"), "pUCA1"}; });
    FILE_SPEC spec;
    spec.type = "tsv";
    responder.AnswerFile(Home("out/mine.tsv"));
    ASSERT_EQ(xvt_dm_post_file_save(&spec, "Save as:"), FL_OK);
    FILE_SPEC next;
    next.type = "tsv";
    responder.AnswerFile(std::nullopt);
    EXPECT_EQ(xvt_dm_post_file_save(&next, "Save as:"), FL_CANCEL);
    ASSERT_EQ(responder.GetFileRequests().size(), 2u);
    EXPECT_EQ(responder.GetFileRequests()[0].folder, Home("seqs/pUCA1.tsv"));
    EXPECT_EQ(responder.GetFileRequests()[1].folder, Home("out/pUCA1.tsv"));
}

} // namespace
