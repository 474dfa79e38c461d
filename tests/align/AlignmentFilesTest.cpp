/*
 * Checks what the alignment code reads from and writes to disk: the native alignment file, the
 * Clustal header, the stored parameter table and the folder of a run. NativeFileOf and Record
 * build file contents in memory without the writers' checks, so a case can cut, extend or alter
 * the bytes before ReadBytes or LoadBytes passes them to the reader. Targets filled beforehand
 * show that a refused file changes nothing in them. Tests that need real files work in a
 * TemporaryFolder.
 */
#include "support/TemporaryFolder.h"

#include "align/PAlignParameterTable.h"
#include "align/PAlignRunFolder.h"
#include "align/PClustalHeader.h"
#include "align/PMSAlignParameter.h"
#include "align/PMSCollectableSeq.h"
#include "align/PNativeAlignmentFile.h"
#include "platform/collect/RWCollectableString.h"
#include "platform/collect/RWFile.h"
#include "platform/collect/RWOrdered.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <filesystem>
#include <sstream>
#include <vector>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Deletes its elements when it goes out of scope, so only rows made with new may be put in, and
// each of them once. Tests that list a local object, or the same row twice, use a plain RWOrdered
// instead.
struct OwnedRows : RWOrdered {
    ~OwnedRows() { clearAndDestroy(); }
};

// Writes the signature and the list directly, without the checks of PNativeAlignmentFile::Write,
// so lists which that would refuse can be turned into bytes too. The default signature has fifteen
// letters, and the zero byte that ends the literal is the sixteenth byte.
std::string NativeFileOf(const RWCollectable* list, const char* signature = "Kestrovalindrex")
{
    RWFile file = RWFile::fromMemory("");
    file.Write(signature, PNativeAlignmentFile::signatureSize);
    file << list;
    return file.bytes();
}

// Drops the error text, since the callers compare only the status and the rows.
PNativeAlignmentFile::Status ReadBytes(const std::string& bytes, RWOrdered& rows)
{
    RWFile file = RWFile::fromMemory(bytes, "test.aln");
    RWCString error;
    return PNativeAlignmentFile::Read(file, rows, error);
}

} // namespace

TEST(NativeAlignmentFileTest, SavedRowsReadBackWithNamesAndGaps)
{
    TemporaryFolder folder;
    OwnedRows rows;
    rows.append(new PMSCollectableSeq("Human", "ACG--T"));
    rows.append(new PMSCollectableSeq("Mouse", "AC-GGT"));
    RWCString error;
    ASSERT_TRUE(PNativeAlignmentFile::Write(folder.PathOf("x.aln"), rows, error)) << error;
    // The length is given so that the closing zero byte takes part in the comparison.
    EXPECT_EQ(TemporaryFolder::ReadAll(folder.PathOf("x.aln")).substr(0, 16), std::string("Kestrovalindrex", 16));

    OwnedRows read;
    ASSERT_EQ(PNativeAlignmentFile::Read(folder.PathOf("x.aln"), read, error), PNativeAlignmentFile::Status::Read);
    // Stops the test here if a row is missing, before at(1) is used.
    ASSERT_EQ(read.entries(), 2u);
    auto& second = static_cast<PMSCollectableSeq&>(*read.at(1));
    EXPECT_EQ(second.GetName(), RWCString("Mouse"));
    EXPECT_EQ(second.GetSequence(), RWCString("AC-GGT"));
}

TEST(NativeAlignmentFileTest, SignatureMustEndInAZeroByte)
{
    OwnedRows rows;
    rows.append(new PMSCollectableSeq("a", "AC"));
    std::string bytes = NativeFileOf(&rows);
    // Index 15 is the sixteenth byte, the zero that closes the signature; the fifteen letters
    // before it stay right.
    bytes[15] = 'X';
    OwnedRows read;
    EXPECT_EQ(ReadBytes(bytes, read), PNativeAlignmentFile::Status::NotNative);
    // Six bytes are less than a signature, which makes the file NotNative and not Damaged.
    EXPECT_EQ(ReadBytes("Kestro", read), PNativeAlignmentFile::Status::NotNative);
}

