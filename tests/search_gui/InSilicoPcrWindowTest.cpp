// The In-silico PCR window opened through the design menu's Function > In-silico PCR, run on
// small FASTA backgrounds with products planted by hand, its exports read back by Biopython and
// Python's csv module, its printout read back from PDF.
#include "PDesignDocumentFixture.h"
#include "TemporaryFolder.h"
#include "support/CsvRows.h"
#include "support/PdfText.h"
#include "support/ProgramRun.h"

#include "common/CommandIds.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "platform/classlib/PWR_CDesktop.h"
#include "platform/classlib/PWR_CMenuBar.h"
#include "platform/classlib/PWR_CTable.h"
#include "platform/classlib/PWR_NLineText.h"
#include "platform/classlib/PWR_NListBox.h"
#include "platform/toolkit/xvt_print_printers.h"
#include "primer/PCPrimer.h"
#include "primer/PPair.h"
#include "print/PWR_CPrintMgr.h"
#include "search_gui/PEditPrimerLine.h"
#include "search_gui/PEditPrimerWindow.h"
#include "search_gui/PInSilicoPcrWindow.h"
#include "search_gui/PPrimerDesignWindow.h"
#include "search/PSearchCriteriaFile.h"
#include "store/PPreferences.h"
#include "widgets/PCGlobalUser.h"
#include "widgets/PProgressWindow.h"

#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace CommandIds;

constexpr const char* kPython = "/usr/bin/python3";
const std::string kForward = "GATCCTAGGCTTACGAGTCC";
const std::string kReverse = "TGCAAGTCGGATCCATGACG";

std::string ReverseComplement(const std::string& bases)
{
    std::string reversed(bases.rbegin(), bases.rend());
    for (char& base : reversed)
        base = base == 'A' ? 'T' : base == 'C' ? 'G' : base == 'G' ? 'C' : 'A';
    return reversed;
}

std::string As(std::size_t count)
{
    return std::string(count, 'A');
}

// The forward primer with a mismatch six bases from its 5' end.
std::string ForwardWithOneMismatch()
{
    std::string primer = kForward;
    primer[5] = 'G';
    return primer;
}

// Three products planted in runs of A, which none of the primers matches:
//   chrA 101-200 + (forward at 101, reverse on the minus strand ending at 200), 100 bases, 0/0
//   chrB  51-120 - (reverse at 51 on the plus strand, forward on the minus strand), 70 bases, 0/0
//   chrC  41-90  + with one mismatch in the forward primer, 50 bases, 1/0
const std::string kChrA = As(100) + kForward + As(60) + ReverseComplement(kReverse) + As(100);
const std::string kChrB = As(50) + kReverse + As(30) + ReverseComplement(kForward) + As(80);
const std::string kChrC = As(40) + ForwardWithOneMismatch() + As(10) + ReverseComplement(kReverse) + As(40);

using Row = std::vector<std::string>;
const std::vector<Row> kPlantedRows = {
    {"chrA", "101", "200", "+", "100", "0", "0"},
    {"chrB", "51", "120", "-", "70", "0", "0"},
    {"chrC", "41", "90", "+", "50", "1", "0"},
};

// What is clipped of the off-target count's texts.
std::vector<std::string> OffTargetClipped(PWR_CWindow& window)
{
    std::vector<std::string> clipped;
    for (const std::string& text : WindowProbe::ClippedTexts(window))
        if (text.find("Off-target") != std::string::npos || text.find("(pair.fa)") != std::string::npos)
            clipped.push_back(text);
    return clipped;
}

class InSilicoPcrWindowTest : public DesignDocumentTest {
protected:
    std::string WriteBackground(const std::string& name, const std::string& text) const
    {
        const std::string path = folder.PathOf(name);
        TemporaryFolder::WriteAll(path, text);
        return path;
    }

    std::string PlantedBackground() const
    {
        return WriteBackground("planted.fa", ">chrA first\n" + kChrA + "\n>chrB\n" + kChrB + "\n>chrC\n" + kChrC + "\n");
    }

    PInSilicoPcrWindow& Open()
    {
        document->DoMenuCommand(kInSilicoPcrItem);
        auto* window =
            dynamic_cast<PInSilicoPcrWindow*>(document->GetDoc().GetWindow(PPrimerDesignDoc::kInSilicoPcrWindow));
        EXPECT_NE(window, nullptr);
        return *window;
    }

