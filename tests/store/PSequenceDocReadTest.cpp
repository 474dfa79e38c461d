/*
 * Loads sequence files of many layouts and checks the letters, names, header lines and notes that
 * come out, or that a refused or cancelled load leaves the earlier sequences open. Read puts a
 * record in the document's list and lets ImportFile fill it from a binary stream; the tests of an
 * undone load first call BackUpSequenceList, which sets the open records aside. The fakes note
 * what the document asked of the window, the user and the progress window, and can be told to fail
 * or cancel. Other tests go in by OpenByPath, ImportForDesign or PSequenceFileRead.
 */
#include "StoreFakes.h"
#include "StoreTestFiles.h"

#include "align/MSAlignmentSet.h"
#include "store/PPreferences.h"
#include "store/PSequenceAlphabet.h"
#include "store/PSequenceFileRead.h"
#include "platform/collect/RWOrdered.h"
#include "primer/PAnalysisSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// doc is built from the three fakes, so they are declared before it. Each test gets a new document
// and a new folder.
class SequenceReading : public testing::Test {
protected:
    // The list owns the record. When a load is undone the list is changed back, so the tests of
    // refusals look at the list again and not at this pointer.
    PSequence* AddRecord(const std::string& path)
    {
        auto record = std::make_unique<PSequence>();
        record->SetFilePath(path);
        doc.GetSequenceList().push_back(std::move(record));
        return doc.GetSequenceList().back().get();
    }

    // The kind has to be set before ImportFile runs, because it decides which letters are kept.
    // The stream is binary so that carriage returns reach the reader unchanged.
    PSequence* Read(const std::string& path, int kind = PSequenceDoc::kDNA)
    {
        doc.GetForms().ReadAs(kind);
        PSequence* record = AddRecord(path);
        std::ifstream in(path, std::ios::binary);
        doc.ImportFile(in, record);
        return record;
    }

    PSequence* ReadText(const std::string& name, const std::string& text, int kind = PSequenceDoc::kDNA)
    {
        return Read(folder.Write(name, text), kind);
    }

    FakeHost host;
    FakeMessages messages;
    FakeProgress progress;
    PSequenceDoc doc{host, messages, progress};
    TempFolder folder;
};

struct LayoutFile {
    const char* file;
    int kind;
    // The code the record reports for the layout found: in the table below 3 goes with the
    // EMBL-style files, 2 with PIR, 1 with FASTA and 0 with the rest.
    int format;
    const char* name;
    const char* letters;
    std::size_t headerLines;
    const char* note = nullptr; // what the load says, if anything
};

// GoogleTest finds this overload by the argument's type and prints the file name for a case
// instead of the raw bytes of the struct.
void PrintTo(const LayoutFile& c, std::ostream* out)
{
    *out << c.file;
}

class SequenceLayouts : public SequenceReading, public testing::WithParamInterface<LayoutFile> {};