TEST(NativeAlignmentFileTest, DamagedFilesLeaveTheRowsAsTheyWere)
{
    OwnedRows good;
    good.append(new PMSCollectableSeq("a", "AC"));
    good.append(new PMSCollectableSeq("b", "GT"));
    RWOrdered empty;
    RWOrdered foreign;
    // A local object of another class, listed by a plain RWOrdered so that nothing tries to delete
    // it.
    RWCollectableString notARow("AC");
    foreign.append(&notARow);
    RWOrdered twice;
    PMSCollectableSeq row("a", "AC");
    twice.append(&row);
    twice.append(&row);
    RWOrdered itself;
    itself.append(&itself);
    // The writer refuses a name with a tab, so the damage is made in the bytes.
    OwnedRows tabName;
    tabName.append(new PMSCollectableSeq("tab~name", "AC"));
    std::string badName = NativeFileOf(&tabName);
    // Index 3 of the name is the '~'. One byte replaces one byte, so the lengths stored in the
    // file stay right and the tab is the only damage.
    badName[badName.find("tab~name") + 3] = '\t';

    const std::string sound = NativeFileOf(&good);
    // All of these begin with a sound signature, so the reader gets past it and must answer
    // Damaged, not NotNative. The first two are one byte short and one byte too long; the last has
    // nothing but 0xff bytes behind the signature.
    const std::string cases[] = {
        sound.substr(0, sound.size() - 1),
        sound + "x",
        NativeFileOf(nullptr),
        NativeFileOf(&empty),
        NativeFileOf(&foreign),
        NativeFileOf(&twice),
        NativeFileOf(&itself),
        badName,
        std::string("Kestrovalindrex", 16) + std::string(64, '\xff'),
    };
    // The bytes are made by now, so the list can let go of itself before it is destroyed.
    itself.clear();
    for (const std::string& bytes : cases) {
        OwnedRows read;
        // A row is already there, so a count of 1 afterwards shows that the reader neither added a
        // part of the file nor cleared the list.
        read.append(new PMSCollectableSeq("kept", "A"));
        EXPECT_EQ(ReadBytes(bytes, read), PNativeAlignmentFile::Status::Damaged);
        EXPECT_EQ(read.entries(), 1u);
    }
}

// Whatever the writer accepts reads back as it was; what the reader would refuse is not written.
TEST(NativeAlignmentFileTest, WritesOnlyWhatReadsBack)
{
    // A list of name and sequence pairs and whether the writer takes it. The text in what only
    // labels a failed check.
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> rows;
        bool written;
    };
    const Case cases[] = {
        {"no rows", {}, false},
        {"one row", {{"a", "AC-GT"}}, true},
        {"rows with gaps", {{"first", "AC--GT"}, {"second", "-CGTGT"}, {"Gène 3", "ACG---"}}, true},
        {"an empty name", {{"a", "ACGT"}, {"", "ACGT"}}, false},
        {"an empty sequence", {{"a", "ACGT"}, {"b", ""}}, false},
        {"a name with a tab", {{"tab\tname", "ACGT"}}, false},
        {"a sequence with a line feed", {{"a", "AC\nGT"}}, false},
        {"a name too long", {{std::string(PMSCollectableSeq::maxNameLength + 1, 'n'), "ACGT"}}, false},
    };
    for (const Case& c : cases) {
        TemporaryFolder folder;
        const std::string path = folder.PathOf("x.aln");
        OwnedRows rows;
        for (const auto& [name, letters] : c.rows)
            rows.append(new PMSCollectableSeq(name.c_str(), letters.c_str()));
        RWCString error;
        EXPECT_EQ(PNativeAlignmentFile::Write(path, rows, error), c.written) << c.what;
        if (!c.written) {
            // A refusal leaves no file behind, not even an empty one, and its message names the
            // file.
            EXPECT_FALSE(fs::exists(path)) << c.what;
            EXPECT_TRUE(error.contains("x.aln")) << c.what;
            continue;
        }
        OwnedRows read;
        ASSERT_EQ(PNativeAlignmentFile::Read(path, read, error), PNativeAlignmentFile::Status::Read) << c.what;
        ASSERT_EQ(read.entries(), c.rows.size()) << c.what;
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            // Gives null if the reader built an object of another class, which the next check
            // catches before the row is used.
            const auto* row = dynamic_cast<const PMSCollectableSeq*>(read.at(i));
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(std::string(row->GetName().data()), c.rows[i].first);
            EXPECT_EQ(std::string(row->GetSequence().data()), c.rows[i].second);
        }
    }
}