    // Add... as the user chooses the file in the file box.
    void Add(PInSilicoPcrWindow& window, const std::string& path)
    {
        responder.AnswerFile(path);
        WindowProbe::Click(*WindowProbe::ButtonWithCommand(window, kAddFilesCommand));
    }

    void Type(PInSilicoPcrWindow& window, const std::string& forward, const std::string& reverse)
    {
        for (const bool isForward : {true, false}) {
            WindowProbe::ClearField(window.GetPrimerField(isForward));
            WindowProbe::Type(window.GetPrimerField(isForward), isForward ? forward : reverse);
        }
    }

    void ClickRun(PInSilicoPcrWindow& window)
    {
        WindowProbe::Click(*WindowProbe::ButtonWithCommand(window, kRunPcrCommand));
    }

    // The planted background listed after a run.
    PInSilicoPcrWindow& RunPlanted()
    {
        PInSilicoPcrWindow& window = Open();
        Type(window, kForward, kReverse);
        Add(window, PlantedBackground());
        ClickRun(window);
        return window;
    }

    static std::vector<Row> GridRows(PInSilicoPcrWindow& window)
    {
        std::vector<Row> rows;
        const PWR_CTable& table = window.GetTable();
        for (int row = 0; row < static_cast<int>(window.GetProducts().size()); ++row) {
            Row cells;
            for (int column = 0; column < 7; ++column)
                cells.push_back(table.GetShownText(row, column));
            rows.push_back(cells);
        }
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    // The texts of the message boxes shown since the last look.
    std::vector<std::string> Messages()
    {
        std::vector<std::string> texts;
        for (const XvtPrompt& prompt : responder.GetPrompts())
            texts.push_back(prompt.text);
        return texts;
    }

    static std::vector<std::string> OfferedFiles(PInSilicoPcrWindow& window)
    {
        std::vector<std::string> files;
        for (int position = 0; position < window.GetFileList().GetCount(); ++position)
            files.push_back(window.GetFileList().GetItem(position));
        return files;
    }

    static std::vector<std::string> OfferedLimits(PInSilicoPcrWindow& window)
    {
        std::vector<std::string> limits;
        for (const auto limit : {PInSilicoPcrWindow::kLongestProduct, PInSilicoPcrWindow::kMismatches,
                                 PInSilicoPcrWindow::kExactEnd})
            limits.push_back(window.GetLimitField(limit).GetText());
        return limits;
    }

    TemporaryFolder folder;
};

TEST_F(InSilicoPcrWindowTest, OpensOnTheCurrentPairWithTheAntisensePrimerWrittenFiveToThree)
{
    const PPair* pair = document->GetDoc().GetCurrentPair();
    ASSERT_NE(pair, nullptr);
    PInSilicoPcrWindow& window = Open();
    const std::string forward = window.GetPrimerField(true).GetText();
    const std::string reverse = window.GetPrimerField(false).GetText();
    EXPECT_EQ(forward, pair->GetSense()->GetSequence().str());
    // Read 5' to 3', the anti-sense primer's reverse complement lies on the template downstream
    // of the sense primer.
    const std::string& working = document->GetDoc().GetWorkingSequence();
    const std::size_t sense = working.find(forward);
    ASSERT_NE(sense, std::string::npos) << forward;
    EXPECT_NE(working.find(ReverseComplement(reverse), sense), std::string::npos) << reverse;
    EXPECT_EQ(window.GetTitle(), "In-silico PCR");
    EXPECT_EQ(WindowProbe::ClippedTexts(window), std::vector<std::string>{});
    EXPECT_FALSE(window.GetMenuBar()->IsEnabled(kExportProductsFastaItem)) << "nothing run yet";
    EXPECT_EQ(window.GetLimitField(PInSilicoPcrWindow::kLongestProduct).GetText(), "3000");
    EXPECT_EQ(window.GetLimitField(PInSilicoPcrWindow::kMismatches).GetText(), "3");
    EXPECT_EQ(window.GetLimitField(PInSilicoPcrWindow::kExactEnd).GetText(), "2");
}

TEST_F(InSilicoPcrWindowTest, OffersThePreferencesBackgroundWithoutSavedCriteria)
{
    PPreferences* preferences = PPreferences::GetCurrent();
    ASSERT_NE(preferences, nullptr);
    const POffTargetSettings kept = preferences->offTargetDefault;
    preferences->offTargetDefault.files = {folder.PathOf("host.fa")};
    preferences->offTargetDefault.maxMismatches = 1;
    PInSilicoPcrWindow& window = Open();
    preferences->offTargetDefault = kept;
    EXPECT_EQ(OfferedFiles(window), std::vector<std::string>{folder.PathOf("host.fa")});
    EXPECT_EQ(OfferedLimits(window), (std::vector<std::string>{"3000", "1", "2"}));
}

// The background the search criteria were saved with is the one the user searches against; what
// is run in the window is offered when it opens again.
TEST_F(InSilicoPcrWindowTest, OffersTheSearchCriteriaBackgroundUntilOneIsRunHere)
{
    PPreferences* preferences = PPreferences::GetCurrent();
    ASSERT_NE(preferences, nullptr);
    const POffTargetSettings kept = preferences->offTargetDefault;
    preferences->offTargetDefault.files = {folder.PathOf("host.fa")};
    const std::string criteriaFile = PSearchCriteriaFile::PathIn(PCGlobalUser::Current().GetHomeFolder());
    PSearchCriteria criteria = PSearchCriteria::MakeDefault();
    criteria.offTarget.files = {folder.PathOf("genome.fa")};
    criteria.offTarget.maxProductLength = 500;
    criteria.offTarget.maxMismatches = 2;
    criteria.offTarget.threePrimeExact = 3;
    ASSERT_EQ(PSearchCriteriaFile::Save(criteriaFile, criteria), "");
    PInSilicoPcrWindow& first = Open();
    preferences->offTargetDefault = kept;
    EXPECT_EQ(OfferedFiles(first), std::vector<std::string>{folder.PathOf("genome.fa")});
    EXPECT_EQ(OfferedLimits(first), (std::vector<std::string>{"500", "2", "3"}));

    first.GetFileList().SelectItem(0);
    WindowProbe::Click(*WindowProbe::ButtonWithCommand(first, kRemoveFilesCommand));
    WindowProbe::ClearField(first.GetLimitField(PInSilicoPcrWindow::kMismatches));
    WindowProbe::Type(first.GetLimitField(PInSilicoPcrWindow::kMismatches), "1");
    Type(first, kForward, kReverse);
    const std::string planted = PlantedBackground();
    Add(first, planted);
    ClickRun(first);
    ASSERT_EQ(first.GetProducts().size(), 3u);
    first.Close();
    PInSilicoPcrWindow& again = Open();
    EXPECT_EQ(OfferedFiles(again), std::vector<std::string>{planted});
    EXPECT_EQ(OfferedLimits(again), (std::vector<std::string>{"500", "1", "3"}));
}

TEST_F(InSilicoPcrWindowTest, ThePrimerFieldsTakeOnlyTheFourBases)
{
    PInSilicoPcrWindow& window = Open();
    Type(window, "acgTNRx-GA", "T T");
    EXPECT_EQ(window.GetPrimerField(true).GetText(), "ACGTGA");
    EXPECT_EQ(window.GetPrimerField(false).GetText(), "TT");
}

TEST_F(InSilicoPcrWindowTest, RunListsEveryPlantedProductOnBothStrandsAndCountsThem)
{
    PInSilicoPcrWindow& window = RunPlanted();
    EXPECT_EQ(GridRows(window), kPlantedRows);
    EXPECT_EQ(window.GetStatus(), "3 products.");
    EXPECT_TRUE(window.GetMenuBar()->IsEnabled(kExportProductsFastaItem));
    EXPECT_TRUE(window.GetMenuBar()->IsEnabled(kPrintItem));
    EXPECT_EQ(window.GetFileList().GetCount(), 1);
}

// The longest product of chrA is 100 bases: a limit of 100 keeps it, 99 drops it. No mismatch
// allowed drops chrC; its mismatch lies 14 bases from the 3' end, so 14 exact bases keep it.
TEST_F(InSilicoPcrWindowTest, TheLimitsTakeTheirValuesExactlyOnTheEdge)
{
    PInSilicoPcrWindow& window = RunPlanted();
    struct Case {
        std::string longest, mismatches, exact;
        std::vector<std::string> records;
    };
    const Case cases[] = {
        {"100", "3", "2", {"chrA", "chrB", "chrC"}}, {"99", "3", "2", {"chrB", "chrC"}},
        {"3000", "0", "2", {"chrA", "chrB"}},       {"3000", "1", "14", {"chrA", "chrB", "chrC"}},
        {"3000", "1", "15", {"chrA", "chrB"}},
    };
    for (const Case& c : cases) {
        const std::string values[] = {c.longest, c.mismatches, c.exact};
        for (int limit = 0; limit < PInSilicoPcrWindow::kLimitCount; ++limit) {
            auto& field = window.GetLimitField(PInSilicoPcrWindow::Limit(limit));
            WindowProbe::ClearField(field);
            WindowProbe::Type(field, values[limit]);
        }
        ClickRun(window);
        std::vector<std::string> records;
        for (const Row& row : GridRows(window))
            records.push_back(row[0]);
        EXPECT_EQ(records, c.records) << c.longest << " " << c.mismatches << " " << c.exact;
    }
}

TEST_F(InSilicoPcrWindowTest, NoProductsIsSaid)
{
    PInSilicoPcrWindow& window = Open();
    Type(window, kForward, kReverse);
    Add(window, WriteBackground("none.fa", ">only\n" + As(500) + "\n"));
    ClickRun(window);
    EXPECT_TRUE(window.GetProducts().empty());
    EXPECT_EQ(window.GetStatus(), "No products.");
}

// Each refusal leaves the primers, files and limits as typed and the last run listed.
TEST_F(InSilicoPcrWindowTest, ABadBackgroundIsRefusedWithItsReasonAndNothingTypedIsLost)
{
    PInSilicoPcrWindow& window = RunPlanted();
    const std::string planted = folder.PathOf("planted.fa");
    const std::string text = WriteBackground("notes.fa", "Dear colleague,\nthe gel is ready.\n");
    const std::string empty = WriteBackground("empty.fa", "");
    const std::string unknown = WriteBackground("unknown.fa", ">n\nNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN\n");
    const std::string vanished = WriteBackground("vanished.fa", ">v\n" + kChrA + "\n");
    const std::string protein = WriteBackground("protein.fa", ">hba\nMVLSPADKTNVKAAWGKVGAHAGEYGAEALERMFLSF\n");
    const std::string pipe = folder.PathOf("pipe.fa");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    struct Case {
        std::string path;
        std::string message;
    };
    const Case cases[] = {
        {text, "The background file " + text + " is not a FASTA or GenBank sequence file."},
        {empty, "The background file " + empty + " holds no sequence."},
        {unknown, "The background holds only N: there is nothing to find products in."},
        {vanished, "The background file " + vanished + " cannot be read: No such file or directory."},
        {protein, "The background file " + protein + " is not DNA: record \"hba\" holds 'L' on line 2, which is no DNA letter."},
        {pipe, "The background file " + pipe + " is a named pipe, not a regular file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        WindowProbe::ClickItem(window.GetFileList(), 0);
        WindowProbe::Click(*WindowProbe::ButtonWithCommand(window, kRemoveFilesCommand));
        Add(window, c.path);
        if (c.path == vanished)
            std::filesystem::remove(vanished);
        responder.Reset();
        responder.AnswerPrompt("OK");
        ClickRun(window);
        EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(window.GetPrimerField(true).GetText(), kForward);
        EXPECT_EQ(window.GetPrimerField(false).GetText(), kReverse);
        EXPECT_EQ(window.GetFileList().GetCount(), 1);
        EXPECT_EQ(window.GetFileList().GetItem(0), c.path);
        EXPECT_EQ(GridRows(window), kPlantedRows);
    }
    EXPECT_NE(planted, "");
}

TEST_F(InSilicoPcrWindowTest, UnusableFieldsAreRefusedWordForWord)
{
    PInSilicoPcrWindow& window = Open();
    struct Case {
        std::string forward, longest;
        bool file;
        std::string message;
    };
    const Case cases[] = {
        {"", "3000", true, "Type both primers, 5' to 3', in A, C, G and T, at most 64 bases each."},
        {kForward, "0", true, "The longest product must be a whole number from 1 to 1000000000."},
        {kForward, "3000", false, "Add a background file first: a FASTA or GenBank file of the sequences to search."},
    };
    for (const Case& c : cases) {
        Type(window, c.forward, kReverse);
        auto& longest = window.GetLimitField(PInSilicoPcrWindow::kLongestProduct);
        WindowProbe::ClearField(longest);
        WindowProbe::Type(longest, c.longest);
        if (c.file && window.GetFileList().GetCount() == 0)
            Add(window, PlantedBackground());
        if (!c.file) {
            WindowProbe::ClickItem(window.GetFileList(), 0);
            WindowProbe::Click(*WindowProbe::ButtonWithCommand(window, kRemoveFilesCommand));
        }
        responder.Reset();
        responder.AnswerPrompt("OK");
        ClickRun(window);
        EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
    }
}

// Cancel in a progress window, whenever it lets events run: while the background is read,
// after its last step (the bar near its end), or while the products are looked for. The window
// lists none of the last run's products, says the run was cancelled, and keeps what was typed.
class InSilicoPcrCancelTest : public InSilicoPcrWindowTest {
protected:
    // Run after a run that listed the planted products, Cancel pressed in the first progress
    // window that lets events run.
    void RunAndCancel(PInSilicoPcrWindow& window)
    {
        ASSERT_EQ(GridRows(window), kPlantedRows);
        bool cancelled = false;
        QTimer::singleShot(0, [&cancelled] {
            for (PWR_CWindow* shown : PWR_CGlobalClassLib::GetDesktop()->GetWindows())
                if (auto* progress = dynamic_cast<PProgressWindow*>(shown); progress != nullptr && !cancelled) {
                    WindowProbe::Click(*WindowProbe::ButtonWithCommand(*progress, kStopProgressCommand));
                    cancelled = true;
                }
        });
        ClickRun(window);
        EXPECT_TRUE(cancelled);
        EXPECT_TRUE(responder.GetPrompts().empty());
        EXPECT_TRUE(window.GetProducts().empty());
        EXPECT_EQ(window.GetStatus(), "The run was cancelled: no products are listed.");
        for (const long item : {kExportProductsFastaItem, kExportProductsTsvItem, kPrintItem})
            EXPECT_FALSE(window.GetMenuBar()->IsEnabled(item)) << item;
        EXPECT_EQ(window.GetPrimerField(true).GetText(), kForward);
        EXPECT_EQ(window.GetPrimerField(false).GetText(), kReverse);
    }
};

TEST_F(InSilicoPcrCancelTest, WhileTheBackgroundIsRead)
{
    PInSilicoPcrWindow& window = RunPlanted();
    std::string big = ">big\n";
    // Past the reader's first progress step of 4 MB.
    for (int line = 0; line < 100000; ++line)
        big += std::string(kChrA.substr(0, 60)) + "\n";
    Add(window, WriteBackground("big.fa", big));
    RunAndCancel(window);
    EXPECT_EQ(window.GetFileList().GetCount(), 2);
}

TEST_F(InSilicoPcrCancelTest, AfterTheLastStepOfReading)
{
    PInSilicoPcrWindow& window = RunPlanted();
    Add(window, WriteBackground("small.fa", ">small\n" + kChrB + "\n"));
    RunAndCancel(window);
    EXPECT_EQ(window.GetFileList().GetCount(), 2);
}

TEST_F(InSilicoPcrCancelTest, WhileTheProductsAreLookedFor)
{
    PInSilicoPcrWindow& window = RunPlanted();
    RunAndCancel(window);
    EXPECT_EQ(window.GetFileList().GetCount(), 1);
}

TEST_F(InSilicoPcrWindowTest, EnterRunsAndEscapeCloses)
{
    PInSilicoPcrWindow& window = Open();
    Type(window, kForward, kReverse);
    Add(window, PlantedBackground());
    WindowProbe::PressKey(window.GetPrimerField(false), "Return");
    EXPECT_EQ(GridRows(window), kPlantedRows);
    WindowProbe::PressKey(window.GetPrimerField(true), "Esc");
    EXPECT_TRUE(window.IsClosed());
    EXPECT_EQ(document->GetDoc().GetWindow(PPrimerDesignDoc::kInSilicoPcrWindow), nullptr);
}

// Biopython reads each product's bases as the forward primer reads them, worked out here from
// the planted records.
TEST_F(InSilicoPcrWindowTest, TheFastaExportHoldsEachProductAsBiopythonReadsIt)
{
    if (ProgramRun::Of({kPython, "-c", "import Bio; print('ok')"}).output != "ok\n")
        GTEST_SKIP() << "Biopython (Debian's python3-biopython) is missing: run scripts/install-deps";
    PInSilicoPcrWindow& window = RunPlanted();
    const std::string path = folder.PathOf("products.fasta");
    responder.AnswerFile(path);
    window.DoMenuCommand(kExportProductsFastaItem);
    ASSERT_EQ(responder.GetFileRequests().size(), 2u);
    EXPECT_EQ(responder.GetFileRequests()[1].type, "fasta");
    const std::string read = ProgramRun::Of({kPython, "-c",
                                             "import sys\nfrom Bio import SeqIO\n"
                                             "for r in SeqIO.parse(sys.argv[1], 'fasta'):\n"
                                             "    print(r.description, r.seq)\n",
                                             path})
                                 .output;
    const std::string expected =
        "chrA:101-200 strand=+ length=100 " + kChrA.substr(100, 100) + "\n" +
        "chrB:51-120 strand=- length=70 " + kForward + std::string(30, 'T') + ReverseComplement(kReverse) + "\n" +
        "chrC:41-90 strand=+ length=50 " + kChrC.substr(40, 50) + "\n";
    EXPECT_EQ(read, expected);
}

TEST_F(InSilicoPcrWindowTest, TheTableExportIsReadByPythonsCsvModule)
{
    PInSilicoPcrWindow& window = RunPlanted();
    const std::string path = folder.PathOf("products.tsv");
    responder.AnswerFile(path);
    window.DoMenuCommand(kExportProductsTsvItem);
    std::vector<Row> rows = CsvRows(path, true);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], (Row{"sequence", "start", "end", "strand", "length", "forward_mismatches",
                            "reverse_mismatches"}));
    rows.erase(rows.begin());
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, kPlantedRows);
}

