// The editor's Save and Save As: each sequence goes to its own file, and a file that holds more
// than was read, or another layout, is never written over without the user choosing a file.
#include "StoreFakes.h"
#include "StoreTestFiles.h"

#include "store/PPreferences.h"
#include "store/PSaveOverSource.h"

#include <gtest/gtest.h>

#include <fstream>
#include <utility>

namespace {

// Builds the smallest GenBank entry these tests use. The LOCUS line says 20 bp whatever `letters`
// holds, so Genbank("FIRST", "acgt") still states 20. The letters go out on one numbered line, so
// callers pass them in lower case and in blocks of ten where the result is compared with a saved
// file byte for byte.
std::string Genbank(const std::string& name, const std::string& letters)
{
    return "LOCUS       " + name + "        20 bp    DNA\nORIGIN\n        1 " + letters + "\n//\n";
}

// Each test gets a new fixture with its own document, fakes and temporary folder, so flags and
// answers set on the fakes last for one test. The usual order is to write files, ReadBatch,
// optionally Show another record, Type, then save and compare the files on disk with the messages
// and the box the host was asked for.
class SavingSequences : public testing::Test {
protected:
    void SetUp() override
    {
        // The current preferences are shared by the whole process, so each test starts from new
        // ones and TearDown clears them again; otherwise one test's settings could reach the next.
        PPreferences::SetCurrent(std::make_unique<PPreferences>());
        // A sequence without a file of its own is proposed in the default folder, so that folder
        // must be the temporary one for the expected path of row1.seq to hold.
        host.defaultFolder = folder.path;
    }
    void TearDown() override { PPreferences::SetCurrent(nullptr); }

    // Reads the files as one batch, as File > Open does with several chosen files.
    void ReadBatch(const std::vector<std::string>& paths, int kind = PSequenceDoc::kDNA)
    {
        // The whole list is filled before the first import, so every record is in place with its
        // path when reading starts. Afterwards the first record is the current one, which is why
        // tests can call Type straight after this.
        doc.BackUpSequenceList();
        doc.GetForms().ReadAs(kind);
        for (const std::string& path : paths) {
            auto record = std::make_unique<PSequence>();
            record->SetFilePath(path);
            record->SetDNA(kind == PSequenceDoc::kDNA);
            doc.GetSequenceList().push_back(std::move(record));
        }
        // This goes over the whole document list and not just the paths given now. A test that
        // reads a second batch clears the list first, or the earlier records would be imported
        // again.
        for (const auto& record : doc.GetSequenceList()) {
            // Binary mode hands the importer the bytes as they stand, so line ends and characters
            // outside ASCII are not altered on the way.
            std::ifstream in(record->GetFilePath(), std::ios::binary);
            doc.ImportFile(in, record.get());
        }
    }

    // The reference is to the record itself, which the list holds by pointer, so it stays good
    // when more records are pushed. It ends when the list is cleared. An index past the end throws
    // and fails the test.
    PSequence& Record(std::size_t index) { return *doc.GetSequenceList().at(index); }

    // The record becomes the shown one, as choosing it in the editor's sequence list does.
    void Show(const PSequence& record)
    {
        doc.ShowRecord(record, doc.GetOriginalKind(), record.GetNoteLines());
    }

    // Letters typed at the end of the shown sequence.
    void Type(const std::string& letters)
    {
        // The end is measured before anything changes, because both calls below take places in the
        // old text. Typing TTTTT after 20 letters gives the empty range 20 to 20 and a count of 5.
        // A record must be shown, since its pointer is used without a check.
        const std::size_t end = doc.GetViewText(0).size();
        doc.NoteShownEdit(end, end, letters.size());
        doc.GetForms().TypeIn({end, end, letters, {}, false, false});
        // Record, window and document are each told of the edit separately. RequestSave on the
        // document does not set the record's own save request: in the discard test, the sequence
        // typed into here is still put back.
        doc.GetShownRecord()->SetModified(true);
        host.window.edited = true;
        doc.RequestSave();
    }

