/*
 * Feeds CLUSTAL alignment texts to the reader and compares the rows, or the exact refusal, with
 * what is expected. Most texts are built in memory from a shared header plus a body; others go
 * through files in a temporary folder, where the path, the file kind and the file size matter. A
 * stream that makes its bytes on demand and a child process whose peak memory is measured show
 * that an overlong line is refused early. A refused text gives a null set and an error that names
 * the source and, for a fault in a line, the line number.
 */
#include "support/TemporaryFolder.h"

#include "align/MSAlignmentSet.h"
#include "align/PClustalReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <istream>
#include <memory>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

// Row numbers start at 1 and the last one equals the row count, hence the inclusive bound.
Rows RowsOf(const MSAlignmentSet& set)
{
    Rows rows;
    for (std::size_t row = 1; row <= set.GetRowCount(); ++row)
        rows.emplace_back(set.GetRowName(row).str(), set.GetRowSequence(row).str());
    return rows;
}

// The name given here stands for the file in messages, so the refusals below begin with
// "test.aln".
std::unique_ptr<MSAlignmentSet> ReadText(const std::string& text, RWCString& error)
{
    std::istringstream in(text);
    return PClustalReader::Read(in, "test.aln", error);
}

Rows ReadRows(const std::string& text)
{
    RWCString error;
    std::unique_ptr<MSAlignmentSet> set = ReadText(text, error);
    // A fatal assertion cannot be used in a function that returns a value, so a refused text is
    // reported here and then yields no rows.
    EXPECT_NE(set, nullptr) << error;
    return set ? RowsOf(*set) : Rows();
}

const std::string header = "CLUSTAL 2.1 multiple sequence alignment\n\n\n";

// One body, put behind the header, with the rows it must give in order; `what` appears only when
// the case fails.
struct RowCase {
    const char* what;
    std::string body;
    Rows rows;
};

} // namespace

class ClustalReaderRowsTest : public testing::TestWithParam<RowCase> {};

TEST_P(ClustalReaderRowsTest, GivesTheRowsOfTheText)
{
    EXPECT_EQ(ReadRows(header + GetParam().body), GetParam().rows) << GetParam().what;
}

// Pieces are joined by name across blocks, and the order of first appearance decides the row
// order. Trimming comes after the joining: in the CR LF case "AC--" and "GG" become "AC--GG",
// because those gaps are no longer at the end, while a lone "AC--" becomes "AC". Names keep their
// case although residues are raised to upper case, so seqA and SEQA remain two rows.
INSTANTIATE_TEST_SUITE_P(
    Blocks, ClustalReaderRowsTest,
    testing::Values(
        RowCase{"conservation lines and blank lines are skipped",
                "seqA  ACGT\nseqB  AC-T\n      ** *\n\n      :. \n", {{"seqA", "ACGT"}, {"seqB", "AC-T"}}},
        RowCase{"two blocks of three rows give three joined rows in first-block order",
                "seqA AC\nseqB AG\nseqC AT\n\nseqA GT\nseqB CT\nseqC TT\n",
                {{"seqA", "ACGT"}, {"seqB", "AGCT"}, {"seqC", "ATTT"}}},
        RowCase{"a line in lower case only is skipped; lower-case residues are stored in upper case",
                "seqa acgt\nSeqB acgt\n", {{"SeqB", "ACGT"}}},
        RowCase{"a name of a later block only becomes the last row",
                "seqA AC\n\nseqA GT\nseqN GG\n", {{"seqA", "ACGT"}, {"seqN", "GG"}}},
        RowCase{"a line with only a name is ignored; a residue count behind the piece is ignored",
                "seqA\nseqA ACGT 4\n", {{"seqA", "ACGT"}}},
        RowCase{"trailing gaps go; a row of gaps only keeps its first gap",
                "seqA AC--\nGAPS ----\n", {{"seqA", "AC"}, {"GAPS", "-"}}},
        RowCase{"names are told apart by case", "seqA AC\nSEQA GT\n", {{"seqA", "AC"}, {"SEQA", "GT"}}},
        RowCase{"tabs separate words as blanks do", "seqA\tAC\t2\n", {{"seqA", "AC"}}},
        RowCase{"a line longer than 254 characters is one line, not a second row",
                "seqA " + std::string(300, 'A') + "C\n", {{"seqA", std::string(300, 'A') + "C"}}},
        RowCase{"lines may end in CR LF", "seqA  AC--\r\nseqB  ACGT\r\n      **\r\n\r\nseqA  GG\r\nseqB  TT\r\n",
                {{"seqA", "AC--GG"}, {"seqB", "ACGTTT"}}},
        RowCase{"a last line without a line end is read", "seqA ACGT", {{"seqA", "ACGT"}}}));

