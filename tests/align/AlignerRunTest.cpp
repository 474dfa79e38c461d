#include "GuiTest.h"
#include "support/TemporaryFolder.h"

#include "align/ClustalProcess.h"
#include "align/ClustalRun.h"
#include "align/ClustalRunCode.h"
#include "align/MSAlignmentSet.h"
#include "align/PAlignRunFolder.h"
#include "align/PAlignRunObserver.h"
#include "align/PClustalReader.h"
#include "align/PMSAlignParameter.h"
#include "platform/collect/RWCollectableString.h"
#include "platform/collect/RWOrdered.h"
#include "platform/os/OsChildProcess.h"
#include "platform/os/OsKeyStore.h"
#include "platform/os/OsProcess.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Stands in for the progress window: keeps every notification and the names and scores that
// the run record holds when each arrives.
class RecordingWindow : public PAlignRunObserver {
public:
    std::int16_t IsAborted() const override { return 0; }
    std::int16_t PollRun(std::int32_t code) override
    {
        codes.push_back(code);
        if (code == kClustalSequenceName)
            names.push_back(run->GetSeqName().GetName().str());
        if (code == kClustalPairwiseScore)
            pairs.emplace_back(run->GetPairwiseScore().GetFirst(), run->GetPairwiseScore().GetSecond());
        return 1;
    }

    const ClustalRun* run = nullptr;
    std::vector<std::int32_t> codes;
    std::vector<std::string> names;
    std::vector<std::pair<int, int>> pairs;
};

struct RunOutcome {
    bool started = false;
    std::vector<std::int32_t> codes;
    std::vector<std::string> names;
    std::vector<std::pair<int, int>> pairs;
    std::string error;
    double totalScore = 0.0;

    std::size_t Count(std::int32_t code) const
    {
        return static_cast<std::size_t>(std::count(codes.begin(), codes.end(), code));
    }
};

RunOutcome RunAligner(const std::vector<RWCString>& commandLine, const RWCString& folder)
{
    RecordingWindow window;
    ClustalRun run(&window);
    window.run = &run;
    ClustalProcess process(commandLine, folder, run);
    RunOutcome outcome;
    outcome.started = process.Start();
    if (outcome.started) {
        EXPECT_TRUE(process.WaitForEnd(120000));
    }
    outcome.codes = window.codes;
    outcome.names = window.names;
    outcome.pairs = window.pairs;
    outcome.error = run.GetErrorText().str();
    outcome.totalScore = run.GetTotalScore();
    return outcome;
}

std::string Adapter()
{
    return VANTIRO_ADAPTER;
}

std::string DataFolderOf(const std::string& program)
{
    return fs::path(program).parent_path().string() + "/";
}

RWOrdered Names(std::initializer_list<const char*> names)
{
    RWOrdered list;
    for (const char* name : names)
        list.append(new RWCollectableString(name));
    return list;
}

struct NameLists {
    NameLists()
        : protein(Names({"BLOSUM30", "PAM350", "Gonnet250", "Identity"})),
          dna(Names({"IUB", "ClustalW"})),
          orders(Names({"Aligned", "Input"})),
          formats(Names({"CLUSTALW", "NBRF/PIR", "PHYLIP", "GCG/MSF"}))
    {
    }
    ~NameLists()
    {
        for (RWOrdered* list : {&protein, &dna, &orders, &formats})
            list->clearAndDestroy();
    }
    PMSAlignParameter Parameters() const { return PMSAlignParameter(&protein, &dna, &protein, &dna, &orders, &formats); }

    RWOrdered protein;
    RWOrdered dna;
    RWOrdered orders;
    RWOrdered formats;
};

std::string Fixture(const std::string& name)
{
    return std::string(VANTIRO_FIXTURES) + "/align/" + name;
}

