// Search > Batch from the primer design window, as a user runs it on a folder of real GenBank
// files: the folder and the report file are chosen in their dialogs, each file is searched in
// its own Search Progress window, and the note at the end says where the report and the error
// list are.
#include "ShellFixture.h"

#include "common/CommandIds.h"
#include "search_gui/PPrimerDesignDocument.h"
#include "search_gui/PPrimerDesignWindow.h"
#include "store/PSequence.h"
#include "store/PSequenceDoc.h"
#include "support/FileLines.h"
#include "support/OneDecimal.h"
#include "support/WorkedUnifiedTm.h"
#include "support/TemporaryFolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

class BatchSearchWalkTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        StartProgram();
        OpenDna(FixtureFolder(), {"pvtr12.gb"});
    }

    PPrimerDesignWindow* OpenDesign()
    {
        app->DoMenuCommand(CommandIds::kPrimerDesignItem);
        WindowProbe::Settle();
        PPrimerDesignDocument* document = app->GetPrimerDesignDocument();
        return document == nullptr ? nullptr
                                   : dynamic_cast<PPrimerDesignWindow*>(
                                         document->GetDoc().GetWindow(PPrimerDesignDoc::kDesignWindow));
    }

    // Batch Run with the test folder chosen, its report.txt as the report, and OK to the note.
    void RunBatchOnTheFolder(PPrimerDesignWindow& window)
    {
        responder.AnswerFile(folder.PathOf(""));
        responder.AnswerFile(folder.PathOf("report.txt"));
        responder.AnswerPrompt("OK");
        window.DoMenuCommand(CommandIds::kBatchRunCommand);
    }

    TemporaryFolder folder;
};