TEST(ClustalReaderTest, HeaderAfterBlankLinesAndItsWordsAreNotRows)
{
    // The header need not be the first line and its version may vary. Its words are shaped like a
    // name and a piece, so it must be consumed as a header before rows are looked for.
    EXPECT_EQ(ReadRows("\n\nCLUSTAL W (1.83) multiple sequence alignment\n\nseqA ACGT\n"), (Rows{{"seqA", "ACGT"}}));
}

TEST(ClustalReaderTest, LengthsAreMeasuredAfterTrimming)
{
    RWCString error;
    // Untrimmed, both rows would have six letters; the shortest length of 4 shows that the two end
    // gaps of seqA went before measuring.
    std::unique_ptr<MSAlignmentSet> set = ReadText(header + "seqA ACGT--\nseqB ACGTGG\n", error);
    ASSERT_NE(set, nullptr) << error;
    EXPECT_EQ(set->GetShortestLength(), 4u);
    EXPECT_EQ(set->GetLongestLength(), 6u);
    EXPECT_EQ(set->GetCurrentRow(), 1u);
    EXPECT_EQ(set->IsModified(), 0);
    EXPECT_EQ(set->IsEdited(), 0);
}

TEST(ClustalReaderTest, UserFileIsNamedAndKeepsItsPath)
{
    TemporaryFolder folder;
    const std::string path = folder.PathOf("mine.aln");
    TemporaryFolder::WriteAll(path, header + "seqA ACGT\n");
    RWCString error;
    std::unique_ptr<MSAlignmentSet> set = PClustalReader::ReadFile(path, error);
    ASSERT_NE(set, nullptr) << error;
    EXPECT_EQ(set->GetPath(), RWCString(path));
    EXPECT_EQ(set->IsNamed(), 1);
}

TEST(ClustalReaderTest, RunOutputIsUnnamedAndTitledInTheDataFolder)
{
    TemporaryFolder folder;
    const std::string path = folder.PathOf("Testalb2.aln");
    TemporaryFolder::WriteAll(path, header + "seqA ACGT\n");
    RWCString error;
    // The set takes its path from the data folder, not from the file that was read, and the
    // folder's closing slash is not doubled. It counts as unnamed, unlike a file opened by the
    // user.
    std::unique_ptr<MSAlignmentSet> set = PClustalReader::ReadRunOutput(path, "/home/user/data/", error);
    ASSERT_NE(set, nullptr) << error;
    EXPECT_EQ(set->GetPath(), RWCString("/home/user/data/New AlignSeq"));
    EXPECT_EQ(set->IsNamed(), 0);
}

// Here `text` is the whole input, header included where there is one, and `errorPart` needs to
// occur only somewhere in the message.
struct DamageCase {
    const char* what;
    std::string text;
    std::string errorPart;
};

class ClustalReaderDamageTest : public testing::TestWithParam<DamageCase> {};