    FakeHost host;
    FakeMessages messages;
    FakeProgress progress;
    // Members are built in the order they are declared and destroyed in reverse. The document is
    // constructed from the three fakes, so it has to stay below them.
    PSequenceDoc doc{host, messages, progress};
    TempFolder folder;
};

// The edit is made in the second record while the first is the one current after reading. A save
// that went by list order or by the first file would change a.gb, which must stay byte for byte
// the same.
TEST_F(SavingSequences, SaveWritesTheShownSequenceToItsOwnFile)
{
    const std::string a = folder.Write("a.gb", Genbank("SEQA", "acgtacgtac gtacgtacgt"));
    const std::string b = folder.Write("b.gb", Genbank("SEQB", "ggccggccgg ccggccggcc"));
    ReadBatch({a, b});
    ASSERT_EQ(doc.GetCurrentName(), "SEQA");
    Show(Record(1));
    Type("TTTTT");
    ASSERT_TRUE(doc.Save());
    EXPECT_EQ(ReadWhole(a), Genbank("SEQA", "acgtacgtac gtacgtacgt"));
    // 20 letters and the five typed make 25, so the LOCUS length is written anew and the typed
    // letters form a third block. They are typed in upper case and come out in lower case like the
    // rest of the file, while the record's saved text below is in upper case.
    EXPECT_EQ(ReadWhole(b), "LOCUS       SEQB        25 bp    DNA\nORIGIN\n        1 ggccggccgg ccggccggcc ttttt\n//\n");
    // The host fills `proposed` when the Save As box is opened, so an empty value shows that the
    // save went through without asking.
    EXPECT_FALSE(host.proposed.has_value());
    EXPECT_TRUE(messages.posted.empty());
    EXPECT_FALSE(Record(1).IsModified());
    EXPECT_EQ(Record(1).GetSavedText(), "GGCCGGCCGGCCGGCCGGCCTTTTT");
    EXPECT_FALSE(doc.NeedsSave());
}

// A record and its copy bear one name; each is saved to its own file, the shown one with its edit.
TEST_F(SavingSequences, TwoRecordsOfOneNameAreSavedEachToItsOwnFile)
{
    const std::string a = folder.Write("a.gb", Genbank("SEQA", "acgtacgtac gtacgtacgt"));
    ReadBatch({a});
    const std::string b = folder.File("b.seq");
    // The pointer from copy() is cast to PSequence and owned by the unique_ptr from here on, until
    // the list takes it over.
    auto copy = std::unique_ptr<PSequence>(dynamic_cast<PSequence*>(Record(0).copy()));
    // Nothing has been written under b.seq yet, so the save has to create it. The copy keeps the
    // layout of the record it came from: despite the .seq ending the file is written as GenBank,
    // with a LOCUS line and lower-case letters.
    copy->SetFilePath(b);
    doc.GetSequenceList().push_back(std::move(copy));
    // This guards the premise of the test. With equal names, a save that looked a record up by its
    // name could pick the wrong file.
    ASSERT_EQ(Record(1).GetName(), Record(0).GetName());
    doc.WindowOpened(host.window);
    Show(Record(1));
    Type("TT");
    ASSERT_TRUE(doc.Save());
    EXPECT_EQ(ReadWhole(a), Genbank("SEQA", "acgtacgtac gtacgtacgt"));
    EXPECT_EQ(ReadWhole(b), "LOCUS       SEQA        22 bp    DNA\nORIGIN\n        1 acgtacgtac gtacgtacgt tt\n//\n");
    EXPECT_FALSE(Record(1).IsModified());

    // At a close prompt both are asked for: the other keeps its own letters.
    Record(0).SetText("CCCC");
    // Record 0 is not the shown one, so its letters are set on the record directly, while the G
    // below goes through the editor's text. The save must take cccc from the first and acgt...
    // with ttg at its end from the second, without mixing the two sources.
    Record(0).SetModified(true);
    Type("G");
    for (const auto& record : doc.GetSequenceList())
        record->SetSaveRequested(true);
    ASSERT_TRUE(doc.SaveRequestedSequences());
    EXPECT_NE(ReadWhole(a).find("        1 cccc\n//\n"), std::string::npos) << ReadWhole(a);
    EXPECT_NE(ReadWhole(b).find("        1 acgtacgtac gtacgtacgt ttg\n//\n"), std::string::npos) << ReadWhole(b);
}

TEST_F(SavingSequences, SaveAsProposesTheShownSequencesOwnName)
{
    const std::string a = folder.Write("a.gb", Genbank("SEQA", "acgtacgtac gtacgtacgt"));
    const std::string b = folder.Write("b.gb", Genbank("SEQB", "ggccggccgg ccggccggcc"));
    ReadBatch({a, b});
    Show(Record(1));
    // No answer is set for the box, so nothing is chosen and no file is written; the test looks at
    // what was proposed.
    doc.DoSaveAs();
    ASSERT_TRUE(host.proposed.has_value());
    EXPECT_EQ(host.proposed->GetPath(), b);
    // A GenBank file is offered as GenBank.
    EXPECT_EQ(host.proposed->type, "gb");

    // A sequence without a file, beside ones with files, is proposed under its own name.
    auto unsaved = std::make_unique<PSequence>("row1", "ACGT");
    doc.GetSequenceList().push_back(std::move(unsaved));
    Show(Record(2));
    host.proposed.reset();
    // The record has no path, so a plain Save ends up at the same box. The proposal is put
    // together from the default folder, the record's own name and the ending seq, and takes
    // nothing from a.gb or b.gb beside it.
    doc.Save();
    ASSERT_TRUE(host.proposed.has_value());
    EXPECT_EQ(host.proposed->GetPath(), folder.File("row1.seq"));
    EXPECT_EQ(ReadWhole(a), Genbank("SEQA", "acgtacgtac gtacgtacgt"));
}

// A file name longer than a list shows: the record keeps the cut name, and the next Save finds it.
TEST_F(SavingSequences, ANewSequenceSavedUnderALongNameIsSavedThereAgain)
{
    auto record = std::make_unique<PSequence>();
    record->SetDisplayName("NewSequence", nullptr);
    record->SetDNA(true);
    doc.GetSequenceList().push_back(std::move(record));
    doc.GetForms().ReadAs(PSequenceDoc::kDNA);
    // The document is given the window before the save, because the test checks below that the
    // window was renamed along with the record.
    doc.WindowOpened(host.window);
    Show(Record(0));
    Type("ACGT");
    // The fields are folder, type and file name, in that order. The answer stays set for the rest
    // of the test, so it is the empty `proposed` after the second Save, and not a missing answer,
    // that shows the box stayed closed.
    host.saveAnswer = PFileLocation{folder.path, "seq", "a_rather_long_name.seq"};
    ASSERT_TRUE(doc.Save());
    // The file name without its ending, a_rather_long_name, is cut to 12 characters and three dots
    // are added. The cut name no longer leads back to the file, so the next Save has to go by the
    // stored path.
    EXPECT_EQ(Record(0).GetName(), "a_rather_lon...");
    EXPECT_EQ(doc.GetCurrentName(), "a_rather_lon...");
    EXPECT_EQ(host.window.renamed, "a_rather_lon...");
    host.proposed.reset();
    Type("GG");
    ASSERT_TRUE(doc.Save());
    EXPECT_FALSE(host.proposed.has_value());
    // A sequence that was not read from a file is written in the program's own layout: no LOCUS
    // line here, an empty first line, and the letters in upper case. Both edits are in it, ACGT
    // and then GG.
    EXPECT_EQ(ReadWhole(folder.File("a_rather_long_name.seq")), "\n    1 ACGTGG\n//\n");
}

// One row of the table below: a file, how it is read, and what Save must do with it after an edit.
struct SourceCase {
    const char* what;
    std::string file;
    std::string text; // empty: the fixture of that name
    int kind;
    std::string note; // empty: written over its file without a question
    // The file name the box must offer. It is null just in the rows with an empty note, where the
    // test moves on before using it.
    const char* proposed;
};

// What the user is told about a file of another layout.
std::string OtherLayoutNote(const std::string& file, const std::string& layout)
{
    // The result is compared as a whole string with the posted message, so the wording must match
    // exactly. `layout` brings its own article, as in "a PIR file" or "an HTML file".
    return file + " is " + layout + "; saving over it would rewrite it in this program's own layout, which other "
                                     "programs read differently. Choose a file to save the sequence in.";
}

// Writes bare lines of up to 50 letters, without numbers and without a length in LOCUS. For 50001
// bases that is 1000 full lines and one line with a single letter. An empty `end` leaves off the
// closing // line, which makes the file look cut short.
std::string GenbankOf(std::size_t bases, const std::string& end = "//\n")
{
    std::string text = "LOCUS       LONG\nORIGIN\n";
    for (std::size_t i = 0; i < bases; i += 50)
        text += std::string(std::min<std::size_t>(50, bases - i), 'a') + "\n";
    return text + end;
}

// The limit rows sit on either side of the edge: 50000 bases are read whole, 50001 are not; for
// protein the limit is 16666, a third of 50000 rounded down, so 16667 is one too many. The
// proposed ending follows the layout read, not the old ending: over.pro holds GenBank text and is
// offered as over.gb. PIR, SwissProt and HTML files are offered in the program's own layout
// instead, with .pro for protein and .seq for DNA.
const SourceCase kSources[] = {
    {"whole GenBank", "genbank.seq", "", PSequenceDoc::kDNA, "", nullptr},
    {"at the limit", "limit.gb", GenbankOf(50000), PSequenceDoc::kDNA, "", nullptr},
    {"one over the limit", "over.gb", GenbankOf(50001), PSequenceDoc::kDNA,
     "Only the first 50000 bases of over.gb were read; saving over it would cut the file short. Choose a file to "
     "save the sequence in.",
     "over.gb"},
    {"protein over the limit", "over.pro", GenbankOf(16667), PSequenceDoc::kProtein,
     "Only the first 16666 amino acids of over.pro were read; saving over it would cut the file short. Choose a "
     "file to save the sequence in.",
     "over.gb"},
    {"ended early", "open.gb", GenbankOf(30, ""), PSequenceDoc::kDNA,
     "open.gb ends before its closing \"//\" line, so it may hold more than was read; saving over it could lose "
     "that. Choose a file to save the sequence in.",
     "open.gb"},
    {"letters left out", "mixed.gb", "LOCUS       MIXED\nORIGIN\n 1 acgtxxacgt\n//\n", PSequenceDoc::kDNA,
     "Letters of mixed.gb that are not bases were left out when it was read; saving over it would lose them. "
     "Choose a file to save the sequence in.",
     "mixed.gb"},
    {"protein letters left out", "holdsx.pro", "LOCUS       HOLDSX\nORIGIN\n 1 mkxlv\n//\n", PSequenceDoc::kProtein,
     "Letters of holdsx.pro that are not amino-acid codes were left out when it was read; saving over it would "
     "lose them. Choose a file to save the sequence in.",
     "holdsx.gb"},
    {"two entries", "two.gb", Genbank("FIRST", "acgt") + Genbank("SECOND", "ggcc"), PSequenceDoc::kDNA,
     "two.gb holds more than the one entry that was read; saving over it would lose the others. Choose a file to "
     "save the sequence in.",
     "two.gb"},
    // A FASTA or EMBL file is written back in its own format, unless it holds more entries.
    {"FASTA", "longheader.fasta", "", PSequenceDoc::kDNA, "", nullptr},
    {"FASTA of several entries", "multi.fasta", "", PSequenceDoc::kDNA,
     "multi.fasta holds more than the one entry that was read; saving over it would lose the others. Choose a file "
     "to save the sequence in.",
     "multi.fasta"},
    {"EMBL", "embl.embl", "", PSequenceDoc::kDNA, "", nullptr},
    {"PIR", "pir.pir", "", PSequenceDoc::kProtein, OtherLayoutNote("pir.pir", "a PIR file"), "pir.pro"},
    {"SwissProt", "clean.sp", "ID   CLEAN_HUMAN  Reviewed;  4 AA.\nSQ   SEQUENCE   4 AA;  500 MW;  0 CRC64;\n     MKVL\n//\n",
     PSequenceDoc::kProtein, OtherLayoutNote("clean.sp", "a SwissProt file"), "clean.pro"},
    {"HTML", "page.html", "", PSequenceDoc::kDNA, OtherLayoutNote("page.html", "an HTML file"), "page.seq"},
};

TEST_F(SavingSequences, AFileHoldingMoreThanWasReadOrAnotherLayoutIsNotWrittenOver)
{
    for (const SourceCase& c : kSources) {
        SCOPED_TRACE(c.what);
        // Fixtures are copied into the temporary folder first, so a save in this test writes to
        // the copy.
        const std::string path = folder.Write(c.file, c.text.empty() ? ReadWhole(Fixture(c.file)) : c.text);
        const std::string before = ReadWhole(path);
        doc.GetSequenceList().clear();
        ReadBatch({path}, c.kind);
        // Reading can post notes of its own, for instance that a sequence is longer than the
        // limit. They are dropped here so that the messages checked below come from the save
        // alone.
        messages.posted.clear();
        host.proposed.reset();
        Type("A");
        // Save returns true here even when the box gets no answer and nothing is written. The
        // result therefore does not prove a write, and the file and the modified flag are checked
        // on their own below.
        ASSERT_TRUE(doc.Save());
        if (c.note.empty()) {
            EXPECT_TRUE(messages.posted.empty());
            EXPECT_FALSE(host.proposed.has_value());
            // The typed A must have reached the file; this row does not check the exact text.
            EXPECT_NE(ReadWhole(path), before);
            continue;
        }
        EXPECT_EQ(messages.posted, std::vector<std::string>{"note: " + c.note});
        ASSERT_TRUE(host.proposed.has_value());
        EXPECT_EQ(host.proposed->GetPath(), folder.File(c.proposed));
        EXPECT_EQ(ReadWhole(path), before);
        EXPECT_TRUE(Record(0).IsModified());
    }
}

// After the refusal the box offers the file's own format first; choosing the file itself asks
// before it is replaced, and a No goes back to the box.
TEST_F(SavingSequences, SaveAsOntoAFileThatMayNotBeWrittenOverAsksFirst)
{
    const std::string path = folder.Write("two.gb", Genbank("FIRST", "acgt") + Genbank("SECOND", "ggcc"));
    const std::string before = ReadWhole(path);
    const std::string refusal = "two.gb holds more than the one entry that was read; saving over it would lose the others.";
    const std::string question = "ask: " + refusal + " Replace two.gb all the same? [Replace/Cancel]";
    ReadBatch({path});
    Type("A");
    // The box answers with the very file that was refused, which is what brings up the question.
    host.saveAnswer = PFileLocation{folder.path, "gb", "two.gb"};
    // With two answers and `confirms` left off the run is: note, box, question answered No, box
    // again, question answered No, then a box without an answer, which ends the save. That gives
    // one note and two questions, and the file stays as it was.
    host.saveAnswersLeft = 2;
    ASSERT_TRUE(doc.Save());
    ASSERT_FALSE(host.offeredTypes.empty());
    EXPECT_EQ(host.offeredTypes.front(), "GenBank (*.gb *.gbk)");
    EXPECT_EQ(host.proposed->name, "two.gb");
    EXPECT_EQ(messages.posted, (std::vector<std::string>{"note: " + refusal + " Choose a file to save the sequence in.",
                                                         question, question}));
    EXPECT_EQ(ReadWhole(path), before);
    EXPECT_TRUE(Record(0).IsModified());

    messages.posted.clear();
    // Now the question is answered with Replace, so one box and one question are enough.
    messages.confirms = true;
    host.saveAnswersLeft = 1;
    ASSERT_TRUE(doc.Save());
    EXPECT_EQ(messages.posted, (std::vector<std::string>{"note: " + refusal + " Choose a file to save the sequence in.",
                                                         question}));
    // The user agreed to the loss, so just the entry that was read is written: acgt and the typed
    // a make 5 bp, and SECOND is gone. The 5 is set right-aligned where 20 stood, which adds one
    // blank before it.
    EXPECT_EQ(ReadWhole(path), "LOCUS       FIRST         5 bp    DNA\nORIGIN\n        1 acgta\n//\n");
    EXPECT_FALSE(Record(0).IsModified());
}

TEST_F(SavingSequences, APlainTextFileTakenThroughTheImportWindowIsNotWrittenOver)
{
    // This has to be set before ReadBatch, since the import window is answered while the file is
    // being read.
    host.importFromLine = 2;
    const std::string path = folder.Write("unknown.txt", ReadWhole(Fixture("unknown.txt")));
    ReadBatch({path});
    Type("A");
    doc.Save();
    EXPECT_EQ(messages.posted, std::vector<std::string>{"note: " + OtherLayoutNote("unknown.txt", "a plain text file")});
    EXPECT_EQ(host.proposed->name, "unknown.seq");
    EXPECT_EQ(ReadWhole(path), ReadWhole(Fixture("unknown.txt")));
}

// Saved as, a file of another layout reads back as the program's own: same letters, and the
// next Save goes to the new file without a question.
TEST_F(SavingSequences, AFileOfAnotherLayoutSavedAsReadsBackInTheProgramsOwn)
{
    struct Case {
        const char* file;
        int kind;
        // Null where the exact text is not compared; such a row is still read back and checked
        // letter by letter.
        const char* written;
    };
    // The last A in each text is the one typed. The FASTA header line is kept at the top, and in
    // the HTML row the LOCUS length counts the typed letter: 20 read and 1 typed give 21 bp. Only
    // the first entry of multi.fasta is expected in the copy.
    const Case cases[] = {
        {"multi.fasta", PSequenceDoc::kDNA,
         ">first_entry one description\nORIGIN\n\n    1 ACGTTGCAAC GGTTAACCA\n//\n"},
        {"pir.pir", PSequenceDoc::kProtein, nullptr},
        {"page.html", PSequenceDoc::kDNA,
         "LOCUS       HTMLSEQ        21 bp    DNA\n   ORIGIN\n\n    1 AACCGGTTAA CCGGTTAACC A\n//\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string source = folder.Write(c.file, ReadWhole(Fixture(c.file)));
        doc.GetSequenceList().clear();
        ReadBatch({source}, c.kind);
        Type("A");
        // Taken after the typing and before the save, so the letters read back from the copy must
        // include the typed A.
        const std::string letters = doc.GetViewText(0);
        host.saveAnswer = PFileLocation{folder.path, "seq", "copy.seq"};
        ASSERT_TRUE(doc.Save());
        const std::string copy = folder.File("copy.seq");
        const std::string written = ReadWhole(copy);
        if (c.written != nullptr) {
            EXPECT_EQ(written, c.written);
        }
        EXPECT_EQ(ReadWhole(source), ReadWhole(Fixture(c.file)));
        // Save As moves the record to the new file. Without that the Save at the end of the loop
        // would go back to the source and be refused again.
        EXPECT_EQ(Record(0).GetFilePath(), copy);

        // A second document reads the copy, so the letters and the format checked below come from
        // the file and not from anything the first document still holds.
        PSequenceDoc reader(host, messages, progress);
        reader.GetForms().ReadAs(c.kind);
        auto again = std::make_unique<PSequence>();
        again->SetFilePath(copy);
        // Taken before the pointer is moved into the list; the record itself does not move, so the
        // reference stays good.
        PSequence& readBack = *again;
        reader.GetSequenceList().push_back(std::move(again));
        std::ifstream in(copy, std::ios::binary);
        reader.ImportFile(in, &readBack);
        EXPECT_EQ(readBack.GetText(), letters);
        // Format 0 is the program's own layout, which is what allows the file to be written over
        // without a question.
        EXPECT_EQ(readBack.GetFileFormat(), 0);
        EXPECT_TRUE(PSaveOverSource::MayWriteOver(readBack));

        // The answer is taken away and the recorded proposal cleared, so a box opened by the next
        // Save would show up in `proposed`. That Save follows without an edit and must leave the
        // copy byte for byte the same.
        host.saveAnswer.reset();
        host.proposed.reset();
        messages.posted.clear();
        ASSERT_TRUE(doc.Save());
        EXPECT_FALSE(host.proposed.has_value());
        EXPECT_TRUE(messages.posted.empty());
        EXPECT_EQ(ReadWhole(copy), written);
    }
}

// Three states are set up at once: A changed but not requested, B changed and requested, C changed
// in the editor and shown. A and C must go back to the letters read from their files, while B
// keeps GGCC and stays modified for the save to come.
TEST_F(SavingSequences, DiscardPutsBackEverySequenceAsLastLoadedOrSaved)
{
    const std::string a = folder.Write("a.gb", Genbank("SEQA", "acgtacgtac gtacgtacgt"));
    const std::string b = folder.Write("b.gb", Genbank("SEQB", "ggccggccgg ccggccggcc"));
    const std::string c = folder.Write("c.gb", Genbank("SEQC", "ttttaaaatt ttaaaatttt"));
    ReadBatch({a, b, c});
    // A was edited and stored back when another sequence was chosen; B is to be saved.
    Record(0).SetText("ACGT");
    Record(0).SetModified(true);
    Record(1).SetText("GGCC");
    Record(1).SetModified(true);
    Record(1).SetSaveRequested(true);
    Show(Record(2));
    Type("GGG");

    EXPECT_TRUE(doc.DiscardUnrequestedChanges());
    EXPECT_EQ(Record(0).GetText(), "ACGTACGTACGTACGTACGT");
    EXPECT_FALSE(Record(0).IsModified());
    EXPECT_EQ(Record(1).GetText(), "GGCC");
    EXPECT_TRUE(Record(1).IsModified());
    EXPECT_EQ(Record(2).GetText(), "TTTTAAAATTTTAAAATTTT");
    // For the shown sequence the record is not enough: the editor's text and the opposite strand
    // must be put back too. With GGG still at its end, the opposite strand would begin with CCC.
    EXPECT_EQ(doc.GetViewText(0), "TTTTAAAATTTTAAAATTTT");
    EXPECT_EQ(doc.GetAntisense(), "AAAATTTTAAAATTTTAAAA");
    EXPECT_FALSE(Record(2).IsModified());

    Show(Record(0));
    // A and C are already as loaded and B is still waiting to be saved, so a second call finds
    // nothing to put back and returns false.
    EXPECT_FALSE(doc.DiscardUnrequestedChanges());
}

} // namespace

namespace {

// Adds edits inside the sequence to the base fixture, where Type can only append. Feature
// locations have to follow such edits, so most tests here compare whole saved files, table
// included.
class SavingFeatures : public SavingSequences {
protected:
    // Letters typed into the shown sequence at `start`, replacing `removed` letters.
    void Edit(std::size_t start, std::size_t removed, const std::string& typed)
    {
        // Places count from 0 and refer to the text before the edit, so the edit is noted before
        // the text changes. Edit(0, 0, "GG") inserts two letters at the front, and Edit(6, 3,
        // "AAG") overtypes bases 7 to 9. NoteShownEdit is given places and a count, not the
        // letters.
        doc.NoteShownEdit(start, start + removed, typed.size());
        doc.GetForms().TypeIn({start, start + removed, typed, {}, false, false});
        doc.EditShownText(false);
        doc.RequestSave();
    }