TEST(NativeAlignmentFileTest, RefusedRowsLeaveTheOldFile)
{
    TemporaryFolder folder;
    const std::string path = folder.PathOf("x.aln");
    OwnedRows good;
    good.append(new PMSCollectableSeq("a", "AC"));
    RWCString error;
    ASSERT_TRUE(PNativeAlignmentFile::Write(path, good, error)) << error;
    // The bytes are kept here because three refusals follow, for no rows, for one row listed twice
    // and for an empty name, and the file must come through all of them unchanged.
    const std::string before = TemporaryFolder::ReadAll(path);

    OwnedRows none;
    EXPECT_FALSE(PNativeAlignmentFile::Write(path, none, error));
    // Not OwnedRows: the row is a local object and is listed twice, so it must not be deleted
    // through the list.
    RWOrdered twice;
    PMSCollectableSeq row("a", "AC");
    twice.append(&row);
    twice.append(&row);
    EXPECT_FALSE(PNativeAlignmentFile::Write(path, twice, error));
    OwnedRows unnamed;
    unnamed.append(new PMSCollectableSeq("", "AC"));
    EXPECT_FALSE(PNativeAlignmentFile::Write(path, unnamed, error));
    EXPECT_EQ(TemporaryFolder::ReadAll(path), before);
}

TEST(NativeAlignmentFileTest, MissingFileIsUnreadable)
{
    TemporaryFolder folder;
    OwnedRows rows;
    RWCString error;
    EXPECT_EQ(PNativeAlignmentFile::Read(folder.PathOf("none.aln"), rows, error),
              PNativeAlignmentFile::Status::Unreadable);
    EXPECT_TRUE(error.contains("none.aln"));
}

TEST(NativeAlignmentFileTest, FailedWriteIsReportedAndLeavesTheOldFile)
{
    TemporaryFolder folder;
    const std::string target = folder.PathOf("x.aln");
    // A folder with a file in it stands where the alignment should go. It can neither be opened
    // for writing nor be replaced by renaming a file over it, so the write fails whatever rights
    // the user has.
    fs::create_directory(target);
    TemporaryFolder::WriteAll(target + "/old", "old");
    OwnedRows rows;
    rows.append(new PMSCollectableSeq("a", "AC"));
    RWCString error;
    EXPECT_FALSE(PNativeAlignmentFile::Write(target, rows, error));
    EXPECT_TRUE(error.contains("x.aln"));
    EXPECT_EQ(TemporaryFolder::ReadAll(target + "/old"), "old");
}

TEST(ClustalHeaderTest, RecognisesOnlyAFullHeaderOnTheFirstNonEmptyLine)
{
    struct Case {
        const char* file;
        PClustalHeader::Result result;
    };
    for (const Case& c : {Case{"after-blank-lines.aln", PClustalHeader::Result::Clustal},
                          Case{"lowercase-header.aln", PClustalHeader::Result::HeaderIncomplete},
                          Case{"missing-word.aln", PClustalHeader::Result::HeaderIncomplete},
                          Case{"blank.aln", PClustalHeader::Result::Blank},
                          Case{"empty.aln", PClustalHeader::Result::Blank},
                          Case{"no-such-file.aln", PClustalHeader::Result::Unreadable}}) {
        // The fixture macro is a string literal, so the compiler joins it with the folder name.
        const RWCString path = RWCString(VANTIRO_FIXTURES "/align/") + c.file;
        EXPECT_EQ(PClustalHeader::Check(path), c.result) << c.file;
    }
    // A folder must not pass for an empty file, which would be Blank.
    EXPECT_EQ(PClustalHeader::Check(RWCString(VANTIRO_FIXTURES "/align")), PClustalHeader::Result::Unreadable);
}

TEST(ClustalHeaderTest, LooksOnlyAtTheFirstPieceOfALongLine)
{
    // The header words are all there, but behind 300 other letters on the same line, so they do
    // not count.
    std::istringstream late(std::string(300, 'x') + " CLUSTAL multiple sequence alignment\n");
    EXPECT_EQ(PClustalHeader::Check(late), PClustalHeader::Result::HeaderIncomplete);
    // The length is needed because the text begins with a zero byte. Without it the string would
    // be empty, and an empty file is Blank, not HeaderIncomplete.
    std::istringstream binary(std::string("\0\x01\xff\n", 4));
    EXPECT_EQ(PClustalHeader::Check(binary), PClustalHeader::Result::HeaderIncomplete);
}

