#include "background/PBackgroundReader.h"

#include "store/PSilentProgress.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace {

struct ReadResult {
    PBackgroundReader::Outcome outcome;
    std::string message;
    PBackgroundIndex index;
};

ReadResult ReadText(const TemporaryFolder& folder, const std::string& text,
                    std::uint64_t maxBases = PBackgroundIndex::kMaxBases)
{
    std::string path = folder.PathOf("background.txt");
    TemporaryFolder::WriteAll(path, text);
    PBackgroundReader reader(maxBases);
    PSilentProgress progress;
    PBackgroundReader::Outcome outcome = reader.Read({path}, progress);
    return {outcome, reader.Message(), reader.Index()};
}

// The letters of the index, with '.' for a base that matches nothing.
std::string LettersOf(const PBackgroundIndex& index)
{
    std::string letters;
    for (std::uint64_t i = 0; i < index.BaseCount(); ++i)
        letters += (index.UnknownAt(i) & 1) != 0 ? '.' : "ACGT"[index.BasesAt(i) & 3];
    return letters;
}

TEST(BackgroundReader, ReadsFastaRecordsWithLowerCaseAndUnknownBases)
{
    TemporaryFolder folder;
    ReadResult read = ReadText(folder, "\n>chr1 first one\nacgtNN\nGGCC\n>empty\n>chr2\r\nTTRA u\n");
    ASSERT_EQ(read.outcome, PBackgroundReader::Outcome::kRead) << read.message;
    ASSERT_EQ(read.index.Records().size(), 2u);
    EXPECT_EQ(read.index.Records()[0].name, "chr1");
    EXPECT_EQ(read.index.Records()[0].length, 10u);
    EXPECT_EQ(read.index.Records()[1].name, "chr2");
    EXPECT_EQ(read.index.Records()[1].start, 10u);
    EXPECT_EQ(read.index.Records()[1].length, 5u);
    EXPECT_EQ(LettersOf(read.index), "ACGT..GGCCTT.AT");
}

TEST(BackgroundReader, ReadsGenBankEntriesFromTheirOriginLines)
{
    TemporaryFolder folder;
    ReadResult read = ReadText(folder,
                               "LOCUS       PLASMID1   12 bp    DNA\nFEATURES   gene  1..4\n"
                               "ORIGIN\n        1 acgtac gtac\n       11 gg\n//\n"
                               "LOCUS       SECOND 3 bp\nORIGIN\n        1 ttt\n//\n");
    ASSERT_EQ(read.outcome, PBackgroundReader::Outcome::kRead) << read.message;
    ASSERT_EQ(read.index.Records().size(), 2u);
    EXPECT_EQ(read.index.Records()[0].name, "PLASMID1");
    EXPECT_EQ(read.index.Records()[1].name, "SECOND");
    EXPECT_EQ(LettersOf(read.index), "ACGTACGTACGGTTT");
}

TEST(BackgroundReader, RefusesWhatHoldsNoBasesToSearchWithAMessage)
{
    struct Case {
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"", "holds no sequence"},
        {">only a name\n\n", "holds no sequence"},
        {"Dear colleague,\nplease find\n", "is not a FASTA or GenBank sequence file"},
        {std::string(">x\nAC\0GT\n", 9), "is not a FASTA or GenBank sequence file"},
        {">a\nNNNN\n>b\nnnRY\n", "holds only N"},
    };
    for (const Case& one : cases) {
        TemporaryFolder folder;
        ReadResult read = ReadText(folder, one.text);
        EXPECT_EQ(read.outcome, PBackgroundReader::Outcome::kRefused) << one.text;
        EXPECT_NE(read.message.find(one.message), std::string::npos) << read.message;
    }
}

TEST(BackgroundReader, ReadsUpToTheBaseLimitAndRefusesOneMore)
{
    TemporaryFolder folder;
    EXPECT_EQ(ReadText(folder, ">a\nACGTACGTAC\n", 10).outcome, PBackgroundReader::Outcome::kRead);
    ReadResult over = ReadText(folder, ">a\nACGTACGTAC\n>b\nA\n", 10);
    EXPECT_EQ(over.outcome, PBackgroundReader::Outcome::kRefused);
    EXPECT_NE(over.message.find("more than 10 bases"), std::string::npos) << over.message;
}

TEST(BackgroundReader, NamesAMissingFile)
{
    PBackgroundReader reader;
    PSilentProgress progress;
    EXPECT_EQ(reader.Read({"/nonexistent/genome.fa"}, progress), PBackgroundReader::Outcome::kRefused);
    EXPECT_NE(reader.Message().find("/nonexistent/genome.fa cannot be read"), std::string::npos) << reader.Message();
}

} // namespace