    // Letters deleted in the editor from the shown sequence.
    void Delete(std::size_t start, std::size_t count)
    {
        // The same order as in Edit, with nothing typed: the count of new letters is 0 and the
        // text is empty.
        doc.NoteShownEdit(start, start + count, 0);
        doc.GetForms().TypeIn({start, start + count, {}, {}, false, false});
        doc.GetShownRecord()->SetModified(true);
        doc.RequestSave();
    }

    // `length` is given apart from the letters and written as it is, so a caller that expects a
    // changed sequence must pass the new length too, such as 22 after two letters are typed.
    // `features` must end in a line break or ORIGIN would run on from its last line.
    static std::string Entry(const std::string& features, const std::string& length, const std::string& letters)
    {
        return "LOCUS       FEAT          " + length + " bp    DNA     linear   SYN 01-JAN-2020\n"
               "FEATURES             Location/Qualifiers\n" + features + "ORIGIN\n        1 " + letters + "\n//\n";
    }
};

// A feature table the program cannot read does not keep the file from opening; saved after an
// edit, the table is kept as it stood and the note says its places did not move.
TEST_F(SavingFeatures, ATableThatCannotBeReadIsKeptAsTextWithANote)
{
    const std::string features = "     CDS             one-of(1,3)..20\n                     /gene=\"far\"\n";
    const std::string path = folder.Write("oneof.gb", Entry(features, "20", "acgtacgtac gtacgtacgt"));
    ReadBatch({path});
    EXPECT_EQ(Record(0).GetText(), "ACGTACGTACGTACGTACGT");
    // Opening the file is silent although the table could not be read; the note comes with the
    // save that follows an edit.
    EXPECT_TRUE(messages.posted.empty());
    Type("GG");
    ASSERT_TRUE(doc.Save());
    EXPECT_EQ(messages.posted, std::vector<std::string>{
                                   "note: The feature table of oneof.gb could not be read, so its locations did not "
                                   "follow the edits; it was saved as it stood. Check its locations."});
    // The table comes back unchanged while the length goes from 20 to 22 and the letters gain gg.
    // The note is posted even though letters added at the end would not have moved any location.
    EXPECT_EQ(ReadWhole(path), Entry(features, "22", "acgtacgtac gtacgtacgt gg"));
}

// A location in another entry is read as it is: it stays through the edits while the others
// follow them, and saved in the other format every feature is kept, without a note.
TEST_F(SavingFeatures, APartInAnotherEntryStaysAndEveryOtherFeatureFollows)
{
    const std::string features = "     CDS             join(3..8,Z22175.1:18703..19791)\n"
                                 "                     /gene=\"far\"\n"
                                 "     gene            complement(Z22175.1:1..50)\n"
                                 "     misc_feature    10..15\n";
    const std::string path = folder.Write("remote.gb", Entry(features, "20", "acgtacgtac gtacgtacgt"));
    ReadBatch({path});
    // Two letters at the front move each local place by 2: 3..8 becomes 5..10 and 10..15 becomes
    // 12..17. The parts in Z22175.1 count in another sequence, so they keep their numbers, even
    // inside a join with a part that moves.
    Edit(0, 0, "GG");
    ASSERT_TRUE(doc.Save());
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(messages.posted.empty()) << messages.posted.front();
    const std::string moved = "     CDS             join(5..10,Z22175.1:18703..19791)\n"
                              "                     /gene=\"far\"\n"
                              "     gene            complement(Z22175.1:1..50)\n"
                              "     misc_feature    12..17\n";
    EXPECT_EQ(ReadWhole(path), Entry(moved, "22", "ggacgtacgt acgtacgtac gt"));

    host.saveAnswer = PFileLocation{folder.path, "embl", "remote.embl"};
    ASSERT_TRUE(doc.DoSaveAs());
    EXPECT_TRUE(messages.posted.empty()) << messages.posted.front();
    const std::string embl = ReadWhole(folder.File("remote.embl"));
    // Only the line start differs between the two tables: FT and three blanks stand where GenBank
    // has five, so keys and locations keep their columns. The numbers are those after the edit.
    for (const char* line : {"FT   CDS             join(5..10,Z22175.1:18703..19791)\n", "FT                   /gene=\"far\"\n",
                             "FT   gene            complement(Z22175.1:1..50)\n", "FT   misc_feature    12..17\n"})
        EXPECT_NE(embl.find(line), std::string::npos) << line << embl;
}

// A table that cannot be read goes into the other format as it stood, with the note that says so.
TEST_F(SavingFeatures, ATableThatCannotBeReadGoesIntoTheOtherFormatAsItStood)
{
    const std::string features = "     CDS             one-of(1,3)..20\n                     /gene=\"far\"\n";
    const std::string path = folder.Write("oneof.gb", Entry(features, "20", "acgtacgtac gtacgtacgt"));
    ReadBatch({path});
    host.saveAnswer = PFileLocation{folder.path, "embl", "oneof.embl"};
    ASSERT_TRUE(doc.DoSaveAs());
    // No letters were edited before this save, so no message is expected, unlike the test where GG
    // was typed first.
    EXPECT_TRUE(messages.posted.empty()) << messages.posted.front();
    const std::string embl = ReadWhole(folder.File("oneof.embl"));
    EXPECT_NE(embl.find("FT   CDS             one-of(1,3)..20\nFT                   /gene=\"far\"\n"), std::string::npos)
        << embl;
}

// Header text outside ASCII is kept: UTF-8 byte for byte, Latin-1 read as such and saved in
// UTF-8 after a note.
TEST_F(SavingFeatures, TextOutsideAsciiInTheHeaderIsKept)
{
    // The literal is split before the C of "37 °C" because a hex escape takes in every hex digit
    // that follows it; written together, the C would become part of the character code.
    const std::string utf8 = "LOCUS       FEAT          20 bp    DNA     linear   SYN 01-JAN-2020\n"
                             "DEFINITION  Caf\xC3\xA9 \xC2\xB5-tubulin of M\xC3\xBCller, \xE2\x80\x9Cquoted\xE2\x80\x9D.\n"
                             "REFERENCE   1\n"
                             "  AUTHORS   M\xC3\xBCller,J. and \xC3\x85str\xC3\xB6m,K.\n"
                             "FEATURES             Location/Qualifiers\n"
                             "     misc_feature    3..8\n"
                             "                     /note=\"5 \xC2\xB5M, 37 \xC2\xB0" "C\"\n"
                             "ORIGIN\n        1 acgtacgtac gtacgtacgt\n//\n";
    const std::string utf8Path = folder.Write("utf8.gb", utf8);
    ReadBatch({utf8Path});
    EXPECT_TRUE(messages.posted.empty()) << messages.posted.front();
    ASSERT_TRUE(doc.Save());
    EXPECT_EQ(ReadWhole(utf8Path), utf8);

    // The same text in Latin-1: é, µ, ü, Å, ö and ° are one byte each; the quotes have no place.
    std::string latin1 = utf8;
    // Puts one byte in place of each UTF-8 sequence, and a plain quote for each curly one. No
    // replacement contains the text it stands for, so searching again from the same place comes to
    // an end.
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
             {"\xC3\xA9", "\xE9"}, {"\xC2\xB5", "\xB5"}, {"\xC3\xBC", "\xFC"}, {"\xC3\x85", "\xC5"},
             {"\xC3\xB6", "\xF6"}, {"\xC2\xB0", "\xB0"}, {"\xE2\x80\x9C", "\""}, {"\xE2\x80\x9D", "\""}})
        for (std::size_t at = latin1.find(from); at != std::string::npos; at = latin1.find(from, at))
            latin1.replace(at, from.size(), to);
    // What the saved file must hold: the UTF-8 text again, but with plain quotes, since the curly
    // ones were already lost in the Latin-1 file. Each quote is three bytes long and occurs once.
    std::string latin1AsUtf8 = utf8;
    for (const char* quote : {"\xE2\x80\x9C", "\xE2\x80\x9D"})
        latin1AsUtf8.replace(latin1AsUtf8.find(quote), 3, "\"");
    const std::string latin1Path = folder.Write("latin1.gb", latin1);
    doc.GetSequenceList().clear();
    messages.posted.clear();
    ReadBatch({latin1Path});
    EXPECT_EQ(messages.posted, std::vector<std::string>{
                                   "note: The file latin1.gb is not in UTF-8; its characters outside ASCII were read as "
                                   "Latin-1 (ISO 8859-1) and are saved in UTF-8."});
    // No letters are typed before this, yet the save must still write the file anew, now in UTF-8.
    ASSERT_TRUE(doc.Save());
    EXPECT_EQ(ReadWhole(latin1Path), latin1AsUtf8);

