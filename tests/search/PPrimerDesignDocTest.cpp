#include "PDesignFixture.h"

#include "common/CommandIds.h"
#include "primer/PAnalysisSettings.h"
#include "primer/PCPrimer.h"
#include "primer/PPair.h"

namespace {

// Turns the address of a local int into a distinct window pointer. No window stands behind it, so
// it may be compared and used as a key but must not be dereferenced. The same tag gives the same
// pointer each time.
PDependentWindow* Window(int& tag)
{
    return reinterpret_cast<PDependentWindow*>(&tag);
}

}  // namespace

using PrimerDesignDoc = PDesignFixture;

// Both global references must be cleared when the document goes, or they would point to a
// destroyed object. After the reset, doc itself dangles and must not be used.
TEST_F(PrimerDesignDoc, IsTheCurrentDocumentFromConstructionToDestruction)
{
    PPrimerDesignDoc& doc = Open(RandomBases(100, 1));
    EXPECT_EQ(PPrimerDesignDoc::itsCurrent, &doc);
    EXPECT_EQ(PAnalysisSettings::Current().GetDesignDocument(), &doc);
    document.reset();
    EXPECT_EQ(PPrimerDesignDoc::itsCurrent, nullptr);
    EXPECT_EQ(PAnalysisSettings::Current().GetDesignDocument(), nullptr);
}

