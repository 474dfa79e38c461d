#include "aligner/ClustalwTranslator.h"
#include "aligner/ProtocolWriter.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <string>

namespace {

struct LineCase {
    std::string line;
    std::optional<std::string> message;
};

} // namespace

class ClustalwTranslatorTest : public testing::TestWithParam<LineCase> {};

TEST_P(ClustalwTranslatorTest, TurnsClustalwsLineIntoTheProtocolsMessage)
{
    ClustalwTranslator translator;
    EXPECT_EQ(translator.Translate(GetParam().line), GetParam().message) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ClustalwTranslatorTest,
    testing::Values(
        LineCase{" CLUSTAL 2.1 Multiple Sequence Alignments", std::nullopt},
        LineCase{"Sequence format is Pearson", std::nullopt},
        LineCase{"Sequence 2: seqB          47 bp", "SequenceNameInfo seqB 2"},
        LineCase{"Sequence 10: hsp3          80 aa", "SequenceNameInfo hsp3 10"},
        LineCase{"Start of Pairwise alignments", "Start of Pairwise alignments"},
        LineCase{"Aligning...", std::nullopt},
        LineCase{"Sequences (1:2) Aligned. Score:  97", "PairwiseInfo 1 2 97"},
        LineCase{"Sequences (2:3) Aligned. Score: 76.5957", "PairwiseInfo 2 3 76.5957"},
        LineCase{"Start of Multiple Alignment", "Start of Multiple Alignment"},
        LineCase{"Group 1: Sequences:   2      Score:837", "GroupInfo 1 Sequences: 2 Score: 837"},
        LineCase{"Group 4: Delayed", "GroupInfo 4 Delayed"},
        LineCase{"Alignment Score 865", "Total_Alignment_Score 865"},
        LineCase{"ERROR: No sequences in file. No alignment!", "Alignment_Error No sequences in file. No alignment!"},
        LineCase{"Error: unknown option -bogus", "Alignment_Error unknown option -bogus"},
        LineCase{"Errors are ours", std::nullopt},
        LineCase{"Group 1: Sequences:   2      Score:837\r", "GroupInfo 1 Sequences: 2 Score: 837"},
        LineCase{"Group 2: Sequences: 3 Score: 415", "GroupInfo 2 Sequences: 3 Score: 415"},
        LineCase{"Sequences (1:2) Aligned. Score:", std::nullopt},
        LineCase{"Sequence 1: seqA 48 bases", std::nullopt},
        LineCase{"FATAL ERROR: out of memory", "Alignment_Error out of memory"},
        LineCase{"ERROR:", "Alignment_Error "},
        LineCase{"   ", std::nullopt}));

TEST(ClustalwTranslatorMessageTest, EveryMessageFitsEightyBytesWithItsLineFeed)
{
    ClustalwTranslator translator;
    const std::string longName(120, 'N');
    const std::optional<std::string> name = translator.Translate("Sequence 12: " + longName + "   20 bp");
    ASSERT_TRUE(name.has_value());
    EXPECT_EQ(name->size(), 79u);
    EXPECT_EQ(name->substr(0, 17), "SequenceNameInfo ");
    EXPECT_EQ(name->substr(name->size() - 3), " 12");
    const std::optional<std::string> error = translator.Translate("ERROR: " + std::string(200, 'e'));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->size(), 79u);
    EXPECT_EQ(ClustalwTranslator::ErrorMessage(std::string(200, 'e')).size(), 79u);
    // "GroupInfo " and " Delayed" leave 61 digits for the group's number.
    for (const std::size_t digits : {61u, 62u, 70u}) {
        const std::optional<std::string> delayed = translator.Translate("Group " + std::string(digits, '9') + ": Delayed");
        ASSERT_TRUE(delayed.has_value()) << digits;
        EXPECT_LE(delayed->size(), 79u) << digits;
    }
}