TEST_P(ClustalReaderDamageTest, IsRefusedWithAClearError)
{
    RWCString error;
    EXPECT_EQ(ReadText(GetParam().text, error), nullptr) << GetParam().what;
    EXPECT_NE(error.str().find("test.aln"), std::string::npos) << error;
    EXPECT_NE(error.str().find(GetParam().errorPart), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Files, ClustalReaderDamageTest,
    testing::Values(DamageCase{"no header", "seqA ACGT\n", "not a CLUSTAL alignment file"},
                    DamageCase{"empty", "", "not a CLUSTAL alignment file"},
                    DamageCase{"header only", header, "no alignment rows"},
                    DamageCase{"binary bytes", header + std::string("seqA AC\0GT\n", 11), "line 4: "},
                    DamageCase{"a piece that is not residues", header + "seqA AC#GT\n", "line 4: '#'"},
                    DamageCase{"a digit in a piece", header + "seqA\nseqB AC4GT\n", "line 5: '4'"},
                    DamageCase{"a name too long", header + std::string(2000, 'N') + " ACGT\n", "too long"}));

// Each limit exactly, and one over, refused at the line that goes past it.
TEST(ClustalReaderTest, LimitsHoldExactlyAndOneMoreIsRefusedAtItsLine)
{
    const std::string longestName(1024, 'N');
    EXPECT_EQ(ReadRows(header + longestName + " ACGT\n"), (Rows{{longestName, "ACGT"}}));

    std::string tenThousand = header;
    for (int row = 0; row < 10000; ++row)
        tenThousand += "row" + std::to_string(row) + " AC\n";
    RWCString error;
    const std::unique_ptr<MSAlignmentSet> most = ReadText(tenThousand, error);
    ASSERT_NE(most, nullptr) << error;
    EXPECT_EQ(most->GetRowCount(), 10000u);

    // A row may hold 1048576 residues. seqA reaches that in the first block, and its bare name in
    // the second adds nothing; seqB reaches it as 1 + 1048575, so the limit applies to the joined
    // row and not to one piece.
    const std::string longest(1u << 20, 'A');
    const std::unique_ptr<MSAlignmentSet> longRows =
        ReadText(header + "seqA " + longest + "\nseqB C\n\nseqA\nseqB " + std::string((1u << 20) - 1, 'G') + "\n", error);
    ASSERT_NE(longRows, nullptr) << error;
    EXPECT_EQ(longRows->GetRowLength(1), 1u << 20);
    EXPECT_EQ(longRows->GetRowLength(2), 1u << 20);

    const std::pair<std::string, std::string> over[] = {
        {header + std::string(1025, 'N') + " ACGT\n", "test.aln, line 4: a row name is too long"},
        {tenThousand + "row10000 AC\n", "test.aln, line 10004: the alignment has more than 10000 rows"},
        {header + "seqA " + longest + "\nseqB " + longest + "\n\nseqA C\nseqB C\n",
         "test.aln, line 7: the row seqA is longer than 1048576 residues"},
        {header + "seqA C\nseqB " + longest + "\n\nseqA C\nseqB C\n",
         "test.aln, line 8: the row seqB is longer than 1048576 residues"},
    };
    for (const auto& [text, refusal] : over) {
        // The same error string serves all cases, so comparing the full text also shows that each
        // refusal replaces the one before.
        EXPECT_EQ(ReadText(text, error), nullptr) << refusal;
        EXPECT_EQ(error.str(), refusal);
    }
}

namespace {

// A text that starts as given and goes on in 'A's up to `length` bytes, made as it is read;
// it counts what the reader took.
class GeneratedText : public std::streambuf {
public:
    GeneratedText(std::string start, std::size_t length) : start_(std::move(start)), length_(length) {}
    std::size_t Given() const { return given_; }

protected:
    // Called when the current piece is used up. It makes at most 64 KiB, taking bytes from the
    // start text while there are some and 'A' after that. `given_` is the offset of the piece
    // until it is advanced, so it must be raised only after the loop.
    int_type underflow() override
    {
        if (given_ >= length_)
            return traits_type::eof();
        piece_.resize(std::min<std::size_t>(64 * 1024, length_ - given_));
        for (std::size_t at = 0; at < piece_.size(); ++at)
            piece_[at] = given_ + at < start_.size() ? start_[given_ + at] : 'A';
        given_ += piece_.size();
        // The whole piece becomes readable with nothing consumed yet; the first byte is returned
        // but stays in the buffer, as the stream library expects of underflow.
        setg(piece_.data(), piece_.data(), piece_.data() + piece_.size());
        return traits_type::to_int_type(piece_[0]);
    }
    // Only a return to the very beginning is supported; any other move, even asking for the
    // current position, fails with -1. Dropping the buffered piece forces the next read to make
    // the text anew, and the count of given bytes restarts with it.
    pos_type seekoff(off_type offset, std::ios::seekdir from, std::ios::openmode) override
    {
        if (offset != 0 || from != std::ios::beg)
            return pos_type(off_type(-1));
        given_ = 0;
        setg(nullptr, nullptr, nullptr);
        return pos_type(0);
    }
    pos_type seekpos(pos_type at, std::ios::openmode mode) override
    {
        return seekoff(off_type(at), std::ios::beg, mode);
    }

private:
    std::string start_;
    std::size_t length_;
    // Counts bytes handed out in whole pieces, so it can run ahead of what the reader has really
    // consumed.
    std::size_t given_ = 0;
    // Backs the read pointers set by setg, so it may be changed only when the piece is used up or
    // those pointers are replaced.
    std::string piece_;
};

} // namespace

// A sound row line may be as long as the longest name and row with blanks between; a longer
// line is refused as it comes, without the rest of it being read.
TEST(ClustalReaderTest, ALineLongerThanAnyRowLineIsRefusedWhileItIsRead)
{
    constexpr std::size_t limit = 2u << 20;
    const std::string row = "seqA " + std::string(1u << 20, 'A');
    // The row line has 5 + 1048576 bytes and is padded with 1048571 blanks to exactly 2097152.
    // Blanks add no residues, so only the line limit is tested.
    const std::string atLimit = row + std::string(limit - row.size(), ' ');
    RWCString error;
    const std::unique_ptr<MSAlignmentSet> longest = ReadText(header + atLimit + "\n", error);
    ASSERT_NE(longest, nullptr) << error;
    EXPECT_EQ(longest->GetRowLength(1), 1u << 20);
    // One blank more breaks the line limit although the row itself still has an allowed length.
    EXPECT_EQ(ReadText(header + atLimit + " \nseqA C\n", error), nullptr);
    EXPECT_EQ(error.str(), "test.aln, line 4: the line is longer than 2097152 bytes");

    // The text is 64 MiB without a line end after the name, so a reader that collected the line
    // first would take it all.
    GeneratedText endless(header + "seqA ", 64u << 20);
    std::istream in(&endless);
    EXPECT_EQ(PClustalReader::Read(in, "test.aln", error), nullptr);
    EXPECT_EQ(error.str(), "test.aln, line 4: the line is longer than 2097152 bytes");
    // The allowance beyond the header and the limit is two pieces of 64 KiB, because bytes are
    // counted when a piece is made.
    EXPECT_LE(endless.Given(), header.size() + limit + 128 * 1024) << "the line was read on past the limit";
}

// The aligner cuts names to 30 characters: two sequences whose names agree that far would
// otherwise become one row of both joined.
TEST(ClustalReaderTest, ANameTwiceInOneBlockIsRefusedAtItsLine)
{
    RWCString error;
    EXPECT_EQ(ReadText(header + "seqA AC\nseqB AG\nseqA GT\n\nseqA AC\nseqB AC\nseqA AC\n", error), nullptr);
    EXPECT_EQ(error.str(), "test.aln, line 6: the row name seqA appears twice in one block");
}

TEST(ClustalReaderTest, AFileThatIsNoRegularFileOrTooLargeIsRefusedUnread)
{
    TemporaryFolder folder;
    const std::string pipe = folder.PathOf("pipe.aln");
    // Opening a pipe for reading normally waits for a writer, and there is none here, so a reader
    // that opened it before checking its kind could hang the test.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string large = folder.PathOf("large.aln");
    TemporaryFolder::WriteAll(large, header + "seqA ACGT\n");
    // The file is stretched to one byte over the limit while its beginning stays a valid
    // alignment, so only the size can be the reason for the refusal.
    std::filesystem::resize_file(large, PClustalReader::maxFileSize + 1);
    const std::pair<std::string, std::string> cases[] = {
        {pipe, pipe + " is not a regular file"},
        {large, large + " is larger than an alignment file may be (256 MB)"},
    };
    for (const auto& [path, refusal] : cases) {
        RWCString error;
        EXPECT_EQ(PClustalReader::ReadFile(path, error), nullptr);
        EXPECT_EQ(error.str(), refusal);
    }
}

namespace {

// Kibibytes by which a child process's peak memory grows while it reads the file.
long PeakGrowthReading(const std::string& path, std::string& error)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return -1;
    // Peak memory never falls within a process, so a peak left by earlier tests could hide the
    // growth. The child measures its own reading and sends the result through the pipe.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        rusage before {};
        ::getrusage(RUSAGE_SELF, &before);
        RWCString refusal;
        const bool read = PClustalReader::ReadFile(path, refusal) != nullptr;
        rusage after {};
        ::getrusage(RUSAGE_SELF, &after);
        // The growth comes first and the first blank ends it, because the refusal text may contain
        // blanks itself.
        const std::string report = std::to_string(after.ru_maxrss - before.ru_maxrss) + " " +
                                   (read ? std::string("read") : refusal.str());
        [[maybe_unused]] const ssize_t written = ::write(channel[1], report.data(), report.size());
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string report;
    char piece[512];
    // The loop ends when read reports the end of the pipe, which can happen only because the
    // parent closed its own writing end first.
    for (ssize_t got = 0; (got = ::read(channel[0], piece, sizeof piece)) > 0;)
        report.append(piece, static_cast<std::size_t>(got));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A report without a blank means the child ended before it could write one; the caller sees
    // this as -1.
    const std::size_t blank = report.find(' ');
    if (blank == std::string::npos)
        return -1;
    error = report.substr(blank + 1);
    return std::stol(report.substr(0, blank));
}

} // namespace

