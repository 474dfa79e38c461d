/*
 * Runs the batch search over folders of sequence files and checks what it leaves behind: the
 * report, error.txt beside it, the closing note, the skipped files and the document's primers and
 * ranges. Tests on the fixture set the folder and report file in the document, start the run by
 * menu command, then compare the files written with the prompts, searches and window closings
 * recorded by the host. The helpers at the top walk a report line by line, each summary handing on
 * the index where the next part begins. Plain tests at the end call the probe choice, the file
 * name filter and the end note directly.
 */
#include "PDesignFixture.h"

#include "common/CommandIds.h"
#include "primer/PAnalysisSettings.h"
#include "primer/PCPrimer.h"
#include "primer/PPrimerProperties.h"
#include "search/PBatchFileSearch.h"
#include "search/PBatchSearch.h"
#include "store/PSequenceFileLetters.h"
#include "support/FileLines.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>
#include <utility>

namespace fs = std::filesystem;

namespace {

const std::string kRule(78, '-');
const std::string kDoubleRule(78, '=');
// The order is also that of the document's batch primers: 0 to 2 are sense, anti-sense and probe
// of the best pair, 3 to 5 those of the alternate one. Tests use one index for both.
const std::vector<std::string> kLabels = {"Best Sense:", "Best AntiS:", "Best Hybrd:",
                                          "Alt. Sense:", "Alt. AntiS:", "Alt. Hybrd:"};

bool StartsWith(const std::string& text, const std::string& prefix)
{
    // A text shorter than the prefix compares as unequal, so short and empty lines need no check
    // of their own.
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The label followed by a primer's letters read 5' to 3' between the marks of its ends, 18 to
// 22 or 45 to 55 of them.
bool IsSequenceLine(const std::string& line, const std::string& label)
{
    // The start is held to the line's length because substr throws when it begins past the end.
    const std::string marked = line.substr(std::min(label.size(), line.size()));
    // The two marks take three characters each. Fewer than six in all would make the unsigned
    // subtractions here and below wrap round, so the size is tested before the end mark is
    // compared.
    if (!StartsWith(line, label) || !StartsWith(marked, "5'-") || marked.size() < 6 ||
        marked.compare(marked.size() - 3, 3, "-3'") != 0) {
        return false;
    }
    const std::string letters = marked.substr(3, marked.size() - 6);
    const bool bases = letters.find_first_not_of("ACGT") == std::string::npos;
    const std::size_t n = letters.size();
    return bases && ((n >= 18 && n <= 22) || (n >= 45 && n <= 55));
}

// The label followed by seven tab-separated numbers: two whole, five with one decimal.
bool IsResultRow(const std::string& line, const std::string& label)
{
    if (!StartsWith(line, label)) {
        return false;
    }
    std::istringstream fields(line.substr(label.size()));
    std::vector<std::string> values;
    // An empty field between two tabs is kept as a value and refused below.
    for (std::string field; std::getline(fields, field, '\t');) {
        values.push_back(field);
    }
    if (values.size() != 7) {
        return false;
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string& value = values[i];
        const std::size_t dot = value.find('.');
        const bool digits = value.find_first_not_of("-0123456789.") == std::string::npos && !value.empty();
        // One decimal means the point is the last character but one: in 52.4 it is at index 2 of 4
        // characters, so 2 + 2 matches, while 52.45 and 52. do not.
        const bool form = i < 2 ? dot == std::string::npos : dot != std::string::npos && dot + 2 == value.size();
        if (!digits || !form) {
            return false;
        }
    }
    return true;
}

// Checks one summary from its first line on and returns the index after it.
std::size_t ExpectSummary(const std::vector<std::string>& lines, std::size_t at, const std::string& fileName,
                          const std::string& model = "")
{
    // Reading with at() makes a report that ends too soon throw and fail the test instead of
    // reading past the vector.
    EXPECT_EQ(lines.at(at++), kRule);
    EXPECT_EQ(lines.at(at++), "File Name: " + fileName);
    if (!model.empty()) {
        EXPECT_EQ(lines.at(at++), model);
    }
    EXPECT_EQ(lines.at(at++), kDoubleRule);
    for (const std::string& label : kLabels) {
        // The index has already moved on when the message is built, hence the step back by one to
        // show the line tested.
        EXPECT_TRUE(IsSequenceLine(lines.at(at++), label)) << lines.at(at - 1);
    }
    EXPECT_EQ(lines.at(at++), kRule);
    EXPECT_EQ(lines.at(at++), "        Seq.No.\tLength\tTm(C)\tGC%\tdG[kcals/mol]\tActivity[nmol/OD]");
    for (const std::string& label : kLabels) {
        EXPECT_TRUE(IsResultRow(lines.at(at++), label)) << lines.at(at - 1);
    }
    EXPECT_EQ(lines.at(at++), kRule);
    EXPECT_EQ(lines.at(at++), "Secondary Structure Analysis Report");
    EXPECT_EQ(lines.at(at++), kRule);
    for (const std::string& label : kLabels) {
        EXPECT_EQ(lines.at(at++), label);
        for (const char* kind : {"Hairpin", "Dimer", "False Priming Site"}) {
            const std::string& line = lines.at(at++);
            // A structure that was found takes its heading and three more lines, which are passed
            // over unchecked; one not found takes a single line. A label's block is thus 5 to 14
            // lines long, and the index returned depends on following each case.
            if (StartsWith(line, std::string("Most Stable ") + kind + ":")) {
                at += 3;
            } else {
                EXPECT_EQ(line, std::string("No ") + kind + "s Found");
            }
        }
        EXPECT_EQ(lines.at(at++), kRule);
    }
    return at;
}

}  // namespace

// Gives each test a folder of its own, makes it the current one and presets both batch settings,
// so that a run asks nothing unless a test clears one of them.
class BatchSearch : public PDesignFixture {
protected:
    void SetUp() override
    {
        PDesignFixture::SetUp();
        // A parameterized test's name holds a slash, as in name/0, which makes this a nested path;
        // create_directories builds each level of it.
        work = fs::temp_directory_path() /
               ("vantiro-batch-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted earlier run may have left, since reports are appended to and
        // old lines would upset the counts.
        fs::remove_all(work);
        fs::create_directories(work);
        previousFolder = fs::current_path();
        fs::current_path(work);
        report = work / "report.txt";
        Open(RandomBases(100, 1));
        document->BatchFolder() = (fs::path(VANTIRO_FIXTURES) / "search" / "batch").string();
        document->BatchReportFile() = report.string();
    }
    void TearDown() override
    {
        // Leaves the folder before it is deleted, as some systems refuse to remove the current one
        // and the next test would start in a folder that is gone.
        fs::current_path(previousFolder);
        fs::remove_all(work);
    }

    fs::path work;
    fs::path previousFolder;
    fs::path report;
};

TEST_F(BatchSearch, FolderWithGoodShortAndUnreadableFiles)
{
    // The folder's six files cover each outcome: two good ones, two too short, one unreadable and
    // one without primer pairs.
    EXPECT_TRUE(document->DoMenuCommand(CommandIds::kBatchRunCommand));
    EXPECT_TRUE(host.prompts.empty()) << "folder and report file were set";
    EXPECT_EQ(LinesOf(work / "error.txt"),
              (std::vector<std::string>{"Unable to read file 3_unreadable.seq. " + std::string(PSequenceFileLetters::kNoLayout),
                                        "Two primer pairs not found in file 5_polyA.seq"}));
    const std::vector<std::string> lines = LinesOf(report);
    std::size_t at = ExpectSummary(lines, 0, "1_good.seq");
    // A short file is reported ahead of the next summary, so 2_short.seq stands between the two
    // good files.
    EXPECT_EQ(lines.at(at++), "Skipped file   ");
    EXPECT_EQ(lines.at(at++), kDoubleRule);
    EXPECT_EQ(lines.at(at++), "2_short.seq");
    at = ExpectSummary(lines, at, "4_good.seq");
    EXPECT_EQ(at, lines.size()) << "6_short.seq after the last summary is not reported";
    EXPECT_EQ(document->SkippedFiles(), std::vector<std::string>{"6_short.seq"});
    // Searched files here are 1_good.seq, 4_good.seq and 5_polyA.seq, which was searched though it
    // gave no pairs: 1 + 3 closings. The note counts the last one as refused, hence its 2
    // searched.
    EXPECT_EQ(host.closeAllCalls, 4) << "before the first file and after each file that was searched";
    EXPECT_TRUE(messages.errors.empty());
    EXPECT_EQ(messages.notes, std::vector<std::string>{"Batch search done: 2 files searched, 2 refused, 2 skipped as "
                                                       "shorter than 250 bases.\nReport: " + report.string() +
                                                       "\nError list: " + (work / "error.txt").string()});
}

// The design's windows close before the first file and the files are read one by one, so a
// search the user cancels ends the run there and nothing is listed for it.
TEST_F(BatchSearch, ACancelledSearchEndsTheRunAndTheNoteSaysWhere)
{
    // The pair search and the two probe searches of 1_good.seq are searches 0 to 2.
    for (int aborted : {0, 2}) {
        SCOPED_TRACE("search " + std::to_string(aborted));
        // Both rounds run on the same host and document, so the counters are set back before each.
        host.searchesOpened = 0;
        host.abortedSearch = aborted;
        host.closeAllCalls = 0;
        messages.notes.clear();
        document->DoMenuCommand(CommandIds::kBatchRunCommand);
        EXPECT_EQ(host.searchesOpened, aborted + 1);
        EXPECT_TRUE(LinesOf(work / "error.txt").empty());
        // Even when only the alternate probe's search is cancelled, the pairs and the best probe
        // already found are not written.
        EXPECT_FALSE(fs::exists(report));
        EXPECT_TRUE(document->SkippedFiles().empty()) << "2_short.seq was not read";
        // One closing comes before the first file and one after the cancelled file.
        EXPECT_EQ(host.closeAllCalls, 2);
        EXPECT_EQ(messages.notes,
                  std::vector<std::string>{"Batch search cancelled at 1_good.seq: 0 files searched, 0 refused.\nReport: " +
                                           report.string() + "\nError list: " + (work / "error.txt").string()});
    }
}

// error.txt goes beside the report, wherever the program was started.
TEST_F(BatchSearch, TheErrorListStandsBesideTheReport)
{
    const fs::path elsewhere = work / "reports";
    fs::create_directories(elsewhere);
    document->BatchReportFile() = (elsewhere / "report.txt").string();
    document->DoMenuCommand(CommandIds::kBatchRunCommand);
    // The current folder is still the work folder, so finding the list here shows that its place
    // follows the report's path.
    EXPECT_EQ(LinesOf(elsewhere / "error.txt").size(), 2u);
    EXPECT_FALSE(fs::exists(work / "error.txt"));
}

TEST_F(BatchSearch, ProbesLieBetweenThePrimersOfTheirPair)
{
    document->DoMenuCommand(CommandIds::kBatchRunCommand);
    auto& primers = document->BatchPrimers();
    // Each triple holds indexes into the batch primers: sense, probe, anti-sense.
    for (const auto& [sense, probe, antisense] : {std::tuple{0, 2, 1}, std::tuple{3, 5, 4}}) {
        const PCPrimer& s = *primers[static_cast<std::size_t>(sense)];
        const PCPrimer& p = *primers[static_cast<std::size_t>(probe)];
        const PCPrimer& a = *primers[static_cast<std::size_t>(antisense)];
        // Positions count from 0 on the sense strand, whichever strand the primer is on. A sense
        // primer at 10 with 20 bases covers 10 to 29, so its probe may start at 30; with the
        // anti-sense primer at 200, the probe may end at 199 at the latest.
        EXPECT_GE(p.GetPosition(), s.GetPosition() + static_cast<int>(s.GetSequence().length()));
        EXPECT_LE(p.GetPosition() + static_cast<int>(p.GetSequence().length()) - 1, a.GetPosition() - 1);
        EXPECT_NE(p.GetStrand(), 0);
    }
}

// The report's lines are the primers to order: each written from its 5' end, the anti-sense
// ones too, so that its letters read backwards pair base by base with the sense strand.
TEST_F(BatchSearch, EveryPrimerLineReadsFiveToThreePrime)
{
    const fs::path folder = work / "one";
    fs::create_directories(folder);
    // With a single file in the folder, the working sequence and the primers left in the document
    // after the run belong to the summary being read.
    fs::copy_file(fs::path(VANTIRO_FIXTURES) / "search" / "batch" / "1_good.seq", folder / "1_good.seq");
    document->BatchFolder() = folder.string();
    document->DoMenuCommand(CommandIds::kBatchRunCommand);
    const std::vector<std::string> lines = LinesOf(report);
    // Three heading lines and six primer lines are indexed below, up to index 8.
    ASSERT_GE(lines.size(), 9u);
    const std::string& text = document->GetWorkingSequence();
    auto& primers = document->BatchPrimers();
    for (std::size_t i = 0; i < kLabels.size(); ++i) {
        const PCPrimer& primer = *primers[i];
        const std::string& line = lines[3 + i];
        ASSERT_TRUE(StartsWith(line, kLabels[i] + "5'-")) << line;
        std::string letters = line.substr(kLabels[i].size() + 3, line.size() - kLabels[i].size() - 6);
        const auto position = std::size_t(primer.GetPosition());
        // Strand 0 is the anti-sense strand. Its letters are reversed and then complemented to get
        // back the sense strand's text: AACG turns into GCAA, then CGTT.
        if (primer.GetStrand() == 0) {
            std::reverse(letters.begin(), letters.end());
            for (char& letter : letters)
                letter = letter == 'A' ? 'T' : letter == 'T' ? 'A' : letter == 'C' ? 'G' : 'C';
        }
        EXPECT_EQ(letters, text.substr(position, letters.size())) << line;
    }
}

// Each probe is sought from the base after the sense primer of its pair to the base before
// its anti-sense primer: the searches of the file are the pairs', the best probe's and the
// alternate probe's.
TEST_F(BatchSearch, EachProbeIsSoughtFromTheBaseAfterItsSensePrimer)
{
    const fs::path folder = work / "one";
    fs::create_directories(folder);
    fs::copy_file(fs::path(VANTIRO_FIXTURES) / "search" / "batch" / "1_good.seq", folder / "1_good.seq");
    document->BatchFolder() = folder.string();
    document->DoMenuCommand(CommandIds::kBatchRunCommand);
    ASSERT_EQ(host.senseRanges.size(), 3u);
    auto& primers = document->BatchPrimers();
    // Ranges include both ends, so the pair search over the whole sequence stops at length - 1.
    EXPECT_EQ(host.senseRanges[0], std::pair(0, document->GetWorkingLength() - 1));
    // Each triple holds the search's number and the indexes of the sense and anti-sense primers
    // that bound it.
    for (const auto& [search, sense, antisense] : {std::tuple{1, 0, 1}, std::tuple{2, 3, 4}}) {
        const PCPrimer& s = *primers[std::size_t(sense)];
        const PCPrimer& a = *primers[std::size_t(antisense)];
        EXPECT_EQ(host.senseRanges[std::size_t(search)],
                  std::pair(s.GetPosition() + int32_t(s.GetSequence().length()), a.GetPosition() - 1))
            << "search " << search;
    }
}

TEST_F(BatchSearch, SecondRunAppendsToTheReportWithoutAsking)
{
    std::ofstream(report) << "kept line\n";
    document->DoMenuCommand(CommandIds::kBatchRunCommand);
    const std::size_t once = LinesOf(report).size();
    document->DoMenuCommand(CommandIds::kBatchRunCommand);
    const std::vector<std::string> lines = LinesOf(report);
    EXPECT_EQ(lines.front(), "kept line");
    // Let a run write R lines. The first count is 1 + R with the kept line, and the second run
    // adds R + 3, the three being the heading, rule and name for the skipped file. That makes 2 *
    // (1 + R) - 1 + 3.
    EXPECT_EQ(lines.size(), 2 * once - 1 + 3) << "the second run's first summary names 6_short.seq of the first";
    EXPECT_TRUE(host.prompts.empty());
}

TEST_F(BatchSearch, FolderWithoutSequenceFilesSaysSoAndLeavesAnEmptyErrorFile)
{
    const fs::path empty = work / "empty";
    fs::create_directories(empty);
    std::ofstream(empty / "one.txt") << ">one\nACGT\n";
    std::ofstream(empty / "one.faa") << ">one\nMKTAYIAK\n";
    document->BatchFolder() = empty.string();
    document->DoMenuCommand(CommandIds::kBatchRunCommand);
    // The error list is created before the folder is found to hold nothing to search, so it exists
    // with no bytes in it, while the report is opened only when there is something to write.
    EXPECT_TRUE(fs::exists(work / "error.txt"));
    EXPECT_EQ(fs::file_size(work / "error.txt"), 0u);
    EXPECT_FALSE(fs::exists(report));
    EXPECT_EQ(messages.notes, std::vector<std::string>{"No sequence file in " + empty.string() +
                                                       ": the batch search reads *.seq, GenBank (*.gb *.gbk *.genbank "
                                                       "*.gbff), EMBL (*.embl *.emb) and FASTA (*.fasta *.fa *.fas "
                                                       "*.fna *.ffn) files."});
    EXPECT_EQ(host.closeAllCalls, 0) << "the design stays as it was";
}

TEST_F(BatchSearch, UnchosenFolderOrReportFileEndsTheRunQuietly)
{
    // The folder is asked for before the report file, and leaving either one empty ends the run
    // before error.txt is created.
    document->BatchFolder().clear();
    document->DoMenuCommand(CommandIds::kBatchRunCommand);
    EXPECT_EQ(host.prompts, std::vector<std::string>{"Directory to load sequences from:"});
    EXPECT_FALSE(fs::exists(work / "error.txt"));
    document->BatchFolder() = work.string();
    document->BatchReportFile().clear();
    document->DoMenuCommand(CommandIds::kBatchRunCommand);
    EXPECT_EQ(host.prompts.back(), "Enter a file to append text to:");
    EXPECT_FALSE(fs::exists(work / "error.txt"));
    EXPECT_TRUE(messages.errors.empty());
}

TEST_F(BatchSearch, AReportInAFolderThatIsMissingStopsTheRunBeforeItStarts)
{
    const fs::path unwritable = work / "no-such-folder" / "report.txt";
    document->BatchReportFile() = unwritable.string();
    document->DoMenuCommand(CommandIds::kBatchRunCommand);
    // The error list belongs in the report's folder and is opened first, so the missing folder
    // shows up as a failure of error.txt, before any search.
    EXPECT_EQ(messages.errors, std::vector<std::string>{"Unable to create error.txt file"});
    EXPECT_EQ(host.searchesOpened, 0);
    EXPECT_TRUE(messages.notes.empty());
}

TEST_F(BatchSearch, AReportThatCannotBeWrittenStopsTheRun)
{
    // A folder stands where the report should be. The error list can still be made beside it, so
    // the failure appears only when the first summary is written, after 1_good.seq was searched;
    // that accounts for the two closings.
    const fs::path folderNamed = work / "report-folder";
    fs::create_directories(folderNamed);
    document->BatchReportFile() = folderNamed.string();
    document->DoMenuCommand(CommandIds::kBatchRunCommand);
    EXPECT_EQ(messages.errors, std::vector<std::string>{"Could not open file " + folderNamed.string()});
    EXPECT_TRUE(LinesOf(work / "error.txt").empty()) << "the batch stopped after the first summary";
    EXPECT_EQ(host.closeAllCalls, 2);
    EXPECT_TRUE(messages.notes.empty());
}

TEST_F(BatchSearch, LongPathsAreKeptWhole)
{
    // The folder's name alone has 120 characters, so a path cut to a short fixed length would not
    // lead to the file looked for below.
    const fs::path deep = work / std::string(120, 'd');
    fs::create_directories(deep);
    document->BatchReportFile() = (deep / "report.txt").string();
    document->DoMenuCommand(CommandIds::kBatchRunCommand);
    EXPECT_TRUE(fs::exists(deep / "report.txt"));
}

TEST_F(BatchSearch, TheReportNamesTheUnifiedModelAndGivesItsTm)
{
    const AnalysisConditions before = PAnalysisSettings::Current().GetConditions();
    AnalysisConditions unified = before;
    unified.model = ThermodynamicModel::unified;
    unified.saltCorrection = SaltCorrection::owczarzy2008;
    unified.monovalentMolar = 0.05;
    unified.magnesiumMolar = 0.0015;
    PAnalysisSettings::Current().SetConditions(unified);
    document->DoMenuCommand(CommandIds::kBatchRunCommand);
    // The settings are shared by the whole process. They are put back before the first check,
    // since a failing check may leave the test early and later tests would then run under the
    // unified model.
    PAnalysisSettings::Current().SetConditions(before);
    const std::vector<std::string> lines = LinesOf(report);
    ExpectSummary(lines, 0, "1_good.seq", "Unified model, salt correction Owczarzy 2008");
    // The report writes the primer between the marks of its ends: 5'-...-3'.
    const std::string marked = lines.at(4).substr(kLabels[0].size());
    ASSERT_TRUE(marked.starts_with("5'-") && marked.ends_with("-3'")) << marked;
    const std::string sense = marked.substr(3, marked.size() - 6);
    // The model's line moves everything after it down by one: primer lines start at index 4 and
    // result rows at 12, where a summary without it has them at 3 and 11.
    std::istringstream row(lines.at(12).substr(kLabels[0].size()));
    std::vector<std::string> fields;
    for (std::string field; std::getline(row, field, '\t');) {
        fields.push_back(field);
    }
    char expected[16];
    std::snprintf(expected, sizeof expected, "%.1f", double(PPrimerProperties::MeltingTemperature(sense, unified)));
    // A row holds seven values under six column titles, so the melting temperature is at index 3
    // and not where the header's own count would put it. The expected text is rounded to one
    // decimal as in the row.
    EXPECT_EQ(fields.at(3), expected) << sense;
}

TEST_F(BatchSearch, SummaryWithoutResultsIsNoted)
{
    document->DoMenuCommand(CommandIds::kBatchSummaryCommand);
    EXPECT_EQ(messages.notes, std::vector<std::string>{"Please run a search before displaying results."});
    EXPECT_FALSE(fs::exists(report));
}

TEST(BatchProbeChoice, NearestToHalfGcCutsTheFractionAndTheFirstWins)
{
    // GC% 47.6 (10 of 21) and 52.4 (11 of 21): both at distance 2.
    RWSortedVector primers;
    const std::string lower = "GGGGGGGGGGAAAAAAAAAAA";
    const std::string higher = "GGGGGGGGGGGAAAAAAAAAA";
    auto* first = new PCPrimer(0, 21, lower, int16_t{1}, int16_t{0}, int16_t{0});
    auto* second = new PCPrimer(0, 21, higher, int16_t{1}, int16_t{0}, int16_t{0});
    primers.insert(first);
    primers.insert(second);
    const PCPrimer* chosen = PBatchFileSearch::NearestToHalfGc(primers);
    // Compared with the vector's first element and not with the first one inserted, because the
    // sorted vector decides the order of the two.
    EXPECT_EQ(chosen, primers.at(0));
    // The vector holds plain pointers, so the primers made above must be deleted through it; the
    // chosen pointer is not valid after this.
    primers.clearAndDestroy();
}

// The suffixes of the sequence files the batch reads, whatever their case; protein FASTA and
// other files stay out.
TEST(BatchFileNames, SeqGenBankEmblAndNucleotideFastaFilesAreRead)
{
    // The suffix must follow a dot and be the last one: a bare gb is refused, and so are a.seq.txt
    // and a.fasta.gz.
    const std::pair<const char*, bool> cases[] = {
        {"a.seq", true},    {"A.SEQ", true},   {"a.gb", true},     {"a.gbk", true},   {"a.genbank", true},
        {"a.GBFF", true},   {"a.embl", true},  {"a.emb", true},    {"a.fasta", true}, {"a.fa", true},
        {"a.fas", true},    {"a.fna", true},   {"a.ffn", true},    {"a.faa", false},  {"a.txt", false},
        {"a.aln", false},   {"gb", false},     {"a.seq.txt", false}, {"a.fasta.gz", false},
    };
    for (const auto& [name, read] : cases)
        EXPECT_EQ(PBatchSearch::IsSequenceFileName(name), read) << name;
}

TEST(BatchEndNote, CountsFilesAndNamesBothFiles)
{
    PBatchSearch::Tally one;
    one.searched = 1;
    EXPECT_EQ(PBatchSearch::EndNote(one, "/r/report.txt", "/r/error.txt"),
              "Batch search done: 1 file searched, 0 refused.\nReport: /r/report.txt\nError list: /r/error.txt");
    // Files without a probe and skipped files are mentioned only when there are some, whereas the
    // refused count is written even at 0.
    PBatchSearch::Tally withoutProbe;
    withoutProbe.searched = 3;
    withoutProbe.withoutProbe = 1;
    EXPECT_EQ(PBatchSearch::EndNote(withoutProbe, "r", "e"),
              "Batch search done: 3 files searched (1 without a hybridization probe), 0 refused.\nReport: r\nError list: e");
    PBatchSearch::Tally cancelled;
    cancelled.refused = 3;
    cancelled.skipped = 1;
    // A file name here is what turns the note from done to cancelled.
    cancelled.cancelledAt = "b.seq";
    EXPECT_EQ(PBatchSearch::EndNote(cancelled, "r", "e"),
              "Batch search cancelled at b.seq: 0 files searched, 3 refused, 1 skipped as shorter than 250 bases."
              "\nReport: r\nError list: e");
}

struct ProductRangeCase {
    int32_t bases;
    int32_t productMax;
};

// GoogleTest finds this by the type's namespace, so it has to stay in the same one as the struct.
// Without it a failing case would be shown as raw bytes.
void PrintTo(const ProductRangeCase& c, std::ostream* os)
{
    *os << c.bases << " bases";
}

class BatchProductRange : public BatchSearch, public testing::WithParamInterface<ProductRangeCase> {};

// Poly-A files find no pairs, so the run is short; the document keeps the ranges of the file.
TEST_P(BatchProductRange, ProductsFrom200ToTheLengthButAtMost400)
{
    const ProductRangeCase c = GetParam();
    const fs::path folder = work / "sequences";
    fs::create_directories(folder);
    std::ofstream(folder / "polyA.seq") << ">polyA\n" << std::string(static_cast<std::size_t>(c.bases), 'A') << "\n";
    document->BatchFolder() = folder.string();
    document->DoMenuCommand(CommandIds::kBatchRunCommand);
    EXPECT_EQ(document->GetProductMin(), 200);
    EXPECT_EQ(document->GetProductMax(), c.productMax);
    // The last sense position is an index, 249 for a file of 250 bases.
    EXPECT_EQ(document->GetSenseLast(), c.bases - 1);
}

// 250 is the shortest length that is not skipped; 399, 400 and 401 stand on both sides of the
// upper limit, so 401 is the first length held back to 400.
INSTANTIATE_TEST_SUITE_P(Lengths, BatchProductRange,
                         testing::Values(ProductRangeCase{250, 250}, ProductRangeCase{399, 399},
                                         ProductRangeCase{400, 400}, ProductRangeCase{401, 400},
                                         ProductRangeCase{1000, 400}));