// The numbers of a stored parameter record, the built-in defaults unless a case changes them.
struct StoredNumbers {
    double pairwiseGapOpen = 10.0;
    double pairwiseGapExtension = 0.1;
    int pairGap = 3;
    int kTuple = 1;
    int topDiagonals = 5;
    int windowSize = 5;
    double gapOpen = 10.0;
    double gapExtension = 0.05;
    double transitionWeight = 0.5;
    int delayDivergence = 40;
    // Items 14 to 20, which only the file carries.
    short proteinGapA = 0;
    short proteinGapB = 1;
    const char* hydrophilic = "GPSNDQEKR";
    int proteinGapDistance = 8;
    short proteinGapC = 0;
    short proteinGapD = 1;
    short proteinGapE = 0;
};

class AlignParameterTableTest : public testing::Test {
protected:
    // The record as Save lays it out, with the chosen numbers and DNA matrix name.
    static std::string Record(const StoredNumbers& numbers, const char* dnaMatrix = "IUB")
    {
        RWFile file = RWFile::fromMemory("");
        // The type of each argument decides how many bytes are written. A plain 0 is an int and
        // would take more room than a short, which would shift everything behind it. Counting this
        // number as item 1, the DNA matrix is item 11 and the delay divergence item 13.
        file.Write(static_cast<short>(0));
        file.Write(numbers.pairwiseGapOpen);
        file.Write(numbers.pairwiseGapExtension);
        file.WriteString("IUB");
        file.Write(numbers.pairGap);
        file.Write(numbers.kTuple);
        file.Write(numbers.topDiagonals);
        file.Write(numbers.windowSize);
        file.Write(numbers.gapOpen);
        file.Write(numbers.gapExtension);
        file.WriteString(dnaMatrix);
        file.Write(numbers.transitionWeight);
        file.Write(numbers.delayDivergence);
        file.Write(numbers.proteinGapA);
        file.Write(numbers.proteinGapB);
        file.WriteString(numbers.hydrophilic);
        file.Write(numbers.proteinGapDistance);
        file.Write(numbers.proteinGapC);
        file.Write(numbers.proteinGapD);
        file.Write(numbers.proteinGapE);
        return file.bytes();
    }

    // Loads from memory under the name Parameter.tbl and returns only the status.
    static PAlignParameterTable::Status LoadBytes(const std::string& bytes, PMSAlignParameter& parameters)
    {
        RWFile file = RWFile::fromMemory(bytes, "Parameter.tbl");
        RWCString error;
        return PAlignParameterTable::Load(file, parameters, error);
    }

    TemporaryFolder folder_;
    PAlignRunFolder run_;
};

TEST_F(AlignParameterTableTest, StoredNumbersAtTheEndsOfTheirRangesAreTaken)
{
    // The ends belong to the ranges: a pair gap of 1 or 500 loads, while 0 and 501 are among the
    // refused cases below. The members not listed keep their defaults.
    StoredNumbers lowest{0.0, 0.0, 1, 1, 1, 1, 0.0, 0.0, 0.0, 0};
    StoredNumbers highest{100.0, 10.0, 500, 4, 50, 50, 100.0, 10.0, 1.0, 100};
    for (const StoredNumbers& numbers : {lowest, highest}) {
        PMSAlignParameter parameters;
        ASSERT_EQ(LoadBytes(Record(numbers), parameters), PAlignParameterTable::Status::Loaded);
        EXPECT_EQ(parameters.GetPairGap(), numbers.pairGap);
        EXPECT_EQ(parameters.GetDelayDivergence(), numbers.delayDivergence);
        EXPECT_EQ(parameters.GetGapOpen(), numbers.gapOpen);
    }
}

TEST_F(AlignParameterTableTest, RestoredItemsFourteenToTwentyAreKeptAndSavedAgain)
{
    StoredNumbers numbers;
    // All seven values differ from the defaults and from one another, so an item that is dropped,
    // replaced by its default or swapped with another shows in the saved bytes.
    numbers.proteinGapA = 7;
    numbers.proteinGapB = 9;
    numbers.hydrophilic = "KRDE";
    numbers.proteinGapDistance = 12;
    numbers.proteinGapC = 2;
    numbers.proteinGapD = 4;
    numbers.proteinGapE = 6;
    const std::string stored = Record(numbers);
    PMSAlignParameter parameters;
    ASSERT_EQ(LoadBytes(stored, parameters), PAlignParameterTable::Status::Loaded);
    RWFile saved = RWFile::fromMemory("");
    parameters.Save(saved);
    EXPECT_EQ(saved.bytes(), stored);
}