// A folder as a user has it: FASTA, GenBank and EMBL files and notes beside them. Between the
// primers of either pair of pUCA1 every stretch of 45 bases holds a run such as GGGG or a
// dinucleotide repeat such as AGAGA or GCGCG, which rejects a probe: no probe is found, yet the
// pairs are reported, and the report and error.txt say which probes were not found. The EMBL
// file gives the summary that the same sequence gives as a GenBank file.
TEST_F(BatchSearchWalkTest, MixedFilesAreSearchedAndAFileWithoutAProbeKeepsItsPairs)
{
    const fs::path sequences = folder.Folder() / "sequences";
    fs::create_directories(sequences);
    const fs::path fixtures = fs::path(VANTIRO_FIXTURES) / "search";
    fs::copy_file(fixtures / "mixed" / "lambdaC.fasta", sequences / "lambdaC.fasta");
    fs::copy_file(fixtures / "genbank" / "pUCA1.gb", sequences / "pUCA1.gb");
    fs::copy_file(fixtures / "mixed" / "pUCB2.embl", sequences / "pUCB2.embl");
    fs::copy_file(fixtures / "genbank" / "pUCB2.gb", sequences / "pUCB2.seq");
    std::ofstream(sequences / "notes.txt") << "LOCUS notes\nORIGIN\n        1 acgtacgtac\n//\n";
    const fs::path report = folder.Folder() / "report.txt";
    const std::string openName = Doc().GetCurrentName();

    PPrimerDesignWindow* window = OpenDesign();
    ASSERT_NE(window, nullptr);
    responder.AnswerFile(sequences.string());
    window->DoMenuCommand(CommandIds::kBatchFolderCommand);
    responder.AnswerFile(report.string());
    window->DoMenuCommand(CommandIds::kBatchReportFileCommand);
    responder.AnswerPrompt("OK");
    window->DoMenuCommand(CommandIds::kBatchRunCommand);
    WindowProbe::Settle();

    const std::vector<XvtFileRequest>& requests = responder.GetFileRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].kind, XvtFileDialogKind::Folder);
    EXPECT_EQ(requests[1].kind, XvtFileDialogKind::Append);
    EXPECT_EQ(requests[1].prompt, "Enter a file to append text to:");
    const fs::path errors = folder.Folder() / "error.txt";
    EXPECT_TRUE(fs::exists(errors));
    EXPECT_EQ(LinesOf(errors), (std::vector<std::string>{"Best hybridization probe not found in file pUCA1.gb",
                                                         "Alternate hybridization probe not found in file pUCA1.gb"}));
    const std::vector<std::string> lines = LinesOf(report);
    // Each file's summary after its "File Name" line, up to the rule that opens the next one.
    std::map<std::string, std::vector<std::string>> summaries;
    std::vector<std::string> named;
    for (const std::string& line : lines) {
        if (line.rfind("File Name: ", 0) == 0) {
            if (!named.empty())
                summaries[named.back()].pop_back();
            named.push_back(line.substr(11));
        } else if (!named.empty()) {
            summaries[named.back()].push_back(line);
        }
    }
    EXPECT_EQ(named, (std::vector<std::string>{"lambdaC.fasta", "pUCA1.gb", "pUCB2.embl", "pUCB2.seq"}));
    for (const std::string& name : named) {
        SCOPED_TRACE(name);
        const std::vector<std::string>& summary = summaries[name];
        EXPECT_EQ(std::count_if(summary.begin(), summary.end(),
                                [](const std::string& line) { return line.rfind("Best Sense:", 0) == 0; }),
                  3) << "the best sense primer's letters, figures and structures";
    }
    const std::vector<std::string>& withoutProbe = summaries["pUCA1.gb"];
    for (const char* line : {"Best Hybrd: not found: no hybridization probe between the best pair's primers",
                             "Alt. Hybrd: not found: no hybridization probe between the alternate pair's primers",
                             "Best Hybrd:\tnot found", "Alt. Hybrd:\tnot found"})
        EXPECT_EQ(std::count(withoutProbe.begin(), withoutProbe.end(), line), 1) << line;
    const auto notFoundAt = std::find(withoutProbe.begin(), withoutProbe.end(), "Best Hybrd:");
    ASSERT_NE(notFoundAt, withoutProbe.end());
    EXPECT_EQ(*std::next(notFoundAt), "not found") << "in place of the probe's structures";
    EXPECT_EQ(summaries["pUCB2.embl"], summaries["pUCB2.seq"]);
    // Each probe lies between the primers of its own pair: past the sense primer's last base and
    // before the anti-sense primer's 3' end, whose Seq.No. is its 5' end on the other strand.
    const auto placeOf = [](const std::vector<std::string>& summary, const std::string& label) {
        for (const std::string& line : summary) {
            if (line.rfind(label, 0) != 0 || line.find('\t') == std::string::npos)
                continue;
            std::istringstream row(line.substr(label.size()));
            std::vector<std::string> fields;
            for (std::string field; std::getline(row, field, '\t');)
                fields.push_back(field);
            return std::pair{std::stoi(fields.at(1)), std::stoi(fields.at(2))};
        }
        return std::pair{0, 0};
    };
    for (const char* name : {"lambdaC.fasta", "pUCB2.embl"}) {
        for (const auto& [sense, probe, antisense] : {std::tuple{"Best Sense:", "Best Hybrd:", "Best AntiS:"},
                                                      std::tuple{"Alt. Sense:", "Alt. Hybrd:", "Alt. AntiS:"}}) {
            SCOPED_TRACE(std::string(name) + " " + probe);
            const auto [senseStart, senseLength] = placeOf(summaries[name], sense);
            const auto [probeStart, probeLength] = placeOf(summaries[name], probe);
            const auto [antisenseEnd, antisenseLength] = placeOf(summaries[name], antisense);
            ASSERT_GT(probeLength, 0);
            EXPECT_GE(probeStart, senseStart + senseLength);
            EXPECT_LT(probeStart + probeLength - 1, antisenseEnd - antisenseLength + 1);
        }
    }
    ASSERT_EQ(responder.GetPrompts().size(), 1u);
    EXPECT_EQ(responder.GetPrompts()[0].kind, XvtPromptKind::Note);
    EXPECT_EQ(responder.GetPrompts()[0].text,
              "Batch search done: 4 files searched (1 without a hybridization probe), 0 refused.\nReport: " +
                  report.string() + "\nError list: " + errors.string());
    // The open sequence stays as it was; the design's windows closed for the run.
    EXPECT_EQ(Doc().GetCurrentName(), openName);
    EXPECT_EQ(Doc().GetSequenceList().size(), 1u);
    ASSERT_NE(app->GetPrimerDesignDocument(), nullptr);
    EXPECT_EQ(app->GetPrimerDesignDocument()->GetDoc().GetWindow(PPrimerDesignDoc::kDesignWindow), nullptr);
}