// A sequence length with the product limits a newly opened document should take from it.
struct ProductCase {
    std::size_t length;
    int32_t smallest;
    int32_t largest;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the namespace of ProductCase.
void PrintTo(const ProductCase& c, std::ostream* os)
{
    *os << c.length << " bases";
}

class ProductLength : public PDesignFixture, public testing::WithParamInterface<ProductCase> {};

TEST_P(ProductLength, FollowsTheSequenceLength)
{
    const ProductCase c = GetParam();
    PPrimerDesignDoc& doc = Open(RandomBases(c.length, 2));
    EXPECT_EQ(doc.GetProductMin(), c.smallest);
    EXPECT_EQ(doc.GetProductMax(), c.largest);
}

// Lengths 300 and 301 sit on either side of the step where the minimum goes from 20 to 100. The
// maximum equals the length for 120, 300 and 301, but 800 bases give 500.
INSTANTIATE_TEST_SUITE_P(Lengths, ProductLength,
                         testing::Values(ProductCase{300, 20, 300}, ProductCase{301, 100, 301},
                                         ProductCase{800, 100, 500}, ProductCase{120, 20, 120}));

TEST_F(PrimerDesignDoc, RangesCoverTheTextWhateverTheNumbering)
{
    // Ranges are zero-based offsets into the text, so 100 bases run from 0 to 99 whether the first
    // base is numbered 1 or -10.
    for (const int32_t firstBase : {1, -10}) {
        PPrimerDesignDoc& doc = Open(RandomBases(100, 3), firstBase);
        EXPECT_EQ(doc.GetSenseFirst(), 0);
        EXPECT_EQ(doc.GetSenseLast(), 99) << firstBase;
        EXPECT_EQ(doc.GetAntisenseFirst(), 0);
        EXPECT_EQ(doc.GetAntisenseLast(), 99) << firstBase;
    }
    // Works on the document left open by the last pass. Both ends lie just outside the text and
    // are pulled in to 0 and 99, not rejected.
    document->SetSenseRange(-5, 100);
    EXPECT_EQ(document->GetSenseFirst(), 0);
    EXPECT_EQ(document->GetSenseLast(), 99);
}

TEST_F(PrimerDesignDoc, DefaultPairIsTheFirstPrimerLengthOfBothStrands)
{
    const std::string sequence = RandomBases(200, 4);
    PPrimerDesignDoc& doc = Open(sequence);
    ASSERT_TRUE(doc.MakeCurrentPair(0, 0));
    const PPair* pair = doc.GetCurrentPair();
    ASSERT_TRUE(pair);
    EXPECT_EQ(std::string(pair->GetSense()->GetSequence()), sequence.substr(0, 20));
    // Read from 3' to 5', the antisense primer lines up with the sense strand, so it equals the
    // complement of the same first 20 bases without any reversal.
    EXPECT_EQ(std::string(pair->GetAntisense()->GetSequence3to5()), ComplementOf(sequence).substr(0, 20));
    EXPECT_EQ(pair->GetAntisense()->GetStrand(), 0);
}

TEST_F(PrimerDesignDoc, ConsensusPairTakesTheFirstGapFreeWindowOfTheMajority)
{
    const std::string tail = RandomBases(20, 5);
    // The gaps stand at offsets 2 and 22 with 19 bases between them, one short of a 20-base
    // primer. The first window without a gap therefore starts at 23, which is the length of 43
    // minus 20.
    const std::string majority = "AA-" + std::string(19, 'A') + "-" + tail;
    PPrimerDesignDoc& doc = OpenConsensus(majority, majority);
    // The arguments do not decide the place here: the primer is expected at 23, not at 7.
    ASSERT_TRUE(doc.MakeCurrentPair(7, 7));
    EXPECT_EQ(doc.GetCurrentPair()->GetSense()->GetPosition(), static_cast<int>(majority.size()) - 20);
    EXPECT_EQ(std::string(doc.GetCurrentPair()->GetSense()->GetSequence()), tail);
    EXPECT_TRUE(messages.notes.empty());
}

TEST_F(PrimerDesignDoc, ConsensusWithAGapInEveryWindowOrTooShortMakesNoPair)
{
    // No stretch between the gaps is 20 bases long, so the scan runs out of windows and tells the
    // user so.
    const std::string gapped = "AAAAAAAAAA-AAAAAAAAAAAAAAAAAAA-AAAAAAAAA";
    EXPECT_FALSE(OpenConsensus(gapped, gapped).MakeCurrentPair(0, 0));
    EXPECT_EQ(messages.notes, std::vector<std::string>{"No default primers were found on the given consensus sequence."});
    // Cleared so that the next check sees only what the second document reports.
    messages.notes.clear();
    // Eight bases cannot hold one 20-base window. This case fails too, but without a note.
    EXPECT_FALSE(OpenConsensus("ACGTACGT", "ACGTACGT").MakeCurrentPair(0, 0));
    EXPECT_TRUE(messages.notes.empty());
    EXPECT_EQ(document->GetCurrentPair(), nullptr);
}

TEST_F(PrimerDesignDoc, ConsensusSwitchChangesTheWorkingTextsButNotTheLength)
{
    // The two texts differ at offsets 4 and 15, where the minority has N and a gap and the
    // majority has A. Both are 20 long, so the length cannot show which is in use.
    const std::string minority = "ACGTNACGTACGTAC-GTAC";
    const std::string majority = "ACGTAACGTACGTACAGTAC";
    PPrimerDesignDoc& doc = OpenConsensus(minority, majority);
    doc.UseConsensus(true);
    EXPECT_EQ(doc.GetWorkingSequence(), majority);
    EXPECT_EQ(doc.GetWorkingAntisense(), ComplementOf(majority));
    // GetWorkSequence is not GetWorkingSequence: it keeps returning the minority text while the
    // switch changes the other.
    EXPECT_EQ(doc.GetWorkSequence(), minority) << "the consensus strings stay";
    doc.UseConsensus(false);
    EXPECT_EQ(doc.GetWorkingSequence(), minority);
    EXPECT_EQ(doc.GetWorkingAntisense(), ComplementOf(minority));
    EXPECT_EQ(doc.GetWorkingLength(), 20);
}

TEST_F(PrimerDesignDoc, AppendedSequencesStopAtTheLimitAndTheNoteNamesTheAcceptedFiles)
{
    PPrimerDesignDoc& doc = Open(RandomBases(1000, 6));
    // The first file brings the 1000 bases to about 31000, and the second would take them to about
    // 56000 and is refused. The third has only 10 bases and would fit, but it is not added either,
    // since the first refusal ends the selection.
    host.chosenFiles = std::vector<std::string>{"/seqs/first.seq", "/seqs/second.seq", "/seqs/third.seq"};
    host.falsePrimingFiles = {{"/seqs/first.seq", RandomBases(30000, 7)},
                              {"/seqs/second.seq", RandomBases(25000, 8)},
                              {"/seqs/third.seq", RandomBases(10, 9)}};
    // The host's importer passes each text back into the document. It holds doc by reference, so
    // it is valid only while this document is open.
    host.importer = [&](const std::string& text) { doc.AppendSequence(text, ComplementOf(text)); };
    doc.SelectFalsePrimingFiles();
    // The extra character is the '@' between the template and the added sequence. Only the sense
    // text gets it, so from there on the two texts are offset by one.
    EXPECT_EQ(doc.GetFalsePrimingSense().size(), 1000u + 1 + 30000);
    EXPECT_EQ(doc.GetFalsePrimingAntisense().size(), 1000u + 30000);
    EXPECT_EQ(doc.GetFalsePrimingSense()[1000], '@');
    EXPECT_EQ(messages.notes, std::vector<std::string>{"Only sequences: first.seq will be checked for false priming."});
}

TEST_F(PrimerDesignDoc, FirstFileTooLongNotesThatNoSequenceIsChecked)
{
    PPrimerDesignDoc& doc = Open(RandomBases(1000, 6));
    host.chosenFiles = std::vector<std::string>{"/seqs/big.seq"};
    // With the template this makes 50500 bases, over the limit. As no file was accepted, the note
    // names none and the false-priming text stays the plain working sequence.
    host.falsePrimingFiles = {{"/seqs/big.seq", RandomBases(49500, 7)}};
    host.importer = [&](const std::string& text) { doc.AppendSequence(text, ComplementOf(text)); };
    doc.SelectFalsePrimingFiles();
    EXPECT_EQ(messages.notes, std::vector<std::string>{"No sequences will be checked for false priming."});
    EXPECT_EQ(doc.GetFalsePrimingSense(), doc.GetWorkingSequence());
}

TEST_F(PrimerDesignDoc, MissingFalsePrimingFileStopsTheSelectionAndKeepsWhatWasRead)
{
    PPrimerDesignDoc& doc = Open(RandomBases(500, 6));
    host.chosenFiles = std::vector<std::string>{"/seqs/one.seq", "/seqs/gone.seq"};
    // The second chosen path has no entry here, which makes it a missing file. That is reported as
    // an error, not a note, and the sequence already added stays.
    host.falsePrimingFiles = {{"/seqs/one.seq", "ACGTACGTAC"}};
    host.importer = [&](const std::string& text) { doc.AppendSequence(text, ComplementOf(text)); };
    doc.SelectFalsePrimingFiles();
    EXPECT_EQ(messages.errors, std::vector<std::string>{"File not found."});
    EXPECT_EQ(doc.GetFalsePrimingSense(), doc.GetWorkingSequence() + "@ACGTACGTAC");
}

TEST_F(PrimerDesignDoc, AppendModeEndsWithTheSelectionSoLaterLoadsAreNotAppended)
{
    PPrimerDesignDoc& doc = Open(RandomBases(500, 6));
    host.chosenFiles = std::vector<std::string>{"/seqs/one.seq"};
    host.falsePrimingFiles = {{"/seqs/one.seq", "ACGTACGTAC"}};
    host.importer = [&](const std::string& text) { doc.AppendSequence(text, ComplementOf(text)); };
    doc.SelectFalsePrimingFiles();
    EXPECT_FALSE(doc.IsAppendMode());
    const std::string chosen = doc.GetFalsePrimingSense();
    // Outside a selection the append call must do nothing, or an ordinary load would grow the
    // false-priming text.
    doc.AppendSequence("TTTTTTTTTTTT", "AAAAAAAAAAAA");
    EXPECT_EQ(doc.GetFalsePrimingSense(), chosen);
    // Loading a new sequence discards the chosen files and starts both false-priming strands again
    // from the working texts.
    doc.LoadWorkingSequence(RandomBases(400, 10));
    EXPECT_EQ(doc.GetFalsePrimingSense(), doc.GetWorkingSequence());
    EXPECT_EQ(doc.GetFalsePrimingAntisense(), doc.GetWorkingAntisense());
}

TEST_F(PrimerDesignDoc, EmptyAppendedSequenceIsNoted)
{
    PPrimerDesignDoc& doc = Open(RandomBases(500, 6));
    host.chosenFiles = std::vector<std::string>{"/seqs/empty.seq"};
    host.falsePrimingFiles = {{"/seqs/empty.seq", ""}};
    host.importer = [&](const std::string& text) { doc.AppendSequence(text, ""); };
    doc.SelectFalsePrimingFiles();
    EXPECT_EQ(messages.notes, std::vector<std::string>{"The appended sequence has no bases."});
    // Equality also shows that no '@' was left behind for the empty sequence.
    EXPECT_EQ(doc.GetFalsePrimingSense(), doc.GetWorkingSequence());
}

TEST_F(PrimerDesignDoc, ResultsBeforeAnySearchAreNoted)
{
    Open(RandomBases(100, 1)).ShowSearchResults();
    EXPECT_EQ(messages.notes, std::vector<std::string>{"Please run a search before displaying results."});
    EXPECT_EQ(host.resultsShown, 0);
}

TEST_F(PrimerDesignDoc, AcceptedResultsCloseTheMultiplexWindowAndShowTheResults)
{
    PPrimerDesignDoc& doc = Open(RandomBases(100, 1));
    int multiplexTag = 0;
    PDependentWindow* multiplex = Window(multiplexTag);
    // The host must list the window as open, because the document closes only windows that are.
    host.openWindows[multiplex] = true;
    doc.SetWindow(PPrimerDesignDoc::kMultiplexWindow, multiplex);
    PSearchResults results;
    results.sense = std::make_unique<RWSortedVector>();
    // The document takes over the result lists, so results is empty from here on and is read back
    // through GetResults. An empty sense list is enough to count as a result.
    doc.AcceptSearchResults(std::move(results));
    EXPECT_EQ(host.closed, std::vector<PDependentWindow*>{multiplex});
    EXPECT_EQ(doc.GetWindow(PPrimerDesignDoc::kMultiplexWindow), nullptr);
    EXPECT_EQ(host.resultsShown, 1);
    EXPECT_TRUE(doc.GetResults().sense);
}

TEST_F(PrimerDesignDoc, ClosersCloseOpenReportsAndLeaveReferencesToClosedOnes)
{
    PPrimerDesignDoc& doc = Open(RandomBases(100, 1));
    int hairpinTag = 0, dimerTag = 0;
    host.openWindows[Window(hairpinTag)] = true;
    doc.SetWindow(PPrimerDesignDoc::kSenseHairpinWindow, Window(hairpinTag));
    // This window is never marked as open in the host, so closing the reports must skip it and
    // leave its slot as it was.
    doc.SetWindow(PPrimerDesignDoc::kSenseDimerWindow, Window(dimerTag));
    EXPECT_EQ(host.menuUpdates, 2) << "the report setters update the menus";
    doc.CloseSenseReports();
    EXPECT_EQ(host.closed, std::vector<PDependentWindow*>{Window(hairpinTag)});
    EXPECT_EQ(doc.GetWindow(PPrimerDesignDoc::kSenseHairpinWindow), nullptr);
    EXPECT_EQ(doc.GetWindow(PPrimerDesignDoc::kSenseDimerWindow), Window(dimerTag));
}

TEST_F(PrimerDesignDoc, SortingByAnUnknownLetterChangesNothing)
{
    PPrimerDesignDoc& doc = Open(RandomBases(300, 11));
    PSearchResults results;
    results.sense = std::make_unique<RWSortedVector>();
    const std::string& text = doc.GetWorkingSequence();
    // Inserted out of order, so that the sort by position at the end has a definite result to
    // reach.
    for (const int start : {50, 10, 30}) {
        results.sense->insert(new PCPrimer(start, 20, text, int16_t{1}, int16_t{0}, int16_t{0}));
    }
    doc.AcceptSearchResults(std::move(results));
    // Reads the document's list afresh on each call, which lets the same lambda show the order
    // before and after sorting.
    const auto positions = [&] {
        std::vector<int> found;
        for (const RWCollectable* item : *doc.GetResults().sense) {
            found.push_back(static_cast<const PCPrimer*>(item)->GetPosition());
        }
        return found;
    };
    const std::vector<int> before = positions();
    doc.SetSortCriterion(2);
    doc.SortResults('X');
    EXPECT_EQ(positions(), before);
    // The known letter sorts with the criterion set above, which shows that the unchanged order
    // before it was due to the letter and not to a sort that never works.
    doc.SortResults('S');
    EXPECT_EQ(positions(), (std::vector<int>{10, 30, 50}));
}

TEST_F(PrimerDesignDoc, BatchCommandsAskForFolderAndReportFile)
{
    PPrimerDesignDoc& doc = Open(RandomBases(100, 1));
    host.folderAnswer = "/data/batch";
    host.fileAnswer = "/data/report.txt";
    EXPECT_TRUE(doc.DoMenuCommand(CommandIds::kBatchFolderCommand));
    EXPECT_TRUE(doc.DoMenuCommand(CommandIds::kBatchReportFileCommand));
    // A command the document does not handle returns false. The prompt list below holds just two
    // entries, so this one must not have asked anything.
    EXPECT_FALSE(doc.DoMenuCommand(CommandIds::kTarvelynItem));
    EXPECT_EQ(doc.BatchFolder(), "/data/batch");
    EXPECT_EQ(doc.BatchReportFile(), "/data/report.txt");
    EXPECT_EQ(host.prompts, (std::vector<std::string>{"Directory to load sequences from:", "Enter a file to append text to:"}));
}