TEST_F(InSilicoPcrWindowTest, ThePrintoutNamesThePrimersTheBackgroundTheLimitsAndEveryProduct)
{
    if (xvt_print_has_printer())
        GTEST_SKIP() << "a printer is installed: the report would go to it, not to a PDF file";
    PWR_CPrintMgr::ConstructPrintMgr()->SetProductName("Vantiro");
    PInSilicoPcrWindow& window = RunPlanted();
    const std::string pdf = folder.PathOf("pcr-" + std::to_string(getpid()) + ".pdf");
    responder.AnswerPrompt("OK");
    responder.AnswerFile(pdf);
    window.DoMenuCommand(kPrintItem);
    const std::string words = PdfWords(PdfText(pdf));
    for (const std::string& expected :
         {std::string("In-silico PCR"), "Forward primer: 5'-" + kForward + "-3'",
          "Reverse primer: 5'-" + kReverse + "-3'", "Background: " + folder.PathOf("planted.fa"),
          std::string("Products up to 3000 bases, at most 3 mismatches a primer, the last 2 3' bases exact."),
          std::string("3 products."), std::string("Sequence Start End Strand Length Fwd mism. Rev mism."),
          std::string("chrA 101 200 + 100 0 0"), std::string("chrB 51 120 - 70 0 0"),
          std::string("chrC 41 90 + 50 1 0"), std::string("Page: 1")})
        EXPECT_NE(words.find(expected), std::string::npos) << expected << "\n" << words;
}