TEST_F(BatchSearchWalkTest, AFolderWithoutSequenceFilesSaysWhichFilesTheBatchReads)
{
    fs::copy_file(fs::path(FixtureFolder()) / "pvtr12.gb", folder.Folder() / "pvtr12.txt");
    PPrimerDesignWindow* window = OpenDesign();
    ASSERT_NE(window, nullptr);
    RunBatchOnTheFolder(*window);
    ASSERT_EQ(responder.GetPrompts().size(), 1u);
    EXPECT_EQ(responder.GetPrompts()[0].text,
              "No sequence file in " + folder.PathOf("") +
                  ": the batch search reads *.seq, GenBank (*.gb *.gbk *.genbank *.gbff), EMBL (*.embl *.emb) and "
                  "FASTA (*.fasta *.fa *.fas *.fna *.ffn) files.");
    EXPECT_FALSE(fs::exists(folder.PathOf("report.txt")));
    EXPECT_NE(app->GetPrimerDesignDocument()->GetDoc().GetWindow(PPrimerDesignDoc::kDesignWindow), nullptr);
}

// A run closes the design's windows, and the next Primer Design makes a new design document,
// on the sequence or on an alignment: the folder and the report file chosen for the first run
// serve the next runs without a question, and each run adds its file's summary to the report.
TEST_F(BatchSearchWalkTest, TheFolderAndReportFileServeTheNextDesignsRuns)
{
    fs::copy_file(fs::path(VANTIRO_FIXTURES) / "search" / "genbank" / "pUCB2.gb", folder.Folder() / "pUCB2.seq");
    fs::copy_file(fs::path(VANTIRO_FIXTURES) / "align" / "pax-three.aln", folder.Folder() / "pax.aln");
    const auto summaries = [this] {
        const std::vector<std::string> lines = LinesOf(folder.Folder() / "report.txt");
        return std::count(lines.begin(), lines.end(), "File Name: pUCB2.seq");
    };
    PPrimerDesignWindow* window = OpenDesign();
    ASSERT_NE(window, nullptr);
    RunBatchOnTheFolder(*window);
    WindowProbe::Settle();
    ASSERT_EQ(responder.GetFileRequests().size(), 2u);
    ASSERT_EQ(summaries(), 1);

    ASSERT_TRUE(app->ClosePrimerDesign());
    window = OpenDesign();
    ASSERT_NE(window, nullptr);
    responder.AnswerPrompt("OK");
    window->DoMenuCommand(CommandIds::kBatchRunCommand);
    WindowProbe::Settle();
    EXPECT_EQ(responder.GetFileRequests().size(), 2u) << "only the first run asked";
    EXPECT_EQ(summaries(), 2);

    responder.AnswerFile(folder.PathOf("pax.aln"));
    app->DoMenuCommand(CommandIds::kOpenAlignmentItem);
    WindowProbe::Settle();
    ASSERT_NE(Doc().GetAlignmentSet(), nullptr);
    window = OpenDesign();
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(app->GetPrimerDesignDocument()->GetDoc().IsSingleSequence());
    responder.AnswerPrompt("OK");
    window->DoMenuCommand(CommandIds::kBatchRunCommand);
    WindowProbe::Settle();
    EXPECT_EQ(responder.GetFileRequests().size(), 3u) << "the alignment's open box alone";
    EXPECT_EQ(summaries(), 3);
    ASSERT_EQ(responder.GetPrompts().size(), 3u);
    for (const XvtPrompt& prompt : responder.GetPrompts())
        EXPECT_EQ(prompt.text.rfind("Batch search done: 1 file searched, 0 refused.", 0), 0u) << prompt.text;
}