// A long error gives up the folders of its paths first, then ends after a whole word with
// "...": 79 bytes and the line feed.
TEST(ClustalwTranslatorMessageTest, ALongErrorKeepsItsFileNamesAndWholeWords)
{
    const std::string at79 = std::string(57, 'a') + " bbbbb";
    ASSERT_EQ(("Alignment_Error " + at79).size(), 79u);
    const std::string folder = "/home/user/Documents/alignments/run-2026-12-15/";
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {at79, "Alignment_Error " + at79},
        {at79 + "b", "Alignment_Error " + std::string(57, 'a') + "..."},
        {"Multiple sequences found with same name (found dup at least twice)!",
         "Alignment_Error Multiple sequences found with same name (found dup at least..."},
        {"cannot run " + folder + "bin/clustalw: No such file or directory",
         "Alignment_Error cannot run .../clustalw: No such file or directory"},
        {"option /dnamatrix does not take the value \"" + folder + "matrix.txt\"",
         "Alignment_Error option /dnamatrix does not take the value \".../matrix.txt\""},
        {"cannot write " + folder + std::string(60, 'n') + ".aln: Permission denied",
         "Alignment_Error cannot write..."},
        {std::string(200, 'e'), "Alignment_Error " + std::string(60, 'e') + "..."},
        {std::string(40, 'z') + "\xC3\xBC\xC3\xBC" + std::string(40, 'z'),
         "Alignment_Error " + std::string(40, 'z') + "\xC3\xBC\xC3\xBC" + std::string(16, 'z') + "..."},
        {std::string(59, 'z') + "\xC3\xBC" + std::string(40, 'z'), "Alignment_Error " + std::string(59, 'z') + "..."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClustalwTranslator::ErrorMessage(c.text), c.message) << c.text;
        EXPECT_LE(ClustalwTranslator::ErrorMessage(c.text).size(), 79u);
    }
    ClustalwTranslator translator;
    EXPECT_EQ(translator.Translate("ERROR: Multiple sequences found with same name (found dup at least twice)!"),
              "Alignment_Error Multiple sequences found with same name (found dup at least...");
}

TEST(ClustalwTranslatorMessageTest, ASequenceNumberThatLeavesNoRoomForTheNameGivesNoMessage)
{
    ClustalwTranslator translator;
    EXPECT_EQ(translator.Translate("Sequence " + std::string(60, '7') + ": seqB   47 bp"),
              "SequenceNameInfo s " + std::string(60, '7'));
    EXPECT_EQ(translator.Translate("Sequence " + std::string(61, '7') + ": seqB   47 bp"), std::nullopt);
}

TEST(ClustalwTranslatorMessageTest, RemembersErrorsAndTheLastLineItDidNotKnow)
{
    ClustalwTranslator translator;
    translator.Translate("Sequence 1: one   8 aa");
    translator.Translate("Only 1 sequence, cannot do multiple alignment");
    translator.Translate("");
    EXPECT_FALSE(translator.ToldError());
    EXPECT_EQ(translator.LastUnknownLine(), "Only 1 sequence, cannot do multiple alignment");
    translator.Translate("ERROR: No sequences in file. No alignment!");
    EXPECT_TRUE(translator.ToldError());
}

// Control bytes from clustalw or the options never reach the reader: a line feed in a path
// cannot start a message of its own, such as a forged end banner.
TEST(ProtocolWriterTest, EveryControlByteOfAMessageBecomesAQuestionMark)
{
    const std::pair<std::string, std::string> cases[] = {
        {"GroupInfo 1 Delayed", "GroupInfo 1 Delayed\n"},
        {"Alignment_Error cannot write /tmp/a\nClustalw terminated normally",
         "Alignment_Error cannot write /tmp/a?Clustalw terminated normally\n"},
        {std::string("SequenceNameInfo a\rb\x1b[2J\x7f\tc\0d 1", 31), "SequenceNameInfo a?b?[2J??c?d 1\n"},
        {"SequenceNameInfo M\xC3\xBCller 1", "SequenceNameInfo M\xC3\xBCller 1\n"},
    };
    for (const auto& [message, line] : cases)
        EXPECT_EQ(ProtocolWriter::LineOf(message), line);
}
