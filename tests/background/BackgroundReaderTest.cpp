#include "background/PBackgroundReader.h"

#include "store/PSilentProgress.h"
#include "support/ChildMeasure.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    ReadResult read = ReadText(folder, "\n>chr1 first one\nacgtNN\nGGCC\n>empty\n>chr2\r\nTTRA u\nACGTA\n");
    ASSERT_EQ(read.outcome, PBackgroundReader::Outcome::kRead) << read.message;
    ASSERT_EQ(read.index.Records().size(), 2u);
    EXPECT_EQ(read.index.Records()[0].name, "chr1");
    EXPECT_EQ(read.index.Records()[0].length, 10u);
    EXPECT_EQ(read.index.Records()[1].name, "chr2");
    EXPECT_EQ(read.index.Records()[1].start, 10u);
    EXPECT_EQ(read.index.Records()[1].length, 10u);
    EXPECT_EQ(LettersOf(read.index), "ACGT..GGCCTT.ATACGTA");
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
        // One ambiguity letter in ten is as many as DNA may hold.
        {">a\nNNNN\n>b\nnnnnnnnnnR\n", "holds only N"},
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

// A protein is refused for the first letter that no DNA holds, named with its record and line;
// a protein written only in letters that DNA's ambiguity letters share, for holding more than
// one ambiguity letter in ten.
TEST(BackgroundReader, RefusesWhatIsNotDnaAndSaysWhere)
{
    struct Case {
        std::string text;
        const char* message;  // empty when read
    };
    const Case cases[] = {
        {">sp|P69905|HBA_HUMAN Hemoglobin\nMVLSPADKTNVKAAWGKVGAHAGEYGAEALERMFLSF\n",
         "is not DNA: record \"sp|P69905|HBA_HUMAN\" holds 'L' on line 2, which is no DNA letter."},
        {">dna\nACGTACGT\n>protein\nACGT\nmkqe\n",
         "is not DNA: record \"protein\" holds 'q' on line 5, which is no DNA letter."},
        {"LOCUS       HBA   142 aa\nORIGIN\n        1 mvlspadktn vkaawgkvga\n//\n",
         "is not DNA: record \"HBA\" holds 'l' on line 3, which is no DNA letter."},
        {">iupac\nARNDCHKMSTWYV\n",
         "is not DNA: 9 of the 13 letters of record \"iupac\" are ambiguity letters other than N, more than one in ten."},
        {">nine\nACGTACGTR\n", "is not DNA: 1 of the 9 letters of record \"nine\" are ambiguity letters"},
        {">ten\nACGTACGTAR\n>any\nacgtnNNNNNNNNNNNNuU\n", ""},
        {">punctuation\nACGT-ACGT*ACGT 12\n", ""},
    };
    for (const Case& one : cases) {
        TemporaryFolder folder;
        ReadResult read = ReadText(folder, one.text);
        if (*one.message == '\0') {
            EXPECT_EQ(read.outcome, PBackgroundReader::Outcome::kRead) << one.text << read.message;
            continue;
        }
        EXPECT_EQ(read.outcome, PBackgroundReader::Outcome::kRefused) << one.text;
        EXPECT_NE(read.message.find(one.message), std::string::npos) << read.message;
        EXPECT_NE(read.message.find("background.txt"), std::string::npos) << read.message;
    }
}

// Bases on one line of any length are read as they come; a line without bases may be at most
// the longest text line, and the first line shows at once whether the file is a sequence file.
TEST(BackgroundReader, ReadsOneLongLineOfBasesAndRefusesALongLineWithout)
{
    TemporaryFolder folder;
    const std::size_t longest = PBackgroundReader::kLongestTextLine;
    ReadResult bases = ReadText(folder, ">one\n" + std::string(3 * longest + 7, 'C'));
    ASSERT_EQ(bases.outcome, PBackgroundReader::Outcome::kRead) << bases.message;
    EXPECT_EQ(bases.index.BaseCount(), 3 * longest + 7);
    EXPECT_EQ(ReadText(folder, ">" + std::string(longest - 1, 'n') + "\nACGT\n").outcome,
              PBackgroundReader::Outcome::kRead);
    ReadResult name = ReadText(folder, ">" + std::string(longest, 'n') + "\nACGT\n");
    EXPECT_EQ(name.outcome, PBackgroundReader::Outcome::kRefused);
    EXPECT_NE(name.message.find("has a line (line 1) longer than 1048576 characters that holds no bases"),
              std::string::npos) << name.message;
    ReadResult noHeader = ReadText(folder, std::string(longest + 1, 'A'));
    EXPECT_NE(noHeader.message.find("is not a FASTA or GenBank sequence file"), std::string::npos) << noHeader.message;
}

// A file of 1 GiB without a line break (a hole, read as zero bytes, after a '>'), and one of
// 64 MiB of letters without one: each is refused after reading the first pieces, its memory
// bounded by them.
TEST(BackgroundReader, RefusesAFileWithoutLineBreaksEarlyAndInBoundedMemory)
{
    TemporaryFolder folder;
    const std::string sparse = folder.PathOf("sparse.fa");
    TemporaryFolder::WriteAll(sparse, ">");
    ASSERT_EQ(::truncate(sparse.c_str(), off_t{1} << 30), 0);
    const std::string letters = folder.PathOf("letters.txt");
    TemporaryFolder::WriteAll(letters, std::string(std::size_t{64} << 20, 'A'));
    for (const std::string& path : {sparse, letters}) {
        std::string message;
        const ChildMeasure::Cost cost = ChildMeasure::Run([&] {
            PBackgroundReader reader;
            PSilentProgress progress;
            return static_cast<int>(reader.Read({path}, progress));
        });
        ASSERT_TRUE(cost.finished) << path;
        EXPECT_EQ(cost.answer, static_cast<int>(PBackgroundReader::Outcome::kRefused)) << path;
        EXPECT_LE(cost.bytesRead, 4 << 20) << path;
        if (ChildMeasure::kMemoryIsMeasurable) {
            EXPECT_LE(cost.memoryGrowth, 16 << 20) << path;
        }
    }
}

// A named pipe, a folder and a device are refused at once, for what they are; the reader never
// waits on a pipe for a writer (the child is killed by its alarm if it does).
TEST(BackgroundReader, RefusesAnythingButARegularFileWithoutWaiting)
{
    TemporaryFolder folder;
    const std::string pipe = folder.PathOf("genome.fa");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::pair<std::string, std::string> cases[] = {
        {pipe, "is a named pipe, not a regular file."},
        {folder.Folder().string(), "is a folder, not a regular file."},
        {"/dev/null", "is a device, not a regular file."},
    };
    for (const auto& [path, reason] : cases) {
        const ChildMeasure::Cost cost = ChildMeasure::Run(
            [&path = path, &reason = reason] {
                PBackgroundReader reader;
                PSilentProgress progress;
                bool named = reader.Read({path}, progress) == PBackgroundReader::Outcome::kRefused
                    && reader.Message() == "The background file " + path + " " + reason;
                return named ? 1 : 0;
            },
            20);
        EXPECT_TRUE(cost.finished) << path;
        EXPECT_EQ(cost.answer, 1) << path;
    }
}

} // namespace