// A change to one stored number. It is a plain function pointer, which a lambda converts to only
// if it captures nothing.
struct OutOfRangeCase {
    const char* what;
    void (*change)(StoredNumbers&);
};

// Takes the parameter through WithParamInterface because the fixture already derives from
// testing::Test; TestWithParam would bring in that base a second time.
class StoredNumberOutOfRangeTest : public AlignParameterTableTest, public testing::WithParamInterface<OutOfRangeCase> {};

TEST_P(StoredNumberOutOfRangeTest, MakesTheTableDamagedAndKeepsTheValues)
{
    StoredNumbers numbers;
    GetParam().change(numbers);
    PMSAlignParameter parameters;
    // The record holds 3 unless the case changes it, and no case uses 7. The pair gap is stored
    // ahead of the k-tuple and most other numbers, so 7 afterwards also shows that sound values
    // read before the bad one were not taken over.
    parameters.SetPairGap(7);
    RWFile file = RWFile::fromMemory(Record(numbers), "Parameter.tbl");
    RWCString error;
    EXPECT_EQ(PAlignParameterTable::Load(file, parameters, error), PAlignParameterTable::Status::Damaged)
        << GetParam().what;
    EXPECT_NE(error.str().find("Parameter.tbl"), std::string::npos) << error;
    EXPECT_EQ(parameters.GetPairGap(), 7) << GetParam().what;
}

// Many cases lie just past an end, such as 501 after 500 or 5 after 4. NaN needs its own case
// because it compares false with both ends, so a test for "below the lowest or above the highest"
// would let it through.
INSTANTIATE_TEST_SUITE_P(
    Numbers, StoredNumberOutOfRangeTest,
    testing::Values(
        OutOfRangeCase{"pairwise gap opening 100.5", [](StoredNumbers& n) { n.pairwiseGapOpen = 100.5; }},
        OutOfRangeCase{"pairwise gap opening -0.1", [](StoredNumbers& n) { n.pairwiseGapOpen = -0.1; }},
        OutOfRangeCase{"pairwise gap extension 10.5", [](StoredNumbers& n) { n.pairwiseGapExtension = 10.5; }},
        OutOfRangeCase{"pair gap 0", [](StoredNumbers& n) { n.pairGap = 0; }},
        OutOfRangeCase{"pair gap 501", [](StoredNumbers& n) { n.pairGap = 501; }},
        OutOfRangeCase{"pair gap 900", [](StoredNumbers& n) { n.pairGap = 900; }},
        OutOfRangeCase{"k-tuple 5", [](StoredNumbers& n) { n.kTuple = 5; }},
        OutOfRangeCase{"k-tuple 0", [](StoredNumbers& n) { n.kTuple = 0; }},
        OutOfRangeCase{"top diagonals 51", [](StoredNumbers& n) { n.topDiagonals = 51; }},
        OutOfRangeCase{"window size 0", [](StoredNumbers& n) { n.windowSize = 0; }},
        OutOfRangeCase{"window size 51", [](StoredNumbers& n) { n.windowSize = 51; }},
        OutOfRangeCase{"gap opening 1e300", [](StoredNumbers& n) { n.gapOpen = 1e300; }},
        OutOfRangeCase{"gap opening NaN", [](StoredNumbers& n) { n.gapOpen = std::numeric_limits<double>::quiet_NaN(); }},
        OutOfRangeCase{"gap extension -1", [](StoredNumbers& n) { n.gapExtension = -1.0; }},
        OutOfRangeCase{"transition weight 1.01", [](StoredNumbers& n) { n.transitionWeight = 1.01; }},
        OutOfRangeCase{"delay divergence 101", [](StoredNumbers& n) { n.delayDivergence = 101; }},
        OutOfRangeCase{"delay divergence -1", [](StoredNumbers& n) { n.delayDivergence = -1; }}));