    // Saved in the other format, the description keeps its characters too.
    host.saveAnswer = PFileLocation{folder.path, "embl", "utf8.embl"};
    ASSERT_TRUE(doc.DoSaveAs());
    const std::string embl = ReadWhole(folder.File("utf8.embl"));
    // The shown record came from the Latin-1 file, so the description has plain quotes here
    // although the target is named utf8.embl.
    EXPECT_NE(embl.find("DE   Caf\xC3\xA9 \xC2\xB5-tubulin of M\xC3\xBCller, \"quoted\".\n"), std::string::npos) << embl;
    EXPECT_NE(embl.find("FT                   /note=\"5 \xC2\xB5M, 37 \xC2\xB0" "C\"\n"), std::string::npos) << embl;
}

// A tab stands for the blanks to the next tab stop: a tab-indented qualifier line leaves the
// table readable, and words parted by a tab stay apart.
TEST_F(SavingFeatures, ATabIsReadAsTheBlanksToTheNextTabStop)
{
    // Tab stops are 8 columns apart. KEYWORDS fills 8 columns, so its tab becomes 8 blanks; three
    // tabs at the start of a line become 24; the tab in the note stands at column 33, counted from
    // 0, and becomes 7 blanks up to 40. The locations moving by 2 after the edit prove that the
    // table was read.
    const std::string text = "LOCUS       FEAT          20 bp    DNA     linear   SYN 01-JAN-2020\n"
                             "KEYWORDS\tleghemoglobin.\n"
                             "FEATURES             Location/Qualifiers\n"
                             "     gene            3..8\n"
                             "\t\t\t/gene=\"lba\"\n"
                             "     misc_feature    10..15\n"
                             "                     /note=\"after\tthe tab\"\n"
                             "ORIGIN\n        1 acgtacgtac gtacgtacgt\n//\n";
    const std::string path = folder.Write("tabs.gb", text);
    ReadBatch({path});
    Edit(0, 0, "GG");
    ASSERT_TRUE(doc.Save());
    EXPECT_TRUE(messages.posted.empty()) << messages.posted.front();
    EXPECT_EQ(ReadWhole(path), "LOCUS       FEAT          22 bp    DNA     linear   SYN 01-JAN-2020\n"
                               "KEYWORDS        leghemoglobin.\n"
                               "FEATURES             Location/Qualifiers\n"
                               "     gene            5..10\n"
                               "                        /gene=\"lba\"\n"
                               "     misc_feature    12..17\n"
                               "                     /note=\"after       the tab\"\n"
                               "ORIGIN\n        1 ggacgtacgt acgtacgtac gt\n//\n");
}