// The sequences of an aligner input file, by name, in upper case.
std::map<std::string, std::string> InputSequences(const std::string& path)
{
    std::map<std::string, std::string> sequences;
    std::ifstream in(path);
    std::string line;
    std::string name;
    while (std::getline(in, line)) {
        if (line.rfind(">", 0) == 0)
            name = line.substr(1);
        else if (!name.empty() && line != "//") {
            for (char c : line)
                sequences[name] += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    return sequences;
}

// The rows of a CLUSTAL file as plainly as it can be read: every line whose first word is a
// known name adds its second word to that row.
std::map<std::string, std::string> RowsAsWritten(const std::string& path, const std::map<std::string, std::string>& names)
{
    std::map<std::string, std::string> rows;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string name;
        std::string piece;
        if (words >> name >> piece && names.count(name))
            rows[name] += piece;
    }
    return rows;
}

std::string WithoutGaps(std::string row)
{
    row.erase(std::remove(row.begin(), row.end(), '-'), row.end());
    return row;
}

std::string WithoutTrailingGaps(std::string row)
{
    while (row.size() > 1 && row.back() == '-')
        row.pop_back();
    return row;
}

} // namespace

class AlignerAdapterTest : public GuiTest {
protected:
    RunOutcome Align(const std::string& fixture, bool slow = true)
    {
        fs::copy_file(Fixture(fixture), run.GetInputPath().str());
        PMSAlignParameter parameters = lists.Parameters();
        parameters.SetSlowPairwise(slow ? 1 : 0);
        return RunAligner(parameters.BuildCommandLine(DataFolderOf(Adapter()).c_str(), run), run.GetFolder());
    }

    NameLists lists;
    PAlignRunFolder run;
};

struct AlignedCase {
    const char* fixture;
    bool slow;
    std::vector<std::string> names;
};

class AlignerAdapterAlignsTest : public AlignerAdapterTest, public testing::WithParamInterface<AlignedCase> {};