// The window belongs to the design that the Primer Design command made: another sequence
// opened closes the design and the window with it, and the next design's window remembers the
// background chosen before.
TEST_F(InSilicoPcrWindowTest, AnotherSequenceOpenedClosesTheWindowWithTheDesign)
{
    const auto pcrWindowOf = [](PPrimerDesignDocument& design) {
        design.DoMenuCommand(kInSilicoPcrItem);
        return dynamic_cast<PInSilicoPcrWindow*>(design.GetDoc().GetWindow(PPrimerDesignDoc::kInSilicoPcrWindow));
    };
    app->DoMenuCommand(kPrimerDesignItem);
    ASSERT_NE(app->GetPrimerDesignDocument(), nullptr);
    PInSilicoPcrWindow* window = pcrWindowOf(*app->GetPrimerDesignDocument());
    ASSERT_NE(window, nullptr);
    Type(*window, kForward, kReverse);
    Add(*window, PlantedBackground());
    ClickRun(*window);
    EXPECT_EQ(GridRows(*window), kPlantedRows);
    responder.AnswerPrompt("Ok");
    OpenDna(FixtureFolder(), {"genbank.seq"});
    ASSERT_EQ(responder.GetPrompts().size(), 1u);
    EXPECT_EQ(responder.GetPrompts()[0].text, "To open another sequence these windows must be closed: Primer Design - "
                                              "PVTR12, In-silico PCR. Close all windows?");
    WindowProbe::Settle();
    EXPECT_EQ(app->GetPrimerDesignDocument(), nullptr);
    for (PWR_CWindow* shown : PWR_CGlobalClassLib::GetDesktop()->GetWindows())
        EXPECT_EQ(dynamic_cast<PInSilicoPcrWindow*>(shown), nullptr);
    app->DoMenuCommand(kPrimerDesignItem);
    ASSERT_NE(app->GetPrimerDesignDocument(), nullptr);
    PInSilicoPcrWindow* reopened = pcrWindowOf(*app->GetPrimerDesignDocument());
    ASSERT_NE(reopened, nullptr);
    ASSERT_EQ(reopened->GetFileList().GetCount(), 1);
    EXPECT_EQ(reopened->GetFileList().GetItem(0), folder.PathOf("planted.fa"));
    EXPECT_TRUE(reopened->GetProducts().empty());
}