// A file longer than the limit is read as its first letters: its features end with them, as a
// deletion of the rest would leave them, and the notes say which went and which were cut.
TEST_F(SavingFeatures, FeaturesPastTheLettersReadAreCutOrLeftOut)
{
    const std::string letters = NumberedOriginLines(60000);
    // One feature for each outcome: the source and the CDS cross base 50000 and are cut there, the
    // gene begins beyond it and goes, and 10..20 is untouched.
    const std::string text = "LOCUS       LONG       60000 bp    DNA     linear   SYN 01-JAN-2020\n"
                             "FEATURES             Location/Qualifiers\n"
                             "     source          1..60000\n"
                             "     CDS             49001..50500\n"
                             "                     /gene=\"edge\"\n"
                             "                     /translation=\"MKV\"\n"
                             "     gene            55000..56000\n"
                             "                     /gene=\"far\"\n"
                             "     misc_feature    10..20\n"
                             "ORIGIN\n" + letters + "//\n";
    const std::string path = folder.Write("long.gb", text);
    ReadBatch({path});
    // Both notes are posted while reading, the one about the length first. They give the features'
    // places as the file had them, before the cut.
    EXPECT_EQ(messages.posted, (std::vector<std::string>{
                                   "note: The sequence LONG is longer than 50000 bases, using first 50000 bases.",
                                   "note: Features past base 50000 were left out: gene far at 55000..56000. Features "
                                   "running past base 50000 now end there (marked \">\"): source at 1..60000; CDS edge "
                                   "at 49001..50500."}));
    host.saveAnswer = PFileLocation{folder.path, "gb", "first.gb"};
    ASSERT_TRUE(doc.DoSaveAs());
    const std::string saved = ReadWhole(folder.File("first.gb"));
    const std::string header = saved.substr(0, saved.find("ORIGIN"));
    // The comparison stops at ORIGIN to leave out the 50000 letters. Cut ends are marked with >
    // and the length is the one read. The CDS keeps its /gene but loses its /translation, because
    // its letters are no longer all there.
    EXPECT_EQ(header, "LOCUS       LONG       50000 bp    DNA     linear   SYN 01-JAN-2020\n"
                      "FEATURES             Location/Qualifiers\n"
                      "     source          1..>50000\n"
                      "     CDS             49001..>50000\n"
                      "                     /gene=\"edge\"\n"
                      "     misc_feature    10..20\n");
}