TEST_P(AlignerAdapterAlignsTest, RunRecordHoldsNamesAndScoresAndTheReaderGivesClustalwsRows)
{
    const RunOutcome outcome = Align(GetParam().fixture, GetParam().slow);
    ASSERT_TRUE(outcome.started);
    EXPECT_EQ(outcome.error, "");
    ASSERT_FALSE(outcome.codes.empty());
    EXPECT_EQ(outcome.codes.front(), kClustalStart);
    EXPECT_EQ(outcome.codes.back(), kClustalEnd);
    EXPECT_EQ(outcome.Count(kClustalError), 0u);
    EXPECT_EQ(outcome.names, GetParam().names);
    EXPECT_EQ(outcome.pairs, (std::vector<std::pair<int, int>>{{1, 2}, {1, 3}, {2, 3}}));
    EXPECT_EQ(outcome.Count(kClustalPairwiseStage), 1u);
    EXPECT_EQ(outcome.Count(kClustalMultipleStage), 1u);
    EXPECT_EQ(outcome.Count(kClustalGroup), 2u);
    EXPECT_EQ(outcome.Count(kClustalTotalScore), 1u);
    EXPECT_GT(outcome.totalScore, 0.0);

    RWCString error;
    std::unique_ptr<MSAlignmentSet> set = PClustalReader::ReadRunOutput(run.GetOutputPath(), "/data/", error);
    ASSERT_NE(set, nullptr) << error;
    const std::map<std::string, std::string> input = InputSequences(run.GetInputPath().str());
    const std::map<std::string, std::string> written = RowsAsWritten(run.GetOutputPath().str(), input);
    ASSERT_EQ(set->GetRowCount(), input.size());
    for (std::size_t row = 1; row <= set->GetRowCount(); ++row) {
        const std::string name = set->GetRowName(row).str();
        EXPECT_EQ(set->GetRowSequence(row).str(), WithoutTrailingGaps(written.at(name))) << name;
        EXPECT_EQ(WithoutGaps(set->GetRowSequence(row).str()), input.at(name)) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, AlignerAdapterAlignsTest,
    testing::Values(AlignedCase{"dna3.seq", true, {"seqA", "seqB", "seqC"}},
                    AlignedCase{"dna3.seq", false, {"seqA", "seqB", "seqC"}},
                    AlignedCase{"protein3.seq", true, {"hsp1", "hsp2", "hsp3"}},
                    AlignedCase{"identical.seq", true, {"same1", "same2", "same3"}}));

TEST_F(AlignerAdapterTest, IdenticalSequencesAlignWithoutGaps)
{
    ASSERT_EQ(Align("identical.seq").error, "");
    RWCString error;
    std::unique_ptr<MSAlignmentSet> set = PClustalReader::ReadRunOutput(run.GetOutputPath(), "/data/", error);
    ASSERT_NE(set, nullptr) << error;
    for (std::size_t row = 1; row <= 3; ++row)
        EXPECT_EQ(set->GetRowSequence(row), RWCString("ACGTACGTTAGCTAGCTAGG"));
}

struct FailedCase {
    const char* fixture;
    const char* error;
};

class AlignerAdapterFailsTest : public AlignerAdapterTest, public testing::WithParamInterface<FailedCase> {};

TEST_P(AlignerAdapterFailsTest, SaysWhyAndEnds)
{
    const RunOutcome outcome = Align(GetParam().fixture);
    ASSERT_TRUE(outcome.started);
    EXPECT_EQ(outcome.error, GetParam().error);
    EXPECT_EQ(outcome.Count(kClustalError), 1u);
    ASSERT_FALSE(outcome.codes.empty());
    EXPECT_EQ(outcome.codes.back(), kClustalEnd);
    EXPECT_FALSE(fs::exists(run.GetOutputPath().str()));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, AlignerAdapterFailsTest,
                         testing::Values(FailedCase{"one.seq", " Only 1 sequence, cannot do multiple alignment"},
                                         FailedCase{"empty.seq", " No sequences in file. No alignment!"}));

// Sets an environment variable for one test.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable()
    {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST_F(AlignerAdapterTest, MissingClustalwIsToldAndTheRunEnds)
{
    // A path too long for the message gives up its folders, not its file's name.
    ScopedVariable missing("VANTIRO_CLUSTALW", run.GetFolder().str() + "/" + std::string(60, 'f') + "/no-clustalw");
    const RunOutcome outcome = Align("dna3.seq");
    ASSERT_TRUE(outcome.started);
    EXPECT_EQ(outcome.codes, (std::vector<std::int32_t>{kClustalStart, kClustalError, kClustalEnd}));
    EXPECT_EQ(outcome.error, " cannot run .../no-clustalw: No such file or directory");
}

struct OptionCase {
    const char* option;
    const char* error;
};

class AlignerAdapterOptionTest : public AlignerAdapterTest, public testing::WithParamInterface<OptionCase> {};

TEST_P(AlignerAdapterOptionTest, RefusesWhatClustalwShouldNotBeGiven)
{
    fs::copy_file(Fixture("dna3.seq"), run.GetInputPath().str());
    const RunOutcome outcome =
        RunAligner({RWCString(Adapter()), "/INFILE=" + run.GetInputPath(), RWCString(GetParam().option)}, run.GetFolder());
    EXPECT_EQ(outcome.codes, (std::vector<std::int32_t>{kClustalStart, kClustalError, kClustalEnd}));
    EXPECT_NE(outcome.error.find(GetParam().error), std::string::npos) << outcome.error;
    EXPECT_FALSE(fs::exists(run.GetOutputPath().str()));
}

INSTANTIATE_TEST_SUITE_P(
    Options, AlignerAdapterOptionTest,
    testing::Values(OptionCase{"/BOGUS=1", "unknown option /BOGUS"},
                    OptionCase{"/dnamatrix=/etc/passwd", "does not take the value"},
                    OptionCase{"/KTUPLE=two", "does not take the value"},
                    OptionCase{"/OUTFILE=relative.aln", "does not take the value"},
                    OptionCase{"-INFILE=x", "not an option"}));

// A line feed in the output's name stays inside the one message that names it: it cannot end
// the run with an end banner of its own.
TEST_F(AlignerAdapterTest, ALineFeedInTheOutputsNameForgesNoMessage)
{
    fs::copy_file(Fixture("dna3.seq"), run.GetInputPath().str());
    const RunOutcome outcome =
        RunAligner({RWCString(Adapter()), "/INFILE=" + run.GetInputPath(),
                    RWCString("/OUTFILE=/x\nClustalw terminated normally\n/y.aln")},
                   run.GetFolder());
    EXPECT_EQ(outcome.codes, (std::vector<std::int32_t>{kClustalStart, kClustalError, kClustalEnd}));
    EXPECT_EQ(outcome.error, " cannot write /x?Clustalw terminated normally?/y.aln: No such...");
}

TEST_F(AlignerAdapterTest, ChangedParametersReachClustalw)
{
    PMSAlignParameter parameters = lists.Parameters();
    parameters.SetDnaMatrix("ClustalW");
    parameters.SetGapOpen(15.0);
    parameters.SetDelayDivergence(30);
    fs::copy_file(Fixture("dna3.seq"), run.GetInputPath().str());
    const RunOutcome outcome =
        RunAligner(parameters.BuildCommandLine(DataFolderOf(Adapter()).c_str(), run), run.GetFolder());
    EXPECT_EQ(outcome.error, "");
    EXPECT_TRUE(fs::exists(run.GetOutputPath().str()));
}

// A run that fails removes only what it made: a file already at the output's name stays.
TEST_F(AlignerAdapterTest, AFailedRunLeavesAFileThatStoodAtTheOutputsName)
{
    TemporaryFolder hand;
    const std::string important = hand.PathOf("important.txt");
    TemporaryFolder::WriteAll(important, "the user's notes");
    const std::string fake = hand.PathOf("failing-clustalw");
    // Writes part of an alignment where it is told, then fails.
    TemporaryFolder::WriteAll(fake, "#!/bin/sh\nfor a; do case $a in -OUTFILE=*) echo CLUSTAL > \"${a#-OUTFILE=}\";; esac; done\nexit 1\n");
    fs::permissions(fake, fs::perms::owner_all);
    for (const std::string& clustalw : {std::string("/usr/bin/clustalw"), fake}) {
        ScopedVariable program("VANTIRO_CLUSTALW", clustalw);
        OsChildProcess adapter;
        ASSERT_TRUE(adapter.Start(Adapter(), {"/INFILE=" + hand.PathOf("missing.seq"), "/OUTFILE=" + important}));
        EXPECT_TRUE(adapter.WaitForEnd(60000));
        EXPECT_EQ(TemporaryFolder::ReadAll(important), "the user's notes") << clustalw;
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(hand.Folder()))
            left.push_back(entry.path().filename().string());
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, (std::vector<std::string>{"failing-clustalw", "important.txt"})) << clustalw;
    }
}

