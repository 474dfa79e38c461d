#include "ProgramRun.h"
#include "ShellFixture.h"

#include "store/PSequence.h"
#include "store/PSequenceDoc.h"
#include "common/CommandIds.h"
#include "seqedit_gui/PSequenceTextView.h"
#include "seqedit_gui/PTarvelynWindow.h"
#include "platform/classlib/PWR_NListButton.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

class SaveCommandsTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        StartProgram();
        path = WriteFile("pvtr12.gb", ReadWhole(FixtureFolder() + "/pvtr12.gb"));
    }

    PTarvelynWindow& Window() const { return dynamic_cast<PTarvelynWindow&>(*Doc().GetWindow()); }

    // File > Open > DNA Sequence, the letters typed at the end, then the editor's File > Save.
    void OpenTypeAndSave(const std::string& letters)
    {
        OpenDna(Home(), {"pvtr12.gb"});
        PSequenceTextView& view = *Window().GetSequenceView();
        view.SetCaret(Doc().GetShownText().size());
        for (char letter : letters)
            view.DoKey(PWR_CKey(letter, letter));
        Window().DoMenuCommand(CommandIds::kSaveItem);
    }

    std::string path;
};

TEST_F(SaveCommandsTest, ASecondSaveAfterReloadingWritesTheSameBytes)
{
    OpenTypeAndSave("GGATCC");
    const std::string first = ReadWhole(path);
    OpenTypeAndSave("");
    EXPECT_EQ(ReadWhole(path), first);
    EXPECT_TRUE(responder.GetPrompts().empty());
    EXPECT_NE(first.find("LOCUS       PVTR12                   191 bp    DNA"), std::string::npos) << first;
    EXPECT_EQ(first.find("ORIGIN"), first.rfind("ORIGIN"));
    EXPECT_EQ(first.find(" \n"), std::string::npos);
}