// Saved in the other format, an entry keeps its topology, molecule, division and (in GenBank)
// date, and each format's lines keep its width.
TEST_F(SavingFeatures, TheOtherFormatKeepsTheEntrysFactsAndItsWidth)
{
    const std::string longWords = "A description long enough to run over more than one line of either format, "
                                  "with words enough to be broken between them twice or more.";
    // Finds the last blank at or before place 60. Here that is 59, after "of", so the first line
    // holds 59 characters and the second begins with "either". The blank itself is dropped, as the
    // line break stands for it.
    const std::size_t cut = longWords.rfind(' ', 60);
    const std::string genBank = "LOCUS       CIRC          20 bp    mRNA    circular PLN 12-SEP-1993\n"
                                "DEFINITION  " + longWords.substr(0, cut) + "\n"
                                "            " + longWords.substr(cut + 1) + "\n"
                                "FEATURES             Location/Qualifiers\n"
                                "     source          1..20\n"
                                "                     /mol_type=\"mRNA\"\n"
                                "ORIGIN\n        1 acgtacgtac gtacgtacgt\n//\n";
    ReadBatch({folder.Write("circ.gb", genBank)});
    host.saveAnswer = PFileLocation{folder.path, "embl", "circ.embl"};
    ASSERT_TRUE(doc.DoSaveAs());
    const std::string embl = ReadWhole(folder.File("circ.embl"));
    // Topology, molecule and division come from the LOCUS line. The entry names no version, and SV
    // 1 is written.
    EXPECT_TRUE(embl.starts_with("ID   CIRC; SV 1; circular; mRNA; STD; PLN; 20 BP.\n")) << embl;
    for (const std::string& line : LinesOfText(embl))
        EXPECT_LE(line.size(), 80u) << line;

    // Carries two dates, a division that GenBank names differently, and a note line of exactly 80
    // columns, so that each of these has to be converted.
    const std::string emblEntry = "ID   X56734; SV 1; circular; mRNA; STD; HUM; 20 BP.\n"
                                  "XX\n"
                                  "DT   12-SEP-1991 (Rel. 29, Created)\n"
                                  "DT   15-MAR-2001 (Rel. 67, Last updated, Version 3)\n"
                                  "XX\n"
                                  "DE   " + longWords.substr(0, cut) + "\n"
                                  "DE   " + longWords.substr(cut + 1) + "\n"
                                  "XX\n"
                                  "FH   Key             Location/Qualifiers\n"
                                  "FT   source          1..20\n"
                                  "FT                   /note=\"an EMBL line of 80 columns, one more than GenBank's\"\n"
                                  "XX\n"
                                  "SQ   Sequence 20 BP; 5 A; 5 C; 5 G; 5 T; 0 other;\n"
                                  "     acgtacgtac gtacgtacgt                                               20\n//\n";
    doc.GetSequenceList().clear();
    ReadBatch({folder.Write("human.embl", emblEntry)});
    host.saveAnswer = PFileLocation{folder.path, "gb", "human.gb"};
    ASSERT_TRUE(doc.DoSaveAs());
    const std::string saved = ReadWhole(folder.File("human.gb"));
    // HUM becomes PRI, and of the two DT dates the last update is taken, not the creation. GenBank
    // lines may be 79 columns wide, one less than EMBL, so the 80-column note has to be broken at
    // a blank, before "GenBank's".
    EXPECT_TRUE(saved.starts_with("LOCUS       X56734                    20 bp    mRNA    circular PRI 15-MAR-2001\n"))
        << saved;
    for (const std::string& line : LinesOfText(saved))
        EXPECT_LE(line.size(), 79u) << line;
    EXPECT_NE(saved.find("                     /note=\"an EMBL line of 80 columns, one more than\n"
                         "                     GenBank's\"\n"),
              std::string::npos)
        << saved;
}