// A file of one endless line is refused at the line's limit: its reading holds a bounded piece
// of it, not the file.
TEST(ClustalReaderTest, AFileOfOneHugeLineIsRefusedInBoundedMemory)
{
    TemporaryFolder folder;
    const std::string path = folder.PathOf("one-line.aln");
    constexpr std::size_t kMiB = 1u << 20;
    constexpr std::size_t kLineMiB = 200;
    {
        // The inner block closes the stream, so all bytes are written out before the file is read.
        std::ofstream out(path, std::ios::binary);
        out << header << "seqA ";
        // Writing one 1 MiB piece 200 times keeps this process small, which matters because the
        // child starts as a copy of it.
        const std::string piece(kMiB, 'A');
        for (std::size_t i = 0; i < kLineMiB; ++i)
            out << piece;
    }
    std::string error;
    const long growthKiB = PeakGrowthReading(path, error);
    std::filesystem::remove(path);
    EXPECT_EQ(error, path + ", line 4: the line is longer than 2097152 bytes");
    // A failed measurement is -1 and would pass the upper bound below, so it has to be ruled out
    // first.
    ASSERT_GE(growthKiB, 0);
    // The line's limit and the reader's own buffers, far below the 200 MiB of the file.
    EXPECT_LT(growthKiB, 24 * 1024) << "the file was held whole while it was read";
}

TEST(ClustalReaderTest, MissingFileSaysWhy)
{
    TemporaryFolder folder;
    RWCString error;
    EXPECT_EQ(PClustalReader::ReadFile(folder.PathOf("none.aln"), error), nullptr);
    EXPECT_NE(error.str().find("none.aln"), std::string::npos) << error;
    // The reason is the system's own text for a missing file, so the reader must pass it on and
    // not just say that opening failed.
    EXPECT_NE(error.str().find("No such file"), std::string::npos) << error;
}