// The end of the adapter, by its own end signal or by a kill, ends the clustalw it runs.
class AlignerAdapterEndTest : public AlignerAdapterTest, public testing::WithParamInterface<int> {};

// The shell makes the file before it writes the number, so a file that exists may still be
// empty: wait for a whole line.
pid_t ReadId(const std::string& path)
{
    for (int wait = 0; wait < 500; ++wait) {
        std::ifstream in(path);
        std::string line;
        if (std::getline(in, line) && !in.eof())
            return static_cast<pid_t>(std::stol(line));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return 0;
}

TEST_P(AlignerAdapterEndTest, EndsItsClustalw)
{
    const std::string pidFile = run.GetFolder().str() + "/clustalw.pid";
    TemporaryFolder fakes;
    const std::string fake = fakes.PathOf("slow-clustalw");
    TemporaryFolder::WriteAll(fake, "#!/bin/sh\necho $$ > " + pidFile + "\nexec sleep 60\n");
    fs::permissions(fake, fs::perms::owner_all);
    ScopedVariable slow("VANTIRO_CLUSTALW", fake);
    fs::copy_file(Fixture("dna3.seq"), run.GetInputPath().str());

    OsChildProcess adapter;
    ASSERT_TRUE(adapter.Start(Adapter(), {"/INFILE=" + run.GetInputPath().str()}));
    const pid_t clustalw = ReadId(pidFile);
    ASSERT_TRUE(OsProcess::IsRunning(clustalw));

    kill(adapter.GetProcessId(), GetParam());
    EXPECT_TRUE(adapter.WaitForEnd(10000));
    for (int wait = 0; wait < 500 && OsProcess::IsRunning(clustalw); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(OsProcess::IsRunning(clustalw));
}

INSTANTIATE_TEST_SUITE_P(Signals, AlignerAdapterEndTest, testing::Values(SIGTERM, SIGKILL));


bool EndsSoon(pid_t id)
{
    for (int wait = 0; wait < 500 && OsProcess::IsRunning(id); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return !OsProcess::IsRunning(id);
}

TEST_F(AlignerAdapterTest, DeathOfItsParentEndsTheAdapterAndItsClustalw)
{
    const std::string clustalwPid = run.GetFolder().str() + "/clustalw.pid";
    const std::string adapterPid = run.GetFolder().str() + "/adapter.pid";
    TemporaryFolder fakes;
    const std::string fake = fakes.PathOf("slow-clustalw");
    TemporaryFolder::WriteAll(fake, "#!/bin/sh\necho $$ > " + clustalwPid + "\nexec sleep 60\n");
    fs::permissions(fake, fs::perms::owner_all);
    ScopedVariable slow("VANTIRO_CLUSTALW", fake);
    fs::copy_file(Fixture("dna3.seq"), run.GetInputPath().str());

    OsChildProcess parent;
    ASSERT_TRUE(parent.Start("/bin/sh", {"-c", "\"$0\" \"$1\" > /dev/null & echo $! > \"$2\"; wait", Adapter(),
                                         "/INFILE=" + run.GetInputPath().str(), adapterPid}));
    const pid_t adapter = ReadId(adapterPid);
    const pid_t clustalw = ReadId(clustalwPid);
    ASSERT_TRUE(OsProcess::IsRunning(adapter));
    ASSERT_TRUE(OsProcess::IsRunning(clustalw));

    kill(parent.GetProcessId(), SIGKILL);
    EXPECT_TRUE(parent.WaitForEnd(10000));
    EXPECT_TRUE(EndsSoon(adapter));
    EXPECT_TRUE(EndsSoon(clustalw));
}

// A scripted stand-in for the adapter, for the protocol's edge cases.
class FakeAlignerTest : public GuiTest {
protected:
    std::vector<RWCString> Fake(const std::string& script)
    {
        const std::string path = folder.PathOf("clustalw");
        TemporaryFolder::WriteAll(path, "#!/bin/sh\n" + script);
        fs::permissions(path, fs::perms::owner_all);
        return {RWCString(path)};
    }

    TemporaryFolder folder;
};

struct ProtocolCase {
    const char* what;
    std::string script;
    std::vector<std::int32_t> codes;
    std::string error;
};

class FakeAlignerProtocolTest : public FakeAlignerTest, public testing::WithParamInterface<ProtocolCase> {};

TEST_P(FakeAlignerProtocolTest, EndsTheRunAndSaysHow)
{
    const RunOutcome outcome = RunAligner(Fake(GetParam().script), folder.Folder().string());
    ASSERT_TRUE(outcome.started) << GetParam().what;
    EXPECT_EQ(outcome.codes, GetParam().codes) << GetParam().what;
    EXPECT_EQ(outcome.error, GetParam().error) << GetParam().what;
}

const std::string longError = "Alignment_Error " + std::string(90, 'x');

INSTANTIATE_TEST_SUITE_P(
    Scripts, FakeAlignerProtocolTest,
    testing::Values(
        ProtocolCase{"a whole run", "echo 'CLUSTAL W (1.7) Multiple Sequence Alignments'\necho 'SequenceNameInfo a 1'\n"
                                    "echo 'Total_Alignment_Score 12'\necho 'Clustalw terminated normally'\n",
                     {kClustalStart, kClustalSequenceName, kClustalTotalScore, kClustalEnd}, ""},
        ProtocolCase{"no last message", "echo 'CLUSTAL W (1.7) Multiple Sequence Alignments'\n",
                     {kClustalStart, kClustalError, kClustalEnd},
                     " The aligner ended before it finished the alignment (exit status 0)."},
        ProtocolCase{"no last message and a failing status", "echo 'Start of Pairwise alignments'\nexit 3\n",
                     {kClustalPairwiseStage, kClustalError, kClustalEnd},
                     " The aligner ended before it finished the alignment (exit status 3)."},
        ProtocolCase{"error text", "echo 'Alignment_Error No sequences in file'\necho 'Clustalw terminated normally'\n",
                     {kClustalError, kClustalEnd}, " No sequences in file"},
        ProtocolCase{"a long line is one message", "echo '" + longError + "'\necho 'Clustalw terminated normally'\n",
                     {kClustalError, kClustalEnd}, " " + std::string(90, 'x')},
        ProtocolCase{"a last line without its line end", "printf 'Clustalw terminated normally'\n", {kClustalEnd}, ""},
        ProtocolCase{"nothing after the end banner counts",
                     "echo 'Clustalw terminated normally'\necho 'Alignment_Error late'\nexit 1\n", {kClustalEnd}, ""},
        ProtocolCase{"killed mid-run", "echo 'Start of Pairwise alignments'\nkill -9 $$\n",
                     {kClustalPairwiseStage, kClustalError, kClustalEnd},
                     " The aligner was stopped before it finished the alignment."}));

TEST_F(FakeAlignerTest, MissingAlignerIsReportedToTheRunAndTheProgramGoesOn)
{
    RecordingWindow window;
    ClustalRun run(&window);
    window.run = &run;
    ClustalProcess process({RWCString(folder.PathOf("absent/clustalw"))}, folder.Folder().string(), run);
    EXPECT_FALSE(process.Start());
    EXPECT_EQ(window.codes, (std::vector<std::int32_t>{kClustalError, kClustalEnd}));
    EXPECT_NE(run.GetErrorText().str().find("absent/clustalw"), std::string::npos) << run.GetErrorText();
    EXPECT_NE(run.GetErrorText().str().find("No such file"), std::string::npos) << run.GetErrorText();
    EXPECT_EQ(process.IsRunning(), 0);
}

TEST_F(FakeAlignerTest, TerminatedRunIsToldItsEndOnly)
{
    RecordingWindow window;
    ClustalRun run(&window);
    window.run = &run;
    ClustalProcess process(Fake("echo 'CLUSTAL W (1.7) Multiple Sequence Alignments'\nexec sleep 60\n"),
                           folder.Folder().string(), run);
    ASSERT_TRUE(process.Start());
    EXPECT_EQ(process.IsRunning(), 1);
    for (int wait = 0; wait < 500 && window.codes.empty(); ++wait) {
        WindowProbe::Settle();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    process.Terminate();
    EXPECT_EQ(process.IsRunning(), 0);
    EXPECT_TRUE(process.WaitForEnd(10000));
    EXPECT_EQ(window.codes, (std::vector<std::int32_t>{kClustalStart, kClustalEnd}));
    EXPECT_EQ(run.GetErrorText(), RWCString());
}

TEST_F(FakeAlignerTest, EachStartRecordsItsAlignersId)
{
    ClustalRun run(nullptr);
    const std::vector<RWCString> aligner = Fake("exec sleep 60\n");
    ClustalProcess first(aligner, folder.Folder().string(), run);
    ASSERT_TRUE(first.Start());
    ClustalProcess second(aligner, folder.Folder().string(), run);
    ASSERT_TRUE(second.Start());
    const std::optional<std::uint32_t> recorded =
        OsKeyStore("PreocessID").GetValue(ClustalProcess::ValueNameFor(aligner.front().str()));
    ASSERT_TRUE(recorded.has_value());
    EXPECT_EQ(*recorded, static_cast<std::uint32_t>(second.GetProcessId()));
    EXPECT_NE(first.GetProcessId(), second.GetProcessId());
    first.Terminate();
    second.Terminate();
    EXPECT_TRUE(first.WaitForEnd(10000));
    EXPECT_TRUE(second.WaitForEnd(10000));
}

// A process that stays until it is ended, started from a copy of sleep at `program`.
class Sleeper {
public:
    explicit Sleeper(const std::string& program)
    {
        if (program != "/bin/sleep") {
            fs::create_directories(fs::path(program).parent_path());
            fs::copy_file("/bin/sleep", program);
        }
        EXPECT_TRUE(process.Start(program, {"60"}));
    }
    ~Sleeper()
    {
        process.End(100);
        process.WaitForEnd(5000);
    }
    pid_t Id() const { return process.GetProcessId(); }
    bool EndedSoon()
    {
        return process.WaitForEnd(5000);
    }

private:
    OsChildProcess process;
};

TEST_F(FakeAlignerTest, StaleAlignerOfThisHomeFolderIsEndedBeforeTheNextStart)
{
    const std::string aligner = folder.PathOf("home/data/clustalw");
    Sleeper stale(aligner);
    ClustalProcess::RecordProcessId(aligner, stale.Id());
    ClustalRun run(nullptr);
    ClustalProcess next({RWCString(aligner), "1"}, folder.Folder().string(), run);
    ASSERT_TRUE(next.Start());
    EXPECT_TRUE(stale.EndedSoon());
    EXPECT_TRUE(next.WaitForEnd(10000));
}

TEST_F(FakeAlignerTest, RecordedProcessOfAnotherProgramOrHomeFolderIsLeftAlone)
{
    Sleeper other("/bin/sleep");
    Sleeper otherHome(folder.PathOf("other-home/data/clustalw"));
    const std::string aligner = folder.PathOf("home/data/clustalw");
    for (pid_t recorded : {other.Id(), otherHome.Id()}) {
        ClustalProcess::RecordProcessId(aligner, recorded);
        ClustalProcess::EndStaleProcess(aligner);
    }
    EXPECT_TRUE(OsProcess::IsRunning(other.Id()));
    EXPECT_TRUE(OsProcess::IsRunning(otherHome.Id()));
}

// Each home folder keeps its own record: a run from another home folder does not make this
// folder's stale aligner be forgotten.
TEST_F(FakeAlignerTest, EachHomeFolderKeepsItsOwnStaleAligner)
{
    const std::string aligner = folder.PathOf("home/data/clustalw");
    const std::string otherAligner = folder.PathOf("other-home/data/clustalw");
    Sleeper stale(aligner);
    Sleeper otherStale(otherAligner);
    ClustalProcess::RecordProcessId(aligner, stale.Id());
    ClustalProcess::RecordProcessId(otherAligner, otherStale.Id());
    EXPECT_NE(ClustalProcess::ValueNameFor(aligner), ClustalProcess::ValueNameFor(otherAligner));
    ClustalProcess::EndStaleProcess(aligner);
    EXPECT_TRUE(stale.EndedSoon());
    EXPECT_TRUE(OsProcess::IsRunning(otherStale.Id()));
}

TEST_F(FakeAlignerTest, RecordedIdOfThisProgramIsLeftAlone)
{
    ClustalProcess::RecordProcessId(OsProcess::CurrentExecutable(), OsProcess::CurrentId());
    ClustalProcess::EndStaleProcess(OsProcess::CurrentExecutable());
    EXPECT_TRUE(OsProcess::IsRunning(OsProcess::CurrentId()));
}