// Letters overtyped with the same letters change nothing, in either case and on either strand:
// the CDS keeps its /translation; other letters typed over its own take it away.
TEST_F(SavingFeatures, OvertypingACdsWithItsOwnLettersKeepsItsTranslation)
{
    struct Case {
        const char* name;
        const char* location;
        const char* typed; // over bases 7..9, "AAA"
        const char* savedLetters;
        bool kept;
    };
    // The CDS at 4..12 is atg aaa gtg, and the typing covers its middle codon. AAG turns base 9
    // into g and so changes a letter, which takes the /translation away; aaa or aAa differs in
    // case alone and leaves it.
    const Case cases[] = {
        {"plus strand, same letters", "4..12", "AAA", "acgatgaaag tgtacgtacg", true},
        {"plus strand, same letters in lower case", "4..12", "aaa", "acgatgaaag tgtacgtacg", true},
        {"plus strand, another letter", "4..12", "AAG", "acgatgaagg tgtacgtacg", false},
        {"minus strand, same letters", "complement(4..12)", "AAA", "acgatgaaag tgtacgtacg", true},
        {"minus strand, same letters in lower case", "complement(4..12)", "aaa", "acgatgaaag tgtacgtacg", true},
        {"minus strand, mixed case", "complement(4..12)", "aAa", "acgatgaaag tgtacgtacg", true},
        {"minus strand, another letter in lower case", "complement(4..12)", "aag", "acgatgaagg tgtacgtacg", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string location = "     CDS             " + std::string(c.location) + "\n";
        const std::string cds = location + "                     /translation=\"MKV\"\n";
        const std::string path = folder.Write("cds.gb", Entry(cds, "20", "acgatgaaag tgtacgtacg"));
        doc.GetSequenceList().clear();
        ReadBatch({path});
        Edit(6, 3, c.typed);
        ASSERT_TRUE(doc.Save());
        // Three letters replace three, so the length and the location stay the same in every row;
        // only the /translation line and base 9 can differ.
        EXPECT_EQ(ReadWhole(path), Entry(c.kept ? cds : location, "20", c.savedLetters));
    }
}

// A feature whose letters are all deleted leaves the file, and the note names it.
TEST_F(SavingFeatures, AFeatureWhoseLettersAreAllDeletedIsDroppedWithANote)
{
    const std::string kept = "     gene            1..10\n                     /gene=\"one\"\n";
    const std::string gone = "     misc_feature    15..18\n                     /note=\"tag\"\n";
    const std::string path = folder.Write("drop.gb", Entry(kept + gone, "20", "acgtacgtac gtacgtacgt"));
    ReadBatch({path});
    // The deletion reaches one base past the feature on either side, so nothing of 15..18 is left,
    // while the gene at 1..10 lies before it and keeps its place. Bases 1 to 13 and base 20
    // remain, which makes the 14 letters ending in gtat.
    Delete(13, 6); // bases 14..19
    ASSERT_TRUE(doc.Save());
    // The note is posted by the save and gives the feature's place as it was read, since it has
    // none after the deletion.
    EXPECT_EQ(messages.posted, std::vector<std::string>{"note: The feature misc_feature at 15..18 of drop.gb lost all "
                                                        "its letters in the edits; it was left out of the saved file."});
    EXPECT_EQ(ReadWhole(path), Entry(kept, "14", "acgtacgtac gtat"));
}

} // namespace