// After a run the design window and Edit Primer count the pair's products in that background
// besides its own. The design opens on a pair whose primers are each other's reverse complement,
// so each copy of the sense primer is a site of both. Planted twice, it makes three products: one
// at each copy and one from the first to the second. The first copy's equals the product on the
// design's sequence and is the pair's own; the other two count. The anti-sense primer edited two
// bases longer at its 3' end no longer matches there, and neither window counts a product then.
TEST_F(InSilicoPcrWindowTest, TheDesignWindowAndEditPrimerCountTheCurrentPairsProducts)
{
    app->DoMenuCommand(kPrimerDesignItem);
    PPrimerDesignDocument& design = *app->GetPrimerDesignDocument();
    auto& designWindow = dynamic_cast<PPrimerDesignWindow&>(*design.GetDoc().GetWindow(PPrimerDesignDoc::kDesignWindow));
    EXPECT_EQ(designWindow.GetOffTargetText(), "");
    const PPair& pair = *design.GetDoc().GetCurrentPair();
    const std::string sense = pair.GetSense()->GetSequence().str();
    ASSERT_EQ(pair.GetAntisense()->GetSequence().str(), ReverseComplement(sense));
    design.DoMenuCommand(kInSilicoPcrItem);
    auto& window = dynamic_cast<PInSilicoPcrWindow&>(*design.GetDoc().GetWindow(PPrimerDesignDoc::kInSilicoPcrWindow));
    Add(window, WriteBackground("pair.fa", ">pair\n" + As(100) + sense + As(100) + sense + As(100) + "\n"));
    ClickRun(window);
    EXPECT_EQ(window.GetStatus(), "3 products.");
    EXPECT_EQ(designWindow.GetOffTargetText(), "Off-target products: 2 (pair.fa)");
    EXPECT_EQ(OffTargetClipped(designWindow), std::vector<std::string>{});

    bool driven = false;
    responder.DriveModal([&](PWR_CWindow& opened) {
        driven = true;
        auto& edit = dynamic_cast<PEditPrimerWindow&>(opened);
        EXPECT_EQ(edit.GetOffTargetText(), "Off-target products: 2 (pair.fa)");
        EXPECT_EQ(OffTargetClipped(edit), std::vector<std::string>{});
        PEditPrimerLine& line = *edit.GetDnaLine();
        line.SetKeyFocus();
        line.SetInsertPosition(0);
        WindowProbe::Type(line, "GC");
        WindowProbe::Click(*edit.GetAnalyzeButton());
        EXPECT_EQ(edit.GetOffTargetText(), "Off-target products: 0 (pair.fa)");
        WindowProbe::ClickImage(edit, 900);
    });
    designWindow.DoMenuCommand(kEditCurrentPrimerItem);
    EXPECT_TRUE(driven);
    EXPECT_EQ(designWindow.GetOffTargetText(), "Off-target products: 0 (pair.fa)");
}

} // namespace