TEST_F(AlignParameterTableTest, DamagedOrHostileTablesKeepTheValues)
{
    const std::string sound = Record(StoredNumbers{}, "IUB");
    // The first three have the wrong size: one byte short, one zero byte too many, and empty. In
    // the others the layout is right and only the matrix name is refused, for a slash and what
    // follows it, for a blank, or for its hundred letters.
    for (const std::string& bytes : {sound.substr(0, sound.size() - 1), sound + '\0', std::string(),
                                     Record(StoredNumbers{}, "IUB/OUTFILE=/home/ann/.profile"), Record(StoredNumbers{}, "IUB ClustalW"),
                                     Record(StoredNumbers{}, std::string(100, 'A').c_str())}) {
        PMSAlignParameter parameters;
        parameters.SetPairGap(7);
        EXPECT_EQ(LoadBytes(bytes, parameters), PAlignParameterTable::Status::Damaged);
        EXPECT_EQ(parameters.GetPairGap(), 7);
        // The name is checked besides the number, since a table must be taken as a whole or not at
        // all.
        EXPECT_EQ(parameters.GetDnaMatrix(), RWCString());
    }
}

TEST_F(AlignParameterTableTest, SavedTableIsBinaryAndLoadsBack)
{
    PMSAlignParameter saved;
    // 10 and 13 are the codes of line feed and carriage return, the bytes that a file written as
    // text could change.
    saved.SetPairGap(10);
    saved.SetKTuple(4);
    saved.SetTopDiagonals(13);
    RWCString error;
    ASSERT_TRUE(PAlignParameterTable::Save(folder_.PathOf("Parameter.tbl"), saved, error)) << error;
    RWFile inMemory = RWFile::fromMemory("");
    saved.Save(inMemory);
    // A pair gap of 10 is stored as an int with its lowest byte first, 0A 00 00 00. The count of 4
    // is needed because the pattern contains zero bytes. This makes sure the bytes compared with
    // the file below really include a line feed.
    ASSERT_NE(inMemory.bytes().find("\n\0\0\0", 0, 4), std::string::npos);
    EXPECT_EQ(TemporaryFolder::ReadAll(folder_.PathOf("Parameter.tbl")), inMemory.bytes());

    PMSAlignParameter loaded;
    EXPECT_EQ(PAlignParameterTable::Load(folder_.PathOf("Parameter.tbl"), loaded, error),
              PAlignParameterTable::Status::Loaded);
    EXPECT_EQ(loaded.GetPairGap(), 10);
    EXPECT_EQ(loaded.GetKTuple(), 4);
}

TEST_F(AlignParameterTableTest, MissingTableLeavesTheDefaults)
{
    PMSAlignParameter parameters;
    RWCString error;
    // A table that is not there has a status of its own, apart from a damaged one, and the gap
    // opening stays at its default.
    EXPECT_EQ(PAlignParameterTable::Load(folder_.PathOf("Parameter.tbl"), parameters, error),
              PAlignParameterTable::Status::Missing);
    EXPECT_EQ(parameters.GetGapOpen(), 10.0);
}

TEST_F(AlignParameterTableTest, FailedSaveIsReportedAndLeavesTheOldTable)
{
    const std::string target = folder_.PathOf("Parameter.tbl");
    // As with the alignment file, a folder that is not empty takes the place of the table and
    // makes the save fail.
    fs::create_directory(target);
    TemporaryFolder::WriteAll(target + "/old", "old");
    RWCString error;
    EXPECT_FALSE(PAlignParameterTable::Save(target, PMSAlignParameter(), error));
    EXPECT_TRUE(error.contains("Parameter.tbl"));
    EXPECT_EQ(TemporaryFolder::ReadAll(target + "/old"), "old");
}

TEST(AlignRunFolderTest, EachRunHasAPrivateFolderThatGoesWithIt)
{
    std::string kept;
    {
        PAlignRunFolder first;
        PAlignRunFolder second;
        ASSERT_TRUE(first.IsValid()) << first.ErrorText();
        // The file names are the same in every run, so only different folders keep two runs from
        // overwriting each other.
        EXPECT_NE(first.GetFolder(), second.GetFolder());
        struct stat info {};
        ASSERT_EQ(::stat(first.GetFolder(), &info), 0);
        // The mask removes the file type bits from the mode. 0700 leaves reading, writing and
        // entering to the owner alone.
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        EXPECT_EQ(first.GetInputPath(), first.GetFolder() + "/Testalb2.seq");
        EXPECT_EQ(first.GetOutputPath(), first.GetFolder() + "/Testalb2.aln");
        // Leaves a file in the folder, so its removal has to work with contents and not only on an
        // empty folder.
        TemporaryFolder::WriteAll(first.GetOutputPath().str(), "CLUSTAL");
        // The path is copied out because the object that holds it is gone by the time of the last
        // check.
        kept = first.GetFolder().str();
    }
    EXPECT_FALSE(fs::exists(kept));
}