// The model and buffer chosen in the Preferences give the batch's figures: the report names the
// unified model, and the best sense primer's Tm is the one worked by hand for its letters under
// 50 mM Na+, 1.5 mM Mg2+, 0.6 mM dNTP and 50 nM strands.
TEST_F(BatchSearchWalkTest, TheReportNamesTheModelChosenInThePreferencesAndGivesItsTm)
{
    fs::copy_file(fs::path(VANTIRO_FIXTURES) / "search" / "genbank" / "pUCB2.gb", folder.Folder() / "pUCB2.gb");
    ChoosePcrBuffer(true);
    PPrimerDesignWindow* window = OpenDesign();
    ASSERT_NE(window, nullptr);
    RunBatchOnTheFolder(*window);
    WindowProbe::Settle();

    const std::vector<std::string> lines = LinesOf(folder.Folder() / "report.txt");
    ASSERT_GT(lines.size(), 12u);
    EXPECT_EQ(lines[1], "File Name: pUCB2.gb");
    EXPECT_EQ(lines[2], "Unified model, salt correction Owczarzy 2008");
    const std::string marked = lines[4].substr(std::string("Best Sense:").size());
    ASSERT_TRUE(marked.starts_with("5'-") && marked.ends_with("-3'")) << marked;
    const std::string sense = marked.substr(3, marked.size() - 6);
    ASSERT_EQ(lines[12].rfind("Best Sense:", 0), 0u) << lines[12];
    std::istringstream row(lines[12].substr(std::string("Best Sense:").size()));
    std::vector<std::string> fields;
    for (std::string field; std::getline(row, field, '\t');)
        fields.push_back(field);
    ASSERT_GT(fields.size(), 3u);
    EXPECT_EQ(fields[3], OneDecimal(WorkedUnifiedTm::Celsius(sense, WorkedUnifiedTm::Salt::owczarzy2008, {50, 1.5, 0.6, 50})))
        << sense;
}

// A report that names a folder cannot be written: the run says so once and stops after the first
// file, which error.txt does not list.
TEST_F(BatchSearchWalkTest, AReportThatCannotBeWrittenIsToldAndTheRunStops)
{
    const fs::path sequences = folder.Folder() / "sequences";
    fs::create_directories(sequences);
    for (const char* name : {"pUCB2", "lambdaC"})
        fs::copy_file(fs::path(VANTIRO_FIXTURES) / "search" / "genbank" / (std::string(name) + ".gb"),
                      sequences / (std::string(name) + ".gb"));
    const fs::path report = folder.Folder() / "report-folder";
    fs::create_directories(report);
    PPrimerDesignWindow* window = OpenDesign();
    ASSERT_NE(window, nullptr);
    responder.AnswerFile(sequences.string());
    responder.AnswerFile(report.string());
    responder.AnswerPrompt("OK");
    window->DoMenuCommand(CommandIds::kBatchRunCommand);
    WindowProbe::Settle();
    ASSERT_EQ(responder.GetPrompts().size(), 1u);
    EXPECT_EQ(responder.GetPrompts()[0].kind, XvtPromptKind::Error);
    EXPECT_EQ(responder.GetPrompts()[0].text, "Could not open file " + report.string());
    EXPECT_TRUE(LinesOf(folder.Folder() / "error.txt").empty());
    EXPECT_TRUE(fs::is_empty(report));
}

} // namespace