TEST_P(SequenceLayouts, LoadsNameLettersAndHeader)
{
    const LayoutFile& c = GetParam();
    PSequence* record = Read(Fixture(c.file), c.kind);
    // The whole list is compared, so a note that the row does not expect fails the test too.
    EXPECT_EQ(messages.posted, c.note ? std::vector<std::string>{c.note} : std::vector<std::string>{});
    EXPECT_EQ(record->GetFileFormat(), c.format);
    EXPECT_EQ(record->GetName(), c.name);
    EXPECT_EQ(record->GetText(), c.letters);
    EXPECT_EQ(doc.GetViewText(0), c.letters);
    EXPECT_EQ(doc.GetHeaderLines().size(), c.headerLines);
    // The header is kept by the document and by the record; both must have the same number of
    // lines.
    EXPECT_EQ(record->GetNoteLines().size(), c.headerLines);
    EXPECT_EQ(doc.GetWindow(), &host.window);
    EXPECT_EQ(doc.GetCurrentName(), c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SequenceLayouts,
    testing::Values(
        LayoutFile{"genbank.seq", 1, 0, "pTEST1",
                   "ATGACCATGATTACGCCAAGCTTGCATGCCTGCAGGTCGACTCTAGAGGATCCCCGGGTACCGA", 5},
        LayoutFile{"crlf.seq", 1, 0, "CRLFSEQ", "ACGTACGTACGT", 2},
        LayoutFile{"embl.embl", 1, 3, "TESTEMBL", "ACGTACGTACGGCCTTAAGCATGCATGCAT", 5},
        // Its X is no amino-acid code of the protein alphabet: left out, and said so.
        LayoutFile{"swissprot.sp", 3, 3, "TEST_HUMAN", "MKVLAAGIVGLLLAVQPAQAESW", 4,
                   "note: The file swissprot.sp holds 1 letters that are not amino-acid codes; they were left out."},
        LayoutFile{"pir.pir", 3, 2, "PIRTEST", "MKTAYIAKQRQISFVKSHFSRQ", 3},
        LayoutFile{"multi.fasta", 1, 1, "first_entry", "ACGTTGCAACGGTTAACC", 1},
        LayoutFile{"page.html", 1, 0, "page.html", "AACCGGTTAACCGGTTAACC", 3}));

TEST_F(SequenceReading, FastaInAnHtmlFileGoesToTheImportWindow)
{
    Read(Fixture("fasta.htm"));
    EXPECT_EQ(host.importedLines.size(), 3u);
    EXPECT_TRUE(doc.TakeBackCancelledImport());
}

TEST_F(SequenceReading, OneLineWithoutLineFeedGoesToTheImportWindow)
{
    // Marker and letters share a single line, which is handed over unchanged although it starts
    // with ORIGIN.
    ReadText("one.seq", "ORIGIN acgt");
    EXPECT_EQ(host.importedLines, std::vector<std::string>{"ORIGIN acgt"});
}

TEST_F(SequenceReading, OpenByPathWithoutOriginGoesToTheImportWindow)
{
    doc.OpenByPath(folder.Write("plain.txt", "acgt\nggcc\n"));
    // The text ends in a line feed, so a third, empty line follows the two.
    EXPECT_EQ(host.importedLines, (std::vector<std::string>{"acgt", "ggcc", ""}));
    // The lines were only handed to the import window, so no file belongs to the document yet.
    EXPECT_FALSE(doc.GetFileSpec().has_value());
    EXPECT_EQ(doc.GetOriginalKind(), PSequenceDoc::kDNA);
}

TEST_F(SequenceReading, ImportFromAChosenLineAddsAnOriginLine)
{
    host.importFromLine = 2;
    PSequence* record = Read(Fixture("unknown.txt"));
    EXPECT_EQ(record->GetText(), "ACGTACGTACGTACGTACGT");
    ASSERT_EQ(doc.GetHeaderLines().size(), 3u);
    EXPECT_EQ(doc.GetHeaderLines()[2], "ORIGIN");
}

TEST_F(SequenceReading, FiltersLettersByKind)
{
    // Each kind keeps its own part of the letters: DNA drops u, RNA drops t, and both drop the
    // gap; protein keeps the gap and t but drops u. The x, the star and the line number go in all
    // three.
    EXPECT_EQ(ReadText("d.seq", "ORIGIN\n 1 acgu-tx*n\n")->GetText(), "ACGTN");
    doc.GetSequenceList().clear();
    EXPECT_EQ(ReadText("r.seq", "ORIGIN\n 1 acgu-tx*n\n", PSequenceDoc::kRNA)->GetText(), "ACGUN");
    doc.GetSequenceList().clear();
    EXPECT_EQ(ReadText("p.seq", "ORIGIN\n 1 acgu-tx*n\n", PSequenceDoc::kProtein)->GetText(), "ACG-TN");
}

struct LimitCase {
    int kind;
    std::size_t letters;
    // When noted is set, this is also the limit that the note quotes.
    std::size_t kept;
    bool noted;
};

void PrintTo(const LimitCase& c, std::ostream* out)
{
    *out << "kind " << c.kind << ", " << c.letters << " letters";
}

class SequenceLimits : public SequenceReading, public testing::WithParamInterface<LimitCase> {};

TEST_P(SequenceLimits, KeepsTheFirstLettersUpToTheLimitAndSaysSo)
{
    const LimitCase& c = GetParam();
    std::string text = "LOCUS big\nORIGIN\n";
    // Lines of 60 letters with the rest in the last: 50001 letters make 833 full lines and one of
    // 21.
    for (std::size_t i = 0; i < c.letters; i += 60)
        text += std::string(std::min<std::size_t>(60, c.letters - i), 'A') + "\n";
    text += "//\n";
    PSequence* record = ReadText("big.seq", text, c.kind);
    EXPECT_EQ(record->GetText().size(), c.kept);
    EXPECT_EQ(messages.posted.size(), c.noted ? 1u : 0u);
    if (c.noted) {
        const std::string unit = c.kind == PSequenceDoc::kProtein ? "amino acids" : "bases";
        const std::string limit = std::to_string(c.kept);
        EXPECT_EQ(messages.posted[0], "note: The sequence big is longer than " + limit + " " + unit + ", using first " +
                                          limit + " " + unit + ".");
    }
}

// Amino acids are limited to a third of the 50000 bases, rounded down to 16666. RNA shares the
// limit of DNA, and exactly 50000 letters pass without a note.
INSTANTIATE_TEST_SUITE_P(Limits, SequenceLimits,
                         testing::Values(LimitCase{1, 50000, 50000, false}, LimitCase{1, 50001, 50000, true},
                                         LimitCase{3, 16667, 16666, true}, LimitCase{2, 80000, 50000, true}));

TEST_F(SequenceReading, AFileOfMoreThan4999LinesIsReadToItsEnd)
{
    std::string text = "ORIGIN\n";
    for (int i = 0; i < 6000; ++i)
        text += "acgta\n";
    text += "//\n";
    // 6000 lines of 5 letters make 30000, below the letter limit, so only a limit on lines could
    // cut them.
    EXPECT_EQ(ReadText("long.seq", text)->GetText().size(), 30000u);
    EXPECT_TRUE(messages.posted.empty());
}

TEST_F(SequenceReading, AnEmptyFileKeepsThePreviousSequences)
{
    PSequence* previous = AddRecord("/old.seq");
    previous->SetText("ACGT");
    // Sets the open list aside, so the new file's record is alone in the list until the refusal
    // brings the old one back.
    doc.BackUpSequenceList();
    ReadText("empty.seq", "");
    EXPECT_EQ(messages.posted, std::vector<std::string>{"note: Unable to open file empty.seq. The file is empty."});
    ASSERT_EQ(doc.GetSequenceList().size(), 1u);
    EXPECT_EQ(doc.GetSequenceList().front()->GetText(), "ACGT");
    // What depends on the old sequence is marked once when that sequence comes back.
    EXPECT_EQ(host.dependents.marked, 1);
}

TEST_F(SequenceReading, AFileTooLargeForASequenceFileIsRefused)
{
    PSequence* previous = AddRecord("/old.seq");
    previous->SetText("ACGT");
    doc.BackUpSequenceList();
    std::string text = "ORIGIN\n";
    // The limit crossed here is the one on the number of lines, by a file made almost wholly of
    // line feeds.
    text.append(PLineTable::kMaxLines + 5, '\n');
    ReadText("huge.seq", text);
    EXPECT_EQ(messages.posted,
              std::vector<std::string>{"note: Unable to open file huge.seq. It is too large to be a sequence file."});
    ASSERT_EQ(doc.GetSequenceList().size(), 1u);
    EXPECT_EQ(doc.GetSequenceList().front()->GetText(), "ACGT");
}

// Sparse: the file takes no room on the disk.
std::string FileOfSize(const TempFolder& folder, const std::string& name, std::uintmax_t size)
{
    const std::string path = folder.Write(name, "");
    // Growing the file fills it with zero bytes, so it has the size but nothing that could be read
    // as a sequence.
    std::filesystem::resize_file(path, size);
    return path;
}

TEST_F(SequenceReading, AFileOverTheSizeLimitIsRefusedBeforeItIsRead)
{
    PSequence* previous = AddRecord("/old.seq");
    previous->SetText("ACGT");
    doc.BackUpSequenceList();
    Read(FileOfSize(folder, "huge.seq", PLineTable::kMaxBytes + 1));
    EXPECT_EQ(messages.posted,
              std::vector<std::string>{"note: Unable to open file huge.seq. It is too large to be a sequence file."});
    // No progress window was opened, so the refusal came from the size and not from reading.
    EXPECT_TRUE(progress.opened.empty());
    ASSERT_EQ(doc.GetSequenceList().size(), 1u);
    EXPECT_EQ(doc.GetSequenceList().front()->GetText(), "ACGT");
}

// A large file shows its reading, and Cancel there keeps the sequences open before it.
TEST_F(SequenceReading, AFileOnTheSizeLimitIsReadAndItsReadingCanBeCancelled)
{
    PSequence* previous = AddRecord("/old.seq");
    previous->SetText("ACGT");
    doc.BackUpSequenceList();
    progress.cancelAfter = 2;
    Read(FileOfSize(folder, "limit.seq", PLineTable::kMaxBytes));
    EXPECT_EQ(progress.opened, std::vector<std::string>{"Open Sequence File|Reading the file.|cancel"});
    // Read to the end, a file of zero bytes would be refused with a note. No note means the cancel
    // came first.
    EXPECT_TRUE(messages.posted.empty());
    EXPECT_TRUE(doc.WasBatchUndone());
    ASSERT_EQ(doc.GetSequenceList().size(), 1u);
    // The same record object is back, not another one with equal letters.
    EXPECT_EQ(doc.GetSequenceList().front().get(), previous);
    EXPECT_EQ(doc.GetSequenceList().front()->GetText(), "ACGT");
}

std::string FastaOf(const std::string& letters)
{
    std::string text = ">long\n";
    for (std::size_t i = 0; i < letters.size(); i += 60)
        text += letters.substr(i, 60) + "\n";
    return text;
}

// 200,040 letters in 3,334 lines of 60: the 50,001st letter stands in the 834th.
TEST_F(SequenceReading, AFileLongerThanTheLimitKeepsOnlyTheLinesItLoads)
{
    std::string letters;
    // The pattern shifts every 13 letters, so a line that is lost, doubled or moved would show
    // when the text is compared below; one repeated letter would hide it.
    for (int i = 0; i < 200040; ++i)
        letters += "ACGT"[(i * 7 + i / 13) % 4];
    std::istringstream in(FastaOf(letters));
    PSequenceFileRead read(false, true, 0, PSequenceAlphabet::ForKind(PSequenceDoc::kDNA));
    ASSERT_EQ(read.Read(in, progress), PSequenceFileRead::Outcome::kRead);
    // The header, 834 lines of letters and the empty piece after the last line feed. 833 lines
    // hold 49980 letters and 834 hold 50040, so the 834th is the first to pass the limit; the rest
    // are counted but not kept.
    EXPECT_EQ(read.GetTable().GetCount(), 1u + 834u + 1u);
    EXPECT_EQ(read.GetTable().GetCountWithDropped(), 1u + 3334u + 1u);
    // The dropped lines hold letters only, so the load has no need to read them again.
    EXPECT_FALSE(read.MayNeedDroppedLines(true));
    EXPECT_EQ(ReadText("long.fa", FastaOf(letters))->GetText(), letters.substr(0, 50000));
}

// Lines past the letters' limit are read again when the load needs them after all.
TEST_F(SequenceReading, AMarkerPastTheLimitStartsTheLettersAsInAWholeRead)
{
    // The 60000 letters go past the limit before the marker comes. The marker still wins over the
    // FASTA header: the letters after it are taken, and the format is 0 instead of 1.
    const std::string text = FastaOf(std::string(60000, 'A')) + "ORIGIN\nGGCC\n";
    PSequence* record = ReadText("late.fa", text);
    EXPECT_EQ(record->GetText(), "GGCC");
    EXPECT_EQ(record->GetFileFormat(), 0);
}

TEST_F(SequenceReading, ANamePastTheLimitIsFoundAsInAWholeRead)
{
    std::string text = "ORIGIN\n";
    // 60000 letters in 1000 lines, so the LOCUS line stands beyond what the limit keeps.
    for (int i = 0; i < 1000; ++i)
        text += std::string(60, 'C') + "\n";
    text += "LOCUS late\n";
    PSequence* record = ReadText("named.seq", text);
    EXPECT_EQ(record->GetName(), "late");
    EXPECT_EQ(record->GetText(), std::string(50000, 'C'));
}

// Two files whose names are shown alike both open, told apart by their shown names and ids;
// the note names the sequence that was open, by its file when the shown form cuts both names.
TEST_F(SequenceReading, ASecondFileWithATakenNameOpensNumbered)
{
    struct Case {
        const char* first;
        const char* firstShown;
        const char* second;
        const char* secondShown;
        const char* note;
    };
    // The long names have 30 characters and are shown as 12 and three dots. With its number the
    // second is cut further, to 9, so both shown forms stay at 15 characters.
    const Case cases[] = {
        {"same", "same", "same", "same(2)",
         "note: Another open sequence, from one.seq, is shown as same; the sequence in two.seq is shown as same(2)."},
        {"n30_abcdefghijklmnopqrstuv_one", "n30_abcdefgh...", "n30_abcdefghijklmnopqrstuv_two", "n30_abcde...(2)",
         "note: Another open sequence, from one.seq, is shown as n30_abcdefgh...; the sequence in two.seq is shown "
         "as n30_abcde...(2)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.second);
        doc.GetSequenceList().clear();
        messages.posted.clear();
        const std::string first = folder.Write("one.seq", std::string("LOCUS ") + c.first + "\nORIGIN\nacgt\n//\n");
        const std::string second = folder.Write("two.seq", std::string("LOCUS ") + c.second + "\nORIGIN\nggcc\n//\n");
        // Both records are in the list before either is read, as in a batch of two files.
        PSequence* a = AddRecord(first);
        PSequence* b = AddRecord(second);
        doc.GetForms().ReadAs(PSequenceDoc::kDNA);
        std::ifstream inA(first, std::ios::binary);
        doc.ImportFile(inA, a);
        std::ifstream inB(second, std::ios::binary);
        doc.ImportFile(inB, b);
        EXPECT_EQ(a->GetText(), "ACGT");
        EXPECT_EQ(b->GetText(), "GGCC");
        EXPECT_EQ(a->GetName(), c.firstShown);
        EXPECT_EQ(b->GetName(), c.secondShown);
        EXPECT_EQ(messages.posted, std::vector<std::string>{c.note});
        // Loading the second file does not take the window from the first.
        EXPECT_EQ(doc.GetShownRecord(), a);
        EXPECT_EQ(doc.GetViewText(0), "ACGT");
    }
}

// A name keyword with nothing after it leaves the file's own name, and the file opens.
TEST_F(SequenceReading, ABareNameLineTakesTheFilesName)
{
    struct Case {
        const char* file;
        const char* text;
        const char* letters;
    };
    // One bare keyword for each layout: the FASTA mark, GenBank's LOCUS and EMBL's ID. A missing
    // name is no reason for a note.
    const Case cases[] = {
        {"noid.fa", ">\nACGT\n", "ACGT"},
        {"bare.seq", "LOCUS\nORIGIN\n        1 ggcc\n//\n", "GGCC"},
        {"bare.embl", "ID\nSQ   Sequence 4 BP;\n     ttaa\n//\n", "TTAA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        messages.posted.clear();
        PSequence* record = ReadText(c.file, c.text);
        EXPECT_EQ(record->GetName(), c.file);
        EXPECT_EQ(record->GetText(), c.letters);
        EXPECT_EQ(messages.posted, std::vector<std::string>{});
    }
}

TEST_F(SequenceReading, BinaryInputIsNeitherCrashNorSilentLoss)
{
    std::string junk;
    for (int i = 0; i < 5000; ++i)
        junk += static_cast<char>(i % 3 == 0 ? i % 10 : 0x80 + i % 128);
    ReadText("junk.bin", junk);
    // A text without a marker can go to the import window, as plain.txt above does; binary bytes
    // must not, and are refused with a note.
    EXPECT_TRUE(host.importedLines.empty());
    EXPECT_EQ(messages.posted, std::vector<std::string>{"note: Unable to open file junk.bin. It is not a sequence file."});
}

// The note names the file as it is called, however long its name is.
TEST_F(SequenceReading, ARefusalNamesALongFileInFull)
{
    // These names have 16 and 17 characters, both longer than the 15 to which a shown sequence
    // name is cut.
    for (const std::string name : {"sixteen_chars.gb", "seventeen_char.gb"}) {
        SCOPED_TRACE(name);
        messages.posted.clear();
        ReadText(name, "");
        EXPECT_EQ(messages.posted, std::vector<std::string>{"note: Unable to open file " + name + ". The file is empty."});
    }
}

// "//" closes an entry before any marker line; on the first line it leaves no line to read.
TEST_F(SequenceReading, AnEntryClosedOnTheFirstLineIsAnEmptyFile)
{
    // The closing line comes first: plain, then indented, then alone in the file. The ORIGIN and
    // letters after it are not read, so the file counts as having no letters.
    const char* texts[] = {"//\nORIGIN\nacgt\n//\n", "        //\nORIGIN\nacgt\n", "//\n"};
    for (const char* text : texts) {
        doc.GetSequenceList().clear();
        messages.posted.clear();
        PSequence* previous = AddRecord("/old.seq");
        previous->SetText("ACGT");
        doc.BackUpSequenceList();
        host.importedLines.clear();
        ReadText("first.seq", text);
        EXPECT_EQ(messages.posted,
                  std::vector<std::string>{"note: Unable to open file first.seq. It holds no sequence letters."})
            << text;
        EXPECT_TRUE(host.importedLines.empty()) << text;
        ASSERT_EQ(doc.GetSequenceList().size(), 1u);
        EXPECT_EQ(doc.GetSequenceList().front()->GetText(), "ACGT");
    }
}

// A file of `total` bytes: an "ORIGIN" line, `count` copies of `filler` and DNA letters, "//".
std::string FileOfBytes(std::size_t total, char filler, std::size_t count)
{
    std::string text = "ORIGIN\n" + std::string(count, filler);
    // The 4 is the length of the closing line with the line feed before it. With a total of 100
    // and 11 fillers, 18 bytes come first, then 78 letters and these 4.
    text += std::string(total - text.size() - 4, 'a') + "\n//\n";
    return text;
}

TEST_F(SequenceReading, ABinaryFileIsRefused)
{
    const std::string notSequence = "It is not a sequence file.";
    const std::string compressed = "The file is compressed; decompress it first, then open the file it holds.";
    struct Case {
        std::string text;
        std::string refusal; // empty: read
        bool latin1 = false; // read, bytes outside UTF-8 taken as Latin-1
    };
    // A single zero byte refuses a file. Other bytes outside text may make up a tenth: 10 of 100
    // pass, 11 of 100 and 101 of 1000 do not. Compressed files are known by their first bytes and
    // get a note of their own, while a text that merely starts with BZh is still read. Lengths are
    // passed where the text holds zero bytes.
    const Case cases[] = {
        {FileOfBytes(100, '\0', 1), notSequence},   // any zero byte
        {FileOfBytes(100, '\xe9', 10), "", true},   // a tenth of the bytes outside text
        {FileOfBytes(100, '\xe9', 11), notSequence}, // more than a tenth
        {FileOfBytes(1000, '\x01', 101), notSequence},
        {FileOfBytes(100, '\t', 30), ""},           // tabs are text
        {FileOfBytes(100, '\r', 30), ""},           // and so are carriage returns
        {std::string("\x1f\x8b\x08\x00", 4) + std::string(60, 'a'), compressed}, // gzip
        {std::string("BZh91AY&SY\0\0", 12) + std::string(60, 'a'), compressed},     // bzip2
        {std::string("\xfd" "7zXZ\0\0", 7) + std::string(60, 'a'), compressed},     // xz
        {std::string("\x28\xb5\x2f\xfd\0", 5) + std::string(60, 'a'), compressed}, // zstd
        {std::string("PK\x03\x04\0", 5) + std::string(60, 'a'), compressed},       // zip
        {"BZh is a word here\nORIGIN\nacgt\n//\n", ""},                           // text that starts alike
    };
    for (const Case& c : cases) {
        doc.GetSequenceList().clear();
        messages.posted.clear();
        PSequence* record = ReadText("file.seq", c.text);
        if (!c.refusal.empty()) {
            EXPECT_EQ(messages.posted, std::vector<std::string>{"note: Unable to open file file.seq. " + c.refusal})
                << c.text;
            // A refused file must not turn up in the import window as well.
            EXPECT_TRUE(host.importedLines.empty());
        } else {
            const std::vector<std::string> latin1{
                "note: The file file.seq is not in UTF-8; its characters outside ASCII were read as Latin-1 (ISO "
                "8859-1) and are saved in UTF-8."};
            EXPECT_EQ(messages.posted, c.latin1 ? latin1 : std::vector<std::string>{}) << c.text;
            EXPECT_FALSE(record->GetText().empty());
        }
    }
}

// A gzip file holding nothing, as gzip writes it.
const std::string kGzip("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03\x03\x00\x00\x00\x00\x00\x00\x00\x00\x00", 20);

// Files that cannot be read come first in the batch: the batch still shows the one that can,
// with its own name, letters and header, and each refusal says why.
TEST_F(SequenceReading, ABatchShowsItsFirstFileThatWasRead)
{
    // The recent files checked at the end are kept in the current preferences, so a set of them
    // has to exist; it is cleared again below.
    PPreferences::SetCurrent(std::make_unique<PPreferences>());
    PSequence* previous = AddRecord("/old.seq");
    previous->SetText("TTTT");
    doc.BackUpSequenceList();
    doc.WindowOpened(host.window);
    doc.GetForms().ReadAs(PSequenceDoc::kDNA);
    // The same gzip bytes come under two suffixes, .gz and .gb, and are refused alike: the content
    // decides, not the name.
    const std::vector<std::string> paths{folder.Write("a.gz", kGzip), folder.Write("b.gb", kGzip),
                                         folder.Write("empty.gb", ""), folder.Write("crlf.seq", ReadWhole(Fixture("crlf.seq")))};
    // The whole batch is listed before the first import, so at each refusal there are still files
    // to come and the load is not undone.
    for (const std::string& path : paths)
        AddRecord(path);
    for (const auto& record : doc.GetSequenceList()) {
        std::ifstream in(record->GetFilePath(), std::ios::binary);
        doc.ImportFile(in, record.get());
    }
    const std::string compressed = "The file is compressed; decompress it first, then open the file it holds.";
    EXPECT_EQ(messages.posted, (std::vector<std::string>{"note: Unable to open file a.gz. " + compressed,
                                                         "note: Unable to open file b.gb. " + compressed,
                                                         "note: Unable to open file empty.gb. The file is empty."}));
    EXPECT_EQ(doc.GetCurrentName(), "CRLFSEQ");
    EXPECT_EQ(doc.GetViewText(0), "ACGTACGTACGT");
    EXPECT_EQ(doc.GetAntisense(), "TGCATGCATGCA");
    EXPECT_EQ(doc.GetHeaderLines(), (std::vector<std::string>{"LOCUS       CRLFSEQ   12 bp", "ORIGIN"}));
    EXPECT_EQ(doc.GetFileSpec()->GetPath(), paths[3]);
    // The window is told once for each file, with an empty name for each one refused.
    EXPECT_EQ(host.window.names, (std::vector<std::string>{"", "", "", "CRLFSEQ"}));
    // One file opened, so the old sequences are given up and there is nothing left to go back to.
    EXPECT_EQ(doc.GetBackupSequenceList(), nullptr);
    // Only the file that opened is offered again.
    EXPECT_EQ(*PPreferences::GetCurrent()->recentFilePaths, std::vector<std::string>{paths[3]});
    PPreferences::SetCurrent(nullptr);
}

TEST_F(SequenceReading, ABatchOfWhichNoFileCanBeReadKeepsWhatWasOpen)
{
    PSequence* previous = AddRecord("/old.seq");
    previous->SetText("TTTT");
    doc.BackUpSequenceList();
    doc.GetForms().ReadAs(PSequenceDoc::kDNA);
    for (const char* name : {"a.gz", "empty.gb"})
        AddRecord(folder.Write(name, std::string(name) == "a.gz" ? kGzip : ""));
    for (const auto& record : doc.GetSequenceList()) {
        std::ifstream in(record->GetFilePath(), std::ios::binary);
        doc.ImportFile(in, record.get());
        // An undone batch has put the old list back, so the loop is no longer walking the records
        // it started on and has to stop.
        if (doc.WasBatchUndone())
            break;
    }
    EXPECT_TRUE(doc.WasBatchUndone());
    ASSERT_EQ(doc.GetSequenceList().size(), 1u);
    EXPECT_EQ(doc.GetSequenceList().front()->GetText(), "TTTT");
    EXPECT_TRUE(host.window.names.empty());
}

TEST_F(SequenceReading, OpenByPathRefusesABinaryFile)
{
    // The zero byte is added as a string of its own, because a literal would end there. The ORIGIN
    // line at the front does not save the file.
    doc.OpenByPath(folder.Write("image.seq", "ORIGIN\n\x89PNG\r\n\x1a\n" + std::string(1, '\0') + "acgt\n"));
    EXPECT_EQ(messages.posted, std::vector<std::string>{"note: Unable to open file image.seq. It is not a sequence file."});
    EXPECT_TRUE(host.importedLines.empty());
    EXPECT_EQ(doc.GetViewText(0), "");
}

TEST_F(SequenceReading, AnEntryWithoutItsClosingLineLoadsAndSaysSo)
{
    struct Case {
        const char* text;
        int kind;
        const char* letters;
        const char* note; // nullptr: none
    };
    // Layouts that close with "//" get a note with the letters found, 10 and 4 making 14 in the
    // first row; the length stated in the file plays no part. FASTA has no closing line, so its
    // end is no sign of a cut. The third row also lacks its last line feed.
    const Case cases[] = {
        {"LOCUS cut 30 bp\nORIGIN\n        1 acgtacgtac ggcc\n", PSequenceDoc::kDNA, "ACGTACGTACGGCC",
         "note: The file cut.seq ends before its closing \"//\" line; 14 bases were read."},
        {"ID   CUT; SV 1\nSQ   Sequence 30 BP;\n     acgtacgtac\n", PSequenceDoc::kDNA, "ACGTACGTAC",
         "note: The file cut.seq ends before its closing \"//\" line; 10 bases were read."},
        {"ID   CUT_HUMAN\nSQ   SEQUENCE   24 AA;\n     MKVLAAGIVG LL", PSequenceDoc::kProtein, "MKVLAAGIVGLL",
         "note: The file cut.seq ends before its closing \"//\" line; 12 amino acids were read."},
        {"LOCUS whole\nORIGIN\n        1 acgt\n//\n", PSequenceDoc::kDNA, "ACGT", nullptr},
        {">fasta entry\nacgtacgt\n", PSequenceDoc::kDNA, "ACGTACGT", nullptr},
    };
    for (const Case& c : cases) {
        doc.GetSequenceList().clear();
        messages.posted.clear();
        PSequence* record = ReadText("cut.seq", c.text, c.kind);
        EXPECT_EQ(record->GetText(), c.letters);
        const std::vector<std::string> expected = c.note ? std::vector<std::string>{c.note} : std::vector<std::string>{};
        EXPECT_EQ(messages.posted, expected) << c.text;
    }
}

TEST_F(SequenceReading, LettersLeftOutOfANucleicAcidLoadAreCounted)
{
    struct Case {
        int kind;
        const char* letters;
        const char* note; // nullptr: none
    };
    const char* protein = "ID   TEST_HUMAN\nSQ   SEQUENCE   23 AA;\n     MKVLAAGIVG LLLAVQPAQA ESW\n//\n";
    // Of the 23 letters 15 are also base codes, among them M, K, V, S and W. The four L, two Q,
    // one P and one E are left out, which makes the 8 in the note. Read as protein, nothing is
    // dropped.
    const Case cases[] = {
        {PSequenceDoc::kDNA, "MKVAAGIVGAVAASW",
         "note: The file prot.sp holds 8 letters that are not bases; they were left out. If it holds a protein "
         "sequence, open it with Open > Protein Sequence."},
        {PSequenceDoc::kRNA, "MKVAAGIVGAVAASW",
         "note: The file prot.sp holds 8 letters that are not bases; they were left out. If it holds a protein "
         "sequence, open it with Open > Protein Sequence."},
        {PSequenceDoc::kProtein, "MKVLAAGIVGLLLAVQPAQAESW", nullptr},
    };
    for (const Case& c : cases) {
        doc.GetSequenceList().clear();
        messages.posted.clear();
        EXPECT_EQ(ReadText("prot.sp", protein, c.kind)->GetText(), c.letters);
        const std::vector<std::string> expected = c.note ? std::vector<std::string>{c.note} : std::vector<std::string>{};
        EXPECT_EQ(messages.posted, expected) << c.kind;
    }
}

TEST_F(SequenceReading, CancelInTheProgressWindowUndoesTheBatch)
{
    PSequence* previous = AddRecord("/old.seq");
    previous->SetText("TTTT");
    doc.BackUpSequenceList();
    // The fake cancels while the 400 lines are being loaded; the new record has to go and the old
    // one come back.
    progress.cancelAfter = 5;
    std::string text = "LOCUS c\nORIGIN\n";
    for (int i = 0; i < 400; ++i)
        text += "acgt\n";
    ReadText("cancel.seq", text);
    ASSERT_EQ(progress.opened.size(), 1u);
    EXPECT_EQ(progress.opened[0], "Open Sequence File|Loading sequence.|cancel");
    ASSERT_EQ(doc.GetSequenceList().size(), 1u);
    EXPECT_EQ(doc.GetSequenceList().front()->GetText(), "TTTT");
    // No progress window may stay behind in the document after a cancel.
    EXPECT_EQ(doc.GetLoadProgress(), nullptr);
}

// The design takes the letters with their complement; the shown sequence keeps its name and
// anti-sense strand.
TEST_F(SequenceReading, AppendsToThePrimerDesignWithTheComplement)
{
    PSequence& shown = *AddRecord(folder.File("shown.seq"));
    shown.SetDisplayName("shown", nullptr);
    shown.SetText("GGA");
    doc.ShowRecord(shown, PSequenceDoc::kDNA, {});
    // With this set the letters go to the host's design instead of becoming the shown sequence, so
    // GGA and its strand CCT stay.
    host.appending = true;
    std::ifstream in(Fixture("crlf.seq"), std::ios::binary);
    doc.ImportForDesign(in, "crlf.seq");
    EXPECT_EQ(host.appended, std::vector<std::string>{"ACGTACGTACGT"});
    // The complement is in the order of the letters and not reversed: ACGT gives TGCA.
    EXPECT_EQ(host.appendedComplements, std::vector<std::string>{"TGCATGCATGCA"});
    EXPECT_EQ(doc.GetAntisense(), "CCT");
    EXPECT_EQ(doc.GetCurrentName(), "shown");
}

TEST_F(SequenceReading, OpenByPathLoadsAfterTheLastOrigin)
{
    host.appending = true;
    // AAAA stands before the last ORIGIN line and is not taken; only the letters after that line
    // are.
    doc.OpenByPath(folder.Write("by.seq", "origin\nAAAA\nORIGIN\nccgg\n"));
    EXPECT_EQ(host.appended, std::vector<std::string>{"CCGG"});
    doc.OpenByPath(folder.File("missing.seq"));
    EXPECT_EQ(messages.posted, std::vector<std::string>{"warning: File not found."});
}

TEST_F(SequenceReading, LoadingOverAnEditedSequenceWritesWhatTheUserAskedToSave)
{
    PSequence* previous = AddRecord(folder.File("old.seq"));
    previous->SetText("TTTT");
    previous->SetDisplayName("old", nullptr);
    previous->SetModified(true);
    previous->SetSaveRequested(true);
    doc.WindowOpened(host.window);
    host.window.edited = true;
    // The save has been asked for but not done. Loading the next file has to carry it out before
    // the old sequence is dropped.
    doc.RequestSave();
    doc.BackUpSequenceList();
    Read(Fixture("crlf.seq"));
    EXPECT_EQ(ReadWhole(folder.File("old.seq")), "\n    1 TTTT\n//\n");
    EXPECT_FALSE(host.window.edited);
    EXPECT_FALSE(doc.NeedsSave());
    EXPECT_EQ(doc.GetBackupSequenceList(), nullptr);
    EXPECT_EQ(host.dependents.released, 1);
    EXPECT_EQ(host.window.names, std::vector<std::string>{"CRLFSEQ"});
    EXPECT_EQ(doc.GetViewText(0), "ACGTACGTACGT");
}

// A save that fails before a load keeps the user's unsaved work open and the load undone.
class FailedSaveBeforeLoad : public SequenceReading, public testing::WithParamInterface<bool> {};

TEST_P(FailedSaveBeforeLoad, KeepsThePreviousSequencesAndTheirUnsavedState)
{
    const bool alignmentFails = GetParam();
    // In the sequence case the folder "gone" does not exist, so writing old.seq fails; in the
    // alignment case the path can be written, and the host's alignment save is what fails.
    PSequence* previous = AddRecord(alignmentFails ? folder.File("old.seq") : folder.File("gone/old.seq"));
    previous->SetText("TTTT");
    previous->SetDisplayName("old", nullptr);
    previous->SetModified(true);
    previous->SetSaveRequested(true);
    if (alignmentFails) {
        RWOrdered rows;
        doc.TakeAlignment(std::make_unique<MSAlignmentSet>(rows), "rows", PFileLocation{}, true);
        host.window.alignmentModified = true;
        host.alignmentSaveWorks = false;
    }
    doc.WindowOpened(host.window);
    doc.ShowRecord(*previous, doc.GetOriginalKind(), {});
    host.window.edited = true;
    // Set before the load so that the check below can tell whether an undone load touched it.
    host.seqFileFlag = true;
    doc.RequestSave();
    doc.BackUpSequenceList();
    Read(Fixture("crlf.seq"));
    ASSERT_EQ(doc.GetSequenceList().size(), 1u);
    EXPECT_EQ(doc.GetSequenceList().front().get(), previous);
    EXPECT_TRUE(doc.WasBatchUndone());
    // The request to save and the window's edited mark both stay, so the work still counts as
    // unsaved.
    EXPECT_TRUE(doc.NeedsSave());
    EXPECT_TRUE(host.window.edited);
    EXPECT_EQ(host.window.alignmentModified, alignmentFails);
    EXPECT_TRUE(host.seqFileFlag);
    // Dependents are asked to let go only after the saves, so a failed save leaves them alone.
    EXPECT_EQ(host.dependents.released, 0);
    EXPECT_TRUE(host.window.names.empty());
    EXPECT_EQ(doc.GetViewText(0), "TTTT");
    EXPECT_EQ(doc.GetCurrentName(), "old");
}

// False makes the sequence's save fail, true the alignment's.
INSTANTIATE_TEST_SUITE_P(SequenceOrAlignment, FailedSaveBeforeLoad, testing::Bool());

// An order form or primer database that cannot be saved keeps the sequence they were made on.
TEST_F(SequenceReading, DependentsThatCannotLetGoKeepThePreviousSequences)
{
    PSequence* previous = AddRecord(folder.File("old.seq"));
    previous->SetText("TTTT");
    previous->SetDisplayName("old", nullptr);
    doc.WindowOpened(host.window);
    doc.ShowRecord(*previous, doc.GetOriginalKind(), {});
    host.seqFileFlag = true;
    // The dependents refuse to let go. They are asked once, and their refusal undoes the load just
    // as a failed save does.
    host.dependents.releases = false;
    doc.BackUpSequenceList();
    Read(Fixture("crlf.seq"));
    EXPECT_EQ(host.dependents.released, 1);
    ASSERT_EQ(doc.GetSequenceList().size(), 1u);
    EXPECT_EQ(doc.GetSequenceList().front().get(), previous);
    EXPECT_TRUE(doc.WasBatchUndone());
    EXPECT_EQ(host.dependents.marked, 1) << "what was answered for counts as unsaved again";
    EXPECT_TRUE(host.seqFileFlag);
    EXPECT_TRUE(host.window.names.empty());
    EXPECT_EQ(doc.GetViewText(0), "TTTT");
    EXPECT_EQ(doc.GetCurrentName(), "old");
}

TEST_F(SequenceReading, BackUpAndRestoreTheOpenSequences)
{
    AddRecord("/a")->SetText("A");
    AddRecord("/b")->SetText("B");
    doc.BackUpSequenceList();
    EXPECT_TRUE(doc.GetSequenceList().empty());
    // The list is empty now; a second backup must not replace the first with it, so the size below
    // is still 2.
    doc.BackUpSequenceList();
    ASSERT_NE(doc.GetBackupSequenceList(), nullptr);
    EXPECT_EQ(doc.GetBackupSequenceList()->size(), 2u);
    AddRecord("/c");
    // Restoring drops /c, which was added after the backup, and brings A and B back in their
    // order.
    doc.RestoreSequenceList();
    ASSERT_EQ(doc.GetSequenceList().size(), 2u);
    EXPECT_EQ(doc.GetSequenceList()[0]->GetText(), "A");
    EXPECT_EQ(doc.GetSequenceList()[1]->GetText(), "B");
    EXPECT_EQ(doc.GetBackupSequenceList(), nullptr);
}

TEST_F(SequenceReading, RestoreWithoutBackupLeavesAFrontWindowsSequences)
{
    AddRecord("/a");
    doc.WindowOpened(host.window);
    // With no backup, restoring clears the list unless the window is in front; the two halves of
    // this test differ only in that flag.
    host.window.front = true;
    doc.RestoreSequenceList();
    EXPECT_EQ(doc.GetSequenceList().size(), 1u);
    host.window.front = false;
    doc.RestoreSequenceList();
    EXPECT_TRUE(doc.GetSequenceList().empty());
}

TEST(SequenceComplement, PairsLettersInTheSameOrder)
{
    // X has no partner and becomes N, while the gap stays. In the RNA row below A gives U, and T,
    // which is no RNA letter, becomes N.
    EXPECT_EQ(PSequenceAlphabet::Complement("ACGT-X", false), "TGCA-N");
    EXPECT_EQ(PSequenceAlphabet::Complement("ACGUT", true), "UGCAN");
    EXPECT_EQ(PSequenceAlphabet::Complement("BDHIKMNRSVYW", false), "VHDIMKNYSBRW");
    // Lower-case letters pair as their capitals do and stay lower case.
    EXPECT_EQ(PSequenceAlphabet::Complement("acgt-x", false), "tgca-n");
    EXPECT_EQ(PSequenceAlphabet::Complement("aCgu", true), "uGca");
    // Read from the end, G, c, a, a give C, g, t, t, each keeping its case.
    EXPECT_EQ(PSequenceAlphabet::ReverseComplement("aacG"), "Cgtt");
}

TEST_F(SequenceReading, ComplementFollowsTheRnaAnalysisCondition)
{
    PAnalysisSettings& settings = PAnalysisSettings::Current();
    // The settings belong to the whole process, so the old conditions are kept here and put back
    // before the result is checked.
    const AnalysisConditions before = settings.GetConditions();
    AnalysisConditions rna = before;
    rna.dna = false;
    settings.SetConditions(rna);
    std::string result;
    doc.LoadAntisense("ACGUT-", result, false);
    settings.SetConditions(before);
    EXPECT_EQ(result, "UGCAN-");
}

TEST_F(SequenceReading, LargeComplementShowsProgressWithoutCancel)
{
    std::string result;
    // This progress window has an empty title and no cancel, unlike the one for loading a file.
    // 10001 letters are enough to make it appear.
    doc.LoadAntisense(std::string(10001, 'A'), result, true);
    EXPECT_EQ(result, std::string(10001, 'T'));
    EXPECT_EQ(progress.opened, std::vector<std::string>{"|Loading anti-sense sequence."});
}

} // namespace

namespace {

// Files as other programs read them: a FASTA header is one line however long, an NBRF entry
// has two header lines, and a file that only borrows the EMBL layout's "SQ" line and goes on
// with lines of its own codes is no sequence file.
struct OtherProgramsCase {
    const char* file;
    std::string text;
    int kind;
    const char* name;
    const char* letters;
    std::vector<std::string> notes; // a refusal
};

// Adds nothing to the fixture; it gives the test below a suite name of its own.
class ReadAsOtherProgramsRead : public SequenceReading {};

TEST_F(ReadAsOtherProgramsRead, LongFastaHeadersNbrfEntriesAndFilesThatAreNoSequence)
{
    const int dna = PSequenceDoc::kDNA;
    const int protein = PSequenceDoc::kProtein;
    // The long headers end in A or GATTACA, which are also base letters, so a run-on taken for
    // sequence would show up beside CCCC. An NBRF entry's second line likewise holds ACGT or MKV
    // and belongs to the header, and the closing star is no letter. In 1abc.ccf the lines of other
    // codes after MKVL are what makes it no sequence file.
    const OtherProgramsCase cases[] = {
        // Headers of 120 characters fill one table line; 121 and 124 run on into the next.
        {"exact.fasta", ">exact " + std::string(112, 'd') + "A\nCCCC\n", dna, "exact", "CCCC", {}},
        {"over.fasta", ">over " + std::string(114, 'd') + "A\nCCCC\n", dna, "over", "CCCC", {}},
        {"long.fasta", ">long " + std::string(110, 'd') + " GATTACA\nCCCC\n", dna, "long", "CCCC", {}},
        {"crab.pir", ">P1;CRAB_TEST\nCrab protein, a test entry with letters MKV\nMKVLAAG\nIVGL*\n", protein,
         "CRAB_TEST", "MKVLAAGIVGL", {}},
        {"dna.pir", ">DL;DNA1\nA description, ACGT\nACGTACGT*\n", dna, "DNA1", "ACGTACGT", {}},
        {"1abc.ccf",
         "ID   1ABC\nXX\nDE   A protein structure\nXX\nSQ   SEQUENCE    4 AA;  500 MW;  0 CRC64;\n     MKVL\nXX\n"
         "CO   1 A 1 MET N 1.0 2.0 3.0\n//\n",
         protein, "", "", {"note: Unable to open file 1abc.ccf. It is not a sequence file."}},
    };
    for (const OtherProgramsCase& c : cases) {
        SCOPED_TRACE(c.file);
        doc.GetSequenceList().clear();
        messages.posted.clear();
        PSequence* record = ReadText(c.file, c.text, c.kind);
        EXPECT_EQ(messages.posted, c.notes);
        // After a refusal there is no loaded name or text to compare.
        if (!c.notes.empty())
            continue;
        EXPECT_EQ(record->GetName(), c.name);
        EXPECT_EQ(record->GetText(), c.letters);
    }
}

} // namespace