// Letters typed into a GenBank sequence move its features: three before everything (the source
// keeps its own letters), one inside the reverse-strand CDS, which then loses its translation.
TEST_F(SaveCommandsTest, TypedLettersMoveTheFeaturesOfTheSavedFile)
{
    OpenDna(Home(), {"pvtr12.gb"});
    PSequenceTextView& view = *Window().GetSequenceView();
    view.SetCaret(0);
    for (char letter : std::string("GGG"))
        view.DoKey(PWR_CKey(letter, letter));
    view.SetCaret(100);
    view.DoKey(PWR_CKey('A', 'A'));
    Window().DoMenuCommand(CommandIds::kSaveItem);
    EXPECT_TRUE(responder.GetPrompts().empty());
    const std::string saved = ReadWhole(path);
    const std::string features = saved.substr(saved.find("FEATURES"), saved.find("ORIGIN") - saved.find("FEATURES"));
    EXPECT_EQ(features, "FEATURES             Location/Qualifiers\n"
                        "     source          4..189\n"
                        "                     /organism=\"synthetic DNA construct\"\n"
                        "                     /mol_type=\"other DNA\"\n"
                        "     misc_feature    24..80\n"
                        "                     /note=\"multiple cloning site\"\n"
                        "     CDS             complement(93..>189)\n"
                        "                     /codon_start=1\n"
                        "                     /product=\"LacZ-alpha fragment\"\n");
    EXPECT_NE(saved.find("LOCUS       PVTR12                   189 bp    DNA"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\n        1 gggtcgcgcg tttcggtgat"), std::string::npos) << saved;
}

// At an end from outside only the edited record is kept, with the letters typed into it; another
// record of the same name is not taken for the shown one.
TEST_F(SaveCommandsTest, TheRecoveryCopyIsOfTheEditedRecordNotOfOneOfItsName)
{
    OpenDna(Home(), {"pvtr12.gb"});
    const std::string name = Doc().GetCurrentName();
    Doc().GetSequenceList().push_back(std::make_unique<PSequence>(name, "TTTTTTTTTT"));
    PSequenceTextView& view = *Window().GetSequenceView();
    view.SetCaret(0);
    view.DoKey(PWR_CKey('G', 'G'));
    app->WriteRecoveryCopies();
    std::vector<std::string> copies;
    for (const auto& entry : std::filesystem::directory_iterator(Home("data/recovery")))
        if (!entry.path().filename().string().starts_with("."))
            copies.push_back(ReadWhole(entry.path().string()));
    ASSERT_EQ(copies.size(), 1u);
    // Kept as the GenBank file it came from.
    EXPECT_NE(copies[0].find("\n        1 gtcgcgcgtt tcggtgatga"), std::string::npos) << copies[0];
}

TEST_F(SaveCommandsTest, AReadOnlyFileIsRefusedAndKept)
{
    namespace fs = std::filesystem;
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string before = ReadWhole(path);
    responder.AnswerPrompt("OK");
    OpenTypeAndSave("A");
    ASSERT_EQ(responder.GetPrompts().size(), 1u);
    EXPECT_EQ(responder.GetPrompts()[0].text, "Unable to save file pvtr12.gb. The file appears to be read only.");
    EXPECT_EQ(ReadWhole(path), before);
    EXPECT_TRUE(Window().IsTranslatedView());
    fs::permissions(path, fs::perms::owner_all);
}

// Two GenBank files open in one batch; the sequence of the second is chosen in Active
// Sequence, typed into and saved with Ctrl+S, as a user does.
class SavingOneOfTwoFilesTest : public SaveCommandsTest {
protected:
    void SetUp() override
    {
        SaveCommandsTest::SetUp();
        first = WriteFile("a.gb", ReadWhole(FixtureFolder() + "/pvtr12.gb"));
        second = WriteFile("b.gb", ReadWhole(FixtureFolder() + "/genbank.seq"));
        OpenDna(Home(), {"a.gb", "b.gb"});
    }

    void ChooseSequence(const std::string& name)
    {
        PWR_NListButton& list = *Window().GetSequenceList();
        for (int i = 0; i < list.GetCount(); ++i)
            if (list.GetItem(i) == name)
                list.Choose(i);
        ASSERT_EQ(Doc().GetCurrentName(), name);
    }

    void TypeAtTheEnd(const std::string& letters)
    {
        PSequenceTextView& view = *Window().GetSequenceView();
        view.SetCaret(Doc().GetShownText().size());
        for (char letter : letters)
            view.DoKey(PWR_CKey(letter, letter));
    }

    std::string first;
    std::string second;
};

TEST_F(SavingOneOfTwoFilesTest, SaveWritesTheSecondFileAndLeavesTheFirstAsItWas)
{
    const std::string firstBefore = ReadWhole(first);
    ChooseSequence("pTEST1");
    TypeAtTheEnd("GGATCC");
    WindowProbe::PressKey(*Window().GetSequenceView(), "Ctrl+S");
    EXPECT_TRUE(responder.GetPrompts().empty());
    EXPECT_TRUE(responder.GetFileRequests().empty());
    EXPECT_EQ(ReadWhole(first), firstBefore);
    EXPECT_EQ(ReadWhole(second), "LOCUS       pTEST1        70 bp    DNA     circular SYN 01-JAN-2020\n"
                                 "DEFINITION  Small test plasmid fragment.\n"
                                 "FEATURES             Location/Qualifiers\n"
                                 "     misc_feature    1..64\n"
                                 "ORIGIN\n"
                                 "        1 atgaccatga ttacgccaag cttgcatgcc tgcaggtcga ctctagagga tccccgggta\n"
                                 "       61 ccgaggatcc\n"
                                 "//\n");
    EXPECT_FALSE(Window().IsTranslatedView());
    EXPECT_EQ(Window().GetTitle(), "Tarvelyn - pTEST1");
}

TEST_F(SavingOneOfTwoFilesTest, SaveAsProposesTheShownSequencesOwnFile)
{
    ChooseSequence("pTEST1");
    responder.AnswerFile(std::nullopt);
    Window().DoMenuCommand(CommandIds::kSaveAsItem);
    ASSERT_EQ(responder.GetFileRequests().size(), 1u);
    EXPECT_EQ(std::filesystem::path(responder.GetFileRequests()[0].folder).lexically_normal(),
              std::filesystem::path(second).lexically_normal());
    // A GenBank file is offered as GenBank.
    EXPECT_EQ(responder.GetFileRequests()[0].type, "gb");
}

// The box lists the GenBank file's own format first; EMBL is chosen with a bare name and Save
// clicked: the file takes EMBL's suffix and is written as EMBL, the source left as it was.
TEST_F(SaveCommandsTest, SaveAsWritesTheTypeChosenInTheBox)
{
    const std::string source = ReadWhole(path);
    OpenDna(Home(), {"pvtr12.gb"});
    responder.AnswerFileOfType(Home("copy"), "EMBL");
    Window().DoMenuCommand(CommandIds::kSaveAsItem);
    ASSERT_EQ(responder.GetFileRequests().size(), 1u);
    EXPECT_EQ(responder.GetFileRequests()[0].types,
              (std::vector<std::string>{"GenBank (*.gb *.gbk)", "EMBL (*.embl)", "FASTA (*.fasta *.fa)",
                                        "*.seq (*.seq)"}));
    EXPECT_TRUE(responder.GetPrompts().empty());
    const std::string saved = ReadWhole(Home("copy.embl"));
    EXPECT_EQ(saved.substr(0, 5), "ID   ") << saved;
    EXPECT_NE(saved.find("\nSQ   Sequence 185 BP;"), std::string::npos) << saved;
    EXPECT_FALSE(std::filesystem::exists(Home("copy")));
    EXPECT_EQ(ReadWhole(path), source);
}

// An EMBL entry in a file named ".dat" (a name that says no format), saved with Save As onto
// that file in another format: the user is asked before it is replaced. Cancel brings the box
// back and leaves the file; Replace writes the format chosen. Its own format asks nothing.
struct SaveOverCase {
    const char* type;        // the entry chosen in the box's type list
    const char* answer;      // the question's button; none when nothing is asked
    const char* savedStart;  // how the file begins afterwards
};

class SaveAsOverTheSourceTest : public SaveCommandsTest, public testing::WithParamInterface<SaveOverCase> {};

TEST_P(SaveAsOverTheSourceTest, AnotherFormatOverTheFileReadIsAskedFirst)
{
    const SaveOverCase& c = GetParam();
    const std::string entry = ReadWhole(FixtureFile("features.embl"));
    const std::string dat = WriteFile("entry.dat", entry);
    OpenDna(Home(), {"entry.dat"});
    responder.AnswerFileOfType(dat, c.type);
    if (c.answer != nullptr)
        responder.AnswerPrompt(c.answer);
    const bool cancelled = c.answer != nullptr && std::string(c.answer) == "Cancel";
    if (cancelled)
        responder.AnswerFile(std::nullopt);
    Window().DoMenuCommand(CommandIds::kSaveAsItem);
    if (c.answer == nullptr) {
        EXPECT_TRUE(responder.GetPrompts().empty());
    } else {
        ASSERT_EQ(responder.GetPrompts().size(), 1u);
        EXPECT_EQ(responder.GetPrompts()[0].text,
                  "entry.dat was read as EMBL; saving it in " + std::string(c.type) +
                      " would replace it, and what " + c.type + " does not hold would be lost. Replace entry.dat "
                      "all the same?");
        EXPECT_EQ(responder.GetPrompts()[0].buttons, (std::vector<std::string>{"Replace", "Cancel"}));
    }
    EXPECT_EQ(responder.GetFileRequests().size(), cancelled ? 2u : 1u);
    const std::string saved = ReadWhole(dat);
    EXPECT_TRUE(saved.starts_with(c.savedStart)) << saved;
    if (cancelled) {
        EXPECT_EQ(saved, entry);
    }
}

INSTANTIATE_TEST_SUITE_P(EmblDat, SaveAsOverTheSourceTest,
                         testing::Values(SaveOverCase{"FASTA", "Cancel", "ID   TESTFT; SV 1;"},
                                         SaveOverCase{"FASTA", "Replace", ">TESTFT"},
                                         SaveOverCase{"GenBank", "Cancel", "ID   TESTFT; SV 1;"},
                                         SaveOverCase{"GenBank", "Replace", "LOCUS       TESTFT"},
                                         SaveOverCase{"EMBL", nullptr, "ID   TESTFT; SV 1;"}),
                         [](const testing::TestParamInfo<SaveOverCase>& info) {
                             return std::string(info.param.type) + (info.param.answer ? info.param.answer : "NotAsked");
                         });

// What Biopython reads of an entry: its id, the date it last changed and its sequence version.
constexpr const char* kBiopythonFacts = R"(import sys, warnings
warnings.simplefilter("ignore")
from Bio import SeqIO
record = SeqIO.read(sys.argv[1], sys.argv[2])
print(record.id, record.annotations.get("date", "-"), record.annotations.get("sequence_version", "-"))
)";

std::string FirstLineOf(const std::string& text)
{
    return text.substr(0, text.find('\n'));
}

// A GenBank entry saved with Save As as EMBL, then that as GenBank again, keeps the date it
// last changed and its sequence version; Biopython and seqret read them from both files. Where
// they read nothing: this Biopython reads no EMBL date at all, and seqret no GenBank VERSION.
TEST_F(SaveCommandsTest, TheDateAndSequenceVersionSurviveEmblAndBack)
{
    const std::string python = "/usr/bin/python3";
    const std::string seqret = "/usr/bin/seqret";
    if (access(seqret.c_str(), X_OK) != 0 || ProgramRun::Of(python, {"-c", "import Bio"}, {}).status != 0)
        GTEST_SKIP() << "seqret (emboss) or Biopython (python3-biopython) is missing: run scripts/install-deps";
    WriteFile("dated.gb", "LOCUS       X56734        20 bp    DNA     linear   PLN 12-SEP-1993\n"
                          "DEFINITION  A dated entry.\n"
                          "ACCESSION   X56734\n"
                          "VERSION     X56734.3\n"
                          "FEATURES             Location/Qualifiers\n"
                          "     source          1..20\n"
                          "ORIGIN\n        1 acgtacgtac gtacgtacgt\n//\n");
    OpenDna(Home(), {"dated.gb"});
    responder.AnswerFileOfType(Home("dated"), "EMBL");
    Window().DoMenuCommand(CommandIds::kSaveAsItem);
    responder.AnswerFileOfType(Home("again"), "GenBank");
    Window().DoMenuCommand(CommandIds::kSaveAsItem);
    EXPECT_TRUE(responder.GetPrompts().empty());
    const std::string embl = Home("dated.embl");
    const std::string genBank = Home("again.gb");
    const std::string emblText = ReadWhole(embl);
    EXPECT_TRUE(emblText.starts_with("ID   X56734; SV 3; linear; genomic DNA; STD; PLN; 20 BP.\nXX\n"
                                     "AC   X56734;\nXX\n"
                                     "DT   12-SEP-1993 (Rel. ., Created)\n"
                                     "DT   12-SEP-1993 (Rel. ., Last updated, Version 1)\n"))
        << emblText;
    const std::string genBankText = ReadWhole(genBank);
    EXPECT_EQ(FirstLineOf(genBankText), "LOCUS       X56734                    20 bp    DNA     linear   PLN 12-SEP-1993");
    EXPECT_NE(genBankText.find("\nACCESSION   X56734\nVERSION     X56734.3\n"), std::string::npos) << genBankText;

    EXPECT_EQ(ProgramRun::Of(python, {"-c", kBiopythonFacts, embl, "embl"}, {}).out, "X56734.3 - 3\n");
    EXPECT_EQ(ProgramRun::Of(python, {"-c", kBiopythonFacts, genBank, "genbank"}, {}).out,
              "X56734.3 12-SEP-1993 3\n");
    const auto seqretAs = [&seqret](const std::string& usa, const char* format) {
        return ProgramRun::Of(seqret, {"-auto", "-sequence", usa, "-outseq", "stdout", "-osformat2", format}, {}).out;
    };
    // seqret names an entry by its name and sequence version in FASTA, and dates it in GenBank.
    EXPECT_EQ(FirstLineOf(seqretAs("embl::" + embl, "fasta")), ">X56734 X56734.3 A dated entry.");
    for (const std::string& usa : {"embl::" + embl, "genbank::" + genBank})
        EXPECT_EQ(FirstLineOf(seqretAs(usa, "genbank")),
                  "LOCUS       X56734                    20 bp    DNA     linear   PLN 12-SEP-1993")
            << usa;
}

// A translation saved as GenBank is refused with the reason; the box asks again with FASTA
// first under the chosen name, and the protein is written as FASTA.
TEST_F(SaveCommandsTest, ATranslationChosenAsGenBankIsOfferedAsFasta)
{
    OpenDna(Home(), {"pvtr12.gb"});
    // Translate > To Protein, the Select Codon Table dialog taken with OK.
    responder.DriveModal([](PWR_CWindow& dialog) { WindowProbe::ClickImage(dialog, 900); });
    Window().DoMenuCommand(CommandIds::kToProteinItem);
    WindowProbe::Settle();
    ASSERT_EQ(Doc().GetShownKind(), PSequenceDoc::kProtein);
    const std::string protein = Doc().GetShownText();
    responder.AnswerFileOfType(Home("protein"), "GenBank");
    responder.AnswerPrompt("OK");
    responder.AnswerFileOfType(Home("protein.fasta"), "FASTA");
    Window().DoMenuCommand(CommandIds::kSaveAsItem);
    ASSERT_EQ(responder.GetPrompts().size(), 1u);
    EXPECT_EQ(responder.GetPrompts()[0].text,
              "The translated protein was not saved as protein.gb: the GenBank record's header and features describe "
              "the DNA, not the protein. Save it as FASTA or in the program's protein layout (.pro), which keep every "
              "letter.");
    ASSERT_EQ(responder.GetFileRequests().size(), 2u);
    EXPECT_EQ(responder.GetFileRequests()[0].types.front(), "*.pro (*.pro)");
    EXPECT_EQ(responder.GetFileRequests()[1].types.front(), "FASTA (*.fasta *.fa)");
    EXPECT_EQ(std::filesystem::path(responder.GetFileRequests()[1].folder).filename(), "protein.fasta");
    EXPECT_FALSE(std::filesystem::exists(Home("protein.gb")));
    const std::string saved = ReadWhole(Home("protein.fasta"));
    ASSERT_EQ(saved.substr(0, 1), ">") << saved;
    std::string letters;
    for (std::size_t line = saved.find('\n'); line != std::string::npos && line + 1 < saved.size();) {
        const std::size_t end = saved.find('\n', line + 1);
        letters += saved.substr(line + 1, end - line - 1);
        line = end;
    }
    EXPECT_EQ(letters, protein);
}

// A sequence cut at the length limit is not written over its file: the user is told why and
// chooses another, proposed in the file's own format (choosing the file itself asks first).
TEST_F(SaveCommandsTest, ACutSequenceIsNotWrittenOverItsFile)
{
    std::string fasta = ">big a long one\n";
    for (int line = 0; line < 1001; ++line)
        fasta += std::string(50, 'a') + "\n";
    const std::string big = WriteFile("big.fasta", fasta);
    responder.AnswerPrompt("OK");
    OpenDna(Home(), {"big.fasta"});
    ASSERT_EQ(Doc().GetShownText().size(), 50000u);
    responder.AnswerPrompt("OK");
    responder.AnswerFile(std::nullopt);
    WindowProbe::PressKey(*Window().GetSequenceView(), "Ctrl+S");
    ASSERT_EQ(responder.GetPrompts().size(), 2u);
    EXPECT_EQ(responder.GetPrompts()[0].text, "The sequence big is longer than 50000 bases, using first 50000 bases.");
    EXPECT_EQ(responder.GetPrompts()[1].text,
              "Only the first 50000 bases of big.fasta were read; saving over it would cut the file short. Choose a "
              "file to save the sequence in.");
    ASSERT_EQ(responder.GetFileRequests().size(), 1u);
    EXPECT_EQ(std::filesystem::path(responder.GetFileRequests()[0].folder).lexically_normal(),
              std::filesystem::path(Home("big.fasta")).lexically_normal());
    EXPECT_EQ(ReadWhole(big), fasta);
}

} // namespace
