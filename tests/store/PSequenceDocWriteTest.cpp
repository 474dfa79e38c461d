/*
 * Checks how sequences are written to disk: Save to the sequence's own file, Save As through a
 * scripted file box, and the saving of several records marked for it. A test usually puts a
 * modified record into the document with Current, points it at a path in a temporary folder,
 * saves, and compares the exact bytes. A successful save must clear the modified and needs-save
 * state and list the file as recent. A failed one must post its cause, keep the old file and leave
 * that state set, so that no edit is lost.
 */
#include "StoreFakes.h"
#include "StandardCode.h"
#include "StoreTestFiles.h"

#include "align/MSAlignmentSet.h"
#include "align/PMSCollectableSeq.h"
#include "store/PPreferences.h"
#include "store/PSequenceWriter.h"
#include "support/FileSizeLimit.h"
#include "support/InjectedWriteFailure.h"
#include "platform/collect/RWCollectableString.h"
#include "platform/collect/RWOrdered.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

class SequenceWriting : public testing::Test {
protected:
    // The tests start from empty default preferences, because a save adds to the recent files of
    // the current ones.
    void SetUp() override { PPreferences::SetCurrent(std::make_unique<PPreferences>()); }
    void TearDown() override { PPreferences::SetCurrent(nullptr); }

    // Leaves the document as after an edit: record modified, window open, save requested. The list
    // owns the record, and the returned pointer stays good while further records are added but
    // dangles once the list is cleared.
    PSequence* Current(const std::string& name, const std::string& letters, int kind = PSequenceDoc::kDNA)
    {
        auto record = std::make_unique<PSequence>();
        record->SetDisplayName(name, nullptr);
        record->SetText(letters);
        record->SetDNA(kind == PSequenceDoc::kDNA);
        record->SetModified(true);
        doc.GetSequenceList().push_back(std::move(record));
        doc.ShowRecord(*doc.GetSequenceList().back(), kind, {});
        doc.WindowOpened(host.window);
        doc.RequestSave();
        return doc.GetSequenceList().back().get();
    }

    // The editor's Save of the shown sequence once its file is the one at the path.
    bool SaveToItsFile(const std::string& path)
    {
        doc.GetShownRecord()->SetFilePath(path);
        return doc.Save();
    }

    // Reads the file with a second document, so that nothing held in memory by the first can hide
    // a loss on disk. The reader takes over the original kind, since the kind is set before the
    // import.
    PSequence* ReadBack(const std::string& path)
    {
        PSequenceDoc reader(host, messages, progress);
        reader.GetForms().ReadAs(doc.GetOriginalKind());
        auto record = std::make_unique<PSequence>();
        record->SetFilePath(path);
        reader.GetSequenceList().push_back(std::move(record));
        std::ifstream in(path, std::ios::binary);
        reader.ImportFile(in, reader.GetSequenceList().back().get());
        // The reader and its records go when this function returns. The copy is therefore held by
        // the fixture, whose destructor deletes it.
        readBack = reader.GetSequenceList().back()->copy();
        readBackHeader = reader.GetHeaderLines();
        return dynamic_cast<PSequence*>(readBack);
    }

    // The path runs through a plain file, so no folder can exist there and a write fails whatever
    // rights the user has.
    std::string Unwritable() const { return folder.Write("plain-file", "x") + "/sub"; }

    FakeHost host;
    FakeMessages messages;
    FakeProgress progress;
    PSequenceDoc doc{host, messages, progress};
    TempFolder folder;
    RWCollectable* readBack = nullptr;
    std::vector<std::string> readBackHeader;

public:
    ~SequenceWriting() override { delete readBack; }
};

TEST_F(SequenceWriting, WriteThenReadGivesTheSameLettersAndHeader)
{
    PSequence* record = Current("pTEST1", "");
    std::ifstream in(Fixture("genbank.seq"), std::ios::binary);
    record->SetFilePath(Fixture("genbank.seq"));
    doc.ImportFile(in, record);
    // The letters and header are taken before the save, so the comparison is with what was
    // imported and not with what the save may have left in the document.
    const std::string original = doc.GetViewText(0);
    const std::vector<std::string> header = doc.GetHeaderLines();
    ASSERT_TRUE(SaveToItsFile(folder.File("copy.seq")));
    const PSequence* copy = ReadBack(folder.File("copy.seq"));
    EXPECT_EQ(copy->GetText(), original);
    EXPECT_EQ(copy->GetName(), "pTEST1");
    EXPECT_EQ(readBackHeader, header);
    EXPECT_FALSE(doc.NeedsSave());
}

TEST_F(SequenceWriting, ANewSequenceIsWrittenWithAnOriginLine)
{
    Current("NewSequence", "ACGTACGTACGT");
    host.seqFileFlag = true;
    ASSERT_TRUE(SaveToItsFile(folder.File("new.seq")));
    // Letters come in groups of ten after a number set in five columns, so twelve letters give one
    // full group and "GT".
    EXPECT_EQ(ReadWhole(folder.File("new.seq")), "ORIGIN\n\n    1 ACGTACGTAC GT\n//\n");
    EXPECT_EQ(doc.GetCurrentName(), "new.seq");
    EXPECT_EQ(*PPreferences::GetCurrent()->recentFilePaths, std::vector<std::string>{folder.File("new.seq")});
    EXPECT_EQ(ReadBack(folder.File("new.seq"))->GetText(), "ACGTACGTACGT");
}

// A file nobody may write (so the test holds for root too), a full disk, a missing folder.
TEST_F(SequenceWriting, AFailedWriteIsReportedWithItsCauseAndLeavesTheSequenceUnsaved)
{
    struct Case {
        const char* file;
        int injected; // 0: none
        const char* message;
    };
    const Case cases[] = {
        {"locked.seq", 0, "error: Unable to save file locked.seq. The file appears to be read only."},
        {"full.seq", ENOSPC, "error: Unable to save file full.seq. There is no space left on the disk."},
        {"quota.seq", EDQUOT, "error: Unable to save file quota.seq. There is no space left on the disk."},
    };
    for (const Case& c : cases) {
        // The message list and the document are shared by the cases, so both are emptied before a
        // case begins.
        messages.posted.clear();
        doc.GetSequenceList().clear();
        PSequence* record = Current("seq1", "ACGT");
        // The window's edited mark is set by hand, so that the check at the end can tell whether a
        // failed save wrongly cleared it.
        host.window.edited = true;
        const std::string path = folder.Write(c.file, "old text");
        if (c.injected == 0)
            std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
        bool written = true;
        {
            // The injected error lasts only for this scope, so the file can be read normally
            // afterwards. The optional stays empty for the read-only case, which must fail by
            // itself.
            std::optional<InjectedWriteFailure> failure;
            if (c.injected != 0)
                failure.emplace(c.injected);
            written = SaveToItsFile(path);
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(messages.posted, std::vector<std::string>{c.message});
        // The old content has to survive even when the disk fills up during the save, so the
        // target may not be emptied before the new text is complete.
        EXPECT_EQ(ReadWhole(path), "old text");
        EXPECT_TRUE(record->IsModified());
        EXPECT_TRUE(doc.NeedsSave());
        EXPECT_TRUE(host.window.edited);
    }
}

TEST_F(SequenceWriting, SaveFailureTextsNameTheFileAndTheCause)
{
    struct Case {
        int errorNumber;
        bool fileReadOnly;
        std::string text;
    };
    const std::string start = "Unable to save file a.seq. ";
    // EACCES alone does not say what is locked, so the read-only flag decides between file and
    // folder. EPERM and EROFS blame the folder when the flag is off, and ENOTDIR, which has no
    // wording of its own, gets the system's text with a full stop.
    for (const Case& c : std::vector<Case>{
             {EACCES, true, "The file appears to be read only."},
             {EACCES, false, "The folder /data/work cannot be written."},
             {EPERM, false, "The folder /data/work cannot be written."},
             {EROFS, false, "The folder /data/work cannot be written."},
             {ENOSPC, false, "There is no space left on the disk."},
             {ENOTDIR, false, "Not a directory."},
         }) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PSequenceWriter::SaveFailureText("/data/work/a.seq", "a.seq", c.errorNumber, c.fileReadOnly),
                  start + c.text);
    }
}

// A save onto something that is no regular file says what it is, in the writer's words, and
// leaves it as it was.
TEST_F(SequenceWriting, ASaveOntoAPipeFolderOrSocketSaysWhatIsThere)
{
    const std::string pipe = folder.File("pipe.seq");
    // Opening a named pipe for writing normally waits for a reader. No reader ever comes here, so
    // a save that opened the path before looking at its type could hang.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::filesystem::create_directory(folder.File("folder.seq"));
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // The zeroed address together with the size less one in the copy below keeps the name
    // terminated.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Bound by its short name from inside the folder: a temporary folder's path can be longer
    // than a socket address holds.
    std::strncpy(address.sun_path, "socket.seq", sizeof address.sun_path - 1);
    // The working folder belongs to the whole process. It is put back before the result of bind is
    // asserted, so that a failure cannot leave later tests in the temporary folder.
    const std::filesystem::path workingFolder = std::filesystem::current_path();
    std::filesystem::current_path(folder.path);
    const int bound = ::bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address);
    std::filesystem::current_path(workingFolder);
    ASSERT_EQ(bound, 0) << std::strerror(errno);
    const std::pair<const char*, const char*> cases[] = {
        {"pipe.seq", "a named pipe"}, {"folder.seq", "a folder"}, {"socket.seq", "a socket"}};
    for (const auto& [file, kind] : cases) {
        SCOPED_TRACE(file);
        doc.GetSequenceList().clear();
        messages.posted.clear();
        Current("seq1", "ACGT");
        // The type is taken before and after the save, because a writer that renames a finished
        // file over its target would turn a pipe or socket into a regular file.
        const auto type = std::filesystem::symlink_status(folder.File(file)).type();
        EXPECT_FALSE(SaveToItsFile(folder.File(file)));
        EXPECT_EQ(messages.posted, std::vector<std::string>{std::string("error: Unable to save file ") + file +
                                                            ". It is " + kind + ", not a regular file."});
        EXPECT_EQ(std::filesystem::symlink_status(folder.File(file)).type(), type);
    }
    ::close(listening);
}

TEST_F(SequenceWriting, ASaveThroughALoopOfLinksIsRefusedWithItsOwnMessage)
{
    Current("seq1", "ACGT");
    // Relative targets are resolved from the link's own folder. The first link dangles until the
    // second one closes the loop, which is allowed because creating a link does not look at its
    // target.
    std::filesystem::create_symlink("other.seq", folder.File("loop.seq"));
    std::filesystem::create_symlink("loop.seq", folder.File("other.seq"));
    EXPECT_FALSE(SaveToItsFile(folder.File("loop.seq")));
    EXPECT_EQ(messages.posted, std::vector<std::string>{"error: Unable to save file loop.seq. Its symbolic links form a loop."});
    EXPECT_TRUE(std::filesystem::is_symlink(folder.File("loop.seq")));
}

TEST_F(SequenceWriting, AFailedWriteKeepsTheOldFile)
{
    Current("seq1", "ACGT");
    const std::string old = folder.Write("seq1.seq", "old text");
    bool written = true;
    {
        // The limit covers only the save and is lifted at the end of the scope, before the old
        // file is read back.
        FileSizeLimit diskFull;
        written = SaveToItsFile(old);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadWhole(old), "old text");
}

TEST_F(SequenceWriting, SaveWritesTheDocumentsFileAndPropagatesFailure)
{
    // A document without a file of its own writes to the default folder under the current name.
    host.defaultFolder = folder.path;
    Current("s.seq", "GGCC");
    EXPECT_TRUE(doc.DoSave());
    // The host's seqFileFlag is not set here, and the text starts with the blank line and has no
    // ORIGIN line, unlike that of a new sequence saved with the flag.
    EXPECT_EQ(ReadWhole(folder.File("s.seq")), "\n    1 GGCC\n//\n");
    EXPECT_EQ(doc.GetFileSpec()->GetPath(), folder.File("s.seq"));
    // After the first save the document has a file of its own and would write there again.
    // Forgetting it sends the next save back to the default folder, which is now unwritable.
    doc.ForgetDocumentFile();
    host.defaultFolder = Unwritable();
    doc.RequestSave();
    EXPECT_FALSE(doc.DoSave());
    EXPECT_TRUE(doc.NeedsSave());
}

TEST_F(SequenceWriting, SaveAsNamesANewSequence)
{
    PSequence* record = Current("NewSequence", "ACGT");
    host.seqFileFlag = true;
    // This is the scripted reply of the file box. What the document offered to the box is recorded
    // in host.proposed.
    host.saveAnswer = PFileLocation{folder.path, "seq", "mine.seq"};
    EXPECT_TRUE(doc.DoSaveAs());
    ASSERT_TRUE(host.proposed.has_value());
    EXPECT_EQ(host.proposed->type, "seq");
    EXPECT_EQ(host.proposed->name, "NewSequence.seq");
    EXPECT_EQ(record->GetName(), "mine.seq");
    EXPECT_EQ(record->GetFilePath(), folder.File("mine.seq"));
    EXPECT_FALSE(record->IsModified());
    EXPECT_EQ(host.window.renamed, "mine.seq");
    EXPECT_EQ(ReadWhole(folder.File("mine.seq")).substr(0, 7), "ORIGIN\n");
}

// The box proposes the new sequence's name with its kind's suffix; a name typed without a
// suffix gets it, and the sequence is named as the file written.
TEST_F(SequenceWriting, SaveAsOfANewSequenceGivesTheNameItsKindsSuffix)
{
    struct Case {
        int kind;
        const char* typed;
        const char* proposed;
        const char* written;
    };
    // The fourth case shows that a suffix already typed is not doubled, and the last that a
    // foreign one such as .txt is left alone.
    const Case cases[] = {
        {PSequenceDoc::kDNA, "mine", "NewSequence.seq", "mine.seq"},
        {PSequenceDoc::kRNA, "mine", "NewSequence.rna", "mine.rna"},
        {PSequenceDoc::kProtein, "mine", "NewSequence.pro", "mine.pro"},
        {PSequenceDoc::kDNA, "NewSequence.seq", "NewSequence.seq", "NewSequence.seq"},
        {PSequenceDoc::kDNA, "gene.txt", "NewSequence.seq", "gene.txt"},
    };
    for (const Case& c : cases) {
        doc.GetSequenceList().clear();
        // The previous case gave the document a file. It is forgotten here, so that each case
        // starts as a sequence that has not been saved.
        doc.ForgetDocumentFile();
        host.window.renamed.clear();
        PSequence* record = Current("NewSequence", "ACGT", c.kind);
        host.seqFileFlag = true;
        host.saveAnswer = PFileLocation{folder.path, PSaveDestination::FileTypeForKind(c.kind), c.typed};
        EXPECT_TRUE(doc.DoSaveAs());
        EXPECT_EQ(host.proposed->name, c.proposed);
        EXPECT_EQ(record->GetName(), c.written);
        EXPECT_EQ(record->GetFilePath(), folder.File(c.written));
        EXPECT_EQ(doc.GetCurrentName(), c.written);
        EXPECT_EQ(host.window.renamed, c.written);
        EXPECT_EQ(ReadWhole(folder.File(c.written)), "ORIGIN\n\n    1 ACGT\n//\n");
    }
}

TEST_F(SequenceWriting, SaveAsOfAnOpenedSequenceMovesItsFileButKeepsItsName)
{
    PSequence* record = Current("OPENED", "ACGT");
    record->SetFilePath(folder.File("opened.seq"));
    host.saveAnswer = PFileLocation{folder.path, "seq", "copy.seq"};
    EXPECT_TRUE(doc.DoSaveAs());
    EXPECT_EQ(record->GetName(), "OPENED");
    EXPECT_EQ(record->GetFilePath(), folder.File("copy.seq"));
    // The old path was only set on the record and no file was made there, so its absence shows
    // that Save As wrote to the new path alone.
    EXPECT_FALSE(std::filesystem::exists(folder.File("opened.seq")));
}

TEST_F(SequenceWriting, SaveAsUnderALongNameLeavesNothingUnsaved)
{
    PSequence* record = Current("NewSequence", "ACGT");
    host.seqFileFlag = true;
    host.saveAnswer = PFileLocation{folder.path, "seq", "a_rather_long_file_name.seq"};
    EXPECT_TRUE(doc.DoSaveAs());
    // The display name is cut to twelve characters and three dots, while the file keeps its full
    // name. Clearing the modified state therefore must not depend on the two names being equal.
    EXPECT_EQ(record->GetName(), "a_rather_lon...");
    EXPECT_FALSE(record->IsModified());
    EXPECT_FALSE(doc.NeedsSave());
}

TEST_F(SequenceWriting, SaveAsExportsATranslationAndKeepsTheDocumentsFile)
{
    Current("abc.seq", "ATGAAA")->SetFilePath(folder.File("abc.seq"));
    doc.GetForms().UseSettings(1, StandardCodeFromSource());
    // From here the window shows MK, the translation of ATGAAA, while the document still holds
    // DNA. Save As writes what is shown.
    doc.GetForms().ToProtein(true, false);
    ASSERT_EQ(doc.GetShownText(), "MK");
    host.saveAnswer = PFileLocation{folder.path, "pro", "abc.pro"};
    EXPECT_TRUE(doc.DoSaveAs());
    EXPECT_EQ(host.proposed->type, "pro");
    EXPECT_EQ(host.proposed->name, "abc");
    EXPECT_EQ(ReadWhole(folder.File("abc.pro")), "\n    1 MK\n//\n");
    // An export must not become the document's file, or the next Save would put the DNA into
    // abc.pro.
    EXPECT_EQ(doc.GetFileSpec()->name, "abc.seq");
}

TEST_F(SequenceWriting, SaveAsOfAnRnaDocumentProposesRna)
{
    Current("r", "ACGU", PSequenceDoc::kRNA);
    // No reply is scripted for the file box, and DoSaveAs still returns true and posts nothing.
    EXPECT_TRUE(doc.DoSaveAs());
    EXPECT_EQ(host.proposed->type, "rna");
    EXPECT_TRUE(messages.posted.empty());
}

TEST_F(SequenceWriting, AFailedSaveAsReportsFailureAndChangesNothing)
{
    PSequence* record = Current("NewSequence", "ACGT");
    host.seqFileFlag = true;
    // Name, path, window title and modified state may change only after the file is written, so a
    // failed write has to leave them all as they were.
    host.saveAnswer = PFileLocation{Unwritable(), "seq", "mine.seq"};
    EXPECT_FALSE(doc.DoSaveAs());
    EXPECT_EQ(record->GetName(), "NewSequence");
    EXPECT_EQ(record->GetFilePath(), "");
    EXPECT_TRUE(record->IsModified());
    EXPECT_TRUE(doc.NeedsSave());
    EXPECT_EQ(doc.GetCurrentName(), "NewSequence");
    EXPECT_EQ(host.window.renamed, "");
    EXPECT_EQ(messages.posted.size(), 1u);
}

TEST_F(SequenceWriting, SaveRequestedSequencesReportsAFailedRecordAndKeepsItModified)
{
    PSequence* good = Current("good", "AAAA");
    good->SetFilePath(folder.File("good.seq"));
    good->SetSaveRequested(true);
    // The record's note supplies the header lines of its file when several records are saved.
    good->AppendNoteLines({"LOCUS good", "ORIGIN"});
    PSequence* bad = Current("bad", "CCCC");
    bad->SetFilePath(folder.Write("bad.seq", "old"));
    std::filesystem::permissions(bad->GetFilePath(), std::filesystem::perms::owner_read);
    bad->SetSaveRequested(true);
    PSequence* untouched = Current("skip", "GGGG");
    untouched->SetFilePath(folder.File("skip.seq"));

    // One failure makes the whole call return false, but it does not undo or prevent the saving of
    // the other marked record. The unmarked third record gets no file although it is modified.
    EXPECT_FALSE(doc.SaveRequestedSequences());
    EXPECT_FALSE(good->IsModified());
    EXPECT_TRUE(bad->IsModified());
    EXPECT_TRUE(doc.NeedsSave());
    // The note keeps header lines padded to their full width; the file gets them bare.
    EXPECT_EQ(ReadWhole(folder.File("good.seq")), "LOCUS good\nORIGIN\n\n    1 AAAA\n//\n");
    EXPECT_FALSE(std::filesystem::exists(folder.File("skip.seq")));
    // This message names the full path, where a save of the shown sequence gives just the file
    // name.
    EXPECT_EQ(messages.posted, std::vector<std::string>{"error: Unable to save file " + bad->GetFilePath() +
                                                        ". The file appears to be read only."});
}

// Saving a sequence read from a file, reading the result and saving it again writes the same
// bytes, whether the header comes from the document or from the record's note, and with the
// save target of a close prompt set (which asks for an "ORIGIN" line).
class SaveReloadSave : public SequenceWriting, public testing::WithParamInterface<bool> {
protected:
    // Opens the file as the only sequence, appends letters and saves it in place.
    std::string EditAndSave(const std::string& path, const std::string& added)
    {
        PSequenceDoc opened(host, messages, progress);
        opened.GetForms().ReadAs(PSequenceDoc::kDNA);
        auto owned = std::make_unique<PSequence>();
        owned->SetFilePath(path);
        PSequence* record = owned.get();
        opened.GetSequenceList().push_back(std::move(owned));
        std::ifstream in(path, std::ios::binary);
        opened.ImportFile(in, record);
        // The file is closed first because the save below writes to the same path.
        in.close();
        const std::string letters = record->GetText() + added;
        opened.RequestSave();
        // A save target is chosen but must not be used, since the record already has a path. The
        // caller reads the result from that path.
        opened.ChooseSaveTarget(PFileLocation{folder.path, "seq", "target.seq"});
        record->SetModified(true);
        // The edit is announced with the length before the insertion: 185 letters and GGATCC give
        // start 185, end 185 and 6 added. TypeIn then gets the same position, worked out backwards
        // as 191 - 6.
        opened.NoteShownEdit(record->GetText().size(), record->GetText().size(), added.size());
        opened.GetForms().TypeIn({letters.size() - added.size(), letters.size() - added.size(), added, {}, false, false});
        // The parameter picks the source of the header: WriteFile uses the document's header
        // lines, the other branch the record's note. That branch also needs the letters set on the
        // record and the record marked for saving.
        if (GetParam()) {
            EXPECT_TRUE(opened.WriteFile());
        } else {
            record->SetText(letters);
            record->SetSaveRequested(true);
            EXPECT_TRUE(opened.SaveRequestedSequences());
        }
        opened.WindowClosed(host.window);
        return ReadWhole(path);
    }
};

TEST_P(SaveReloadSave, WritesTheSameBytesAgain)
{
    const std::string path = folder.Write("pvtr12.gb", ReadWhole(Fixture("pvtr12.gb")));
    const std::string first = EditAndSave(path, "GGATCC");
    // Nothing is added the second time, so any difference comes from reading and writing alone,
    // such as padding or a repeated ORIGIN line that would grow with each save.
    const std::string second = EditAndSave(path, "");
    EXPECT_EQ(second, first);
    EXPECT_TRUE(messages.posted.empty()) << messages.posted.front();

    const std::string original = ReadWhole(Fixture("pvtr12.gb"));
    const std::string header = original.substr(0, original.find("ORIGIN\n") + 7);
    std::string expectedHeader = header;
    // The length in the header has to follow the edit: 185 + 6 = 191. Everything else up to and
    // including the ORIGIN line stays as in the fixture.
    expectedHeader.replace(expectedHeader.find("185 bp"), 6, "191 bp");
    EXPECT_EQ(first.substr(0, header.size()), expectedHeader);
    EXPECT_EQ(first.find("ORIGIN"), first.rfind("ORIGIN"));
    // The last line starts at base 181 and holds 11 letters: the old accat (181 to 185) and the
    // added ggatcc (186 to 191). Here the number takes nine columns and the letters are lower
    // case.
    EXPECT_NE(first.find("\n      181 accatggatc c\n//\n"), std::string::npos) << first;
    EXPECT_EQ(first.find(" \n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(DocumentHeaderOrNote, SaveReloadSave, testing::Bool());

// Files that earlier saves padded and gave a second "ORIGIN" line read as before and are
// written back clean.
TEST_F(SequenceWriting, AFileWrittenBeforeReadsAndIsWrittenBackClean)
{
    // The line may not be longer than 120 characters: the subtraction is unsigned and would wrap
    // to a huge count.
    const auto padded = [](const std::string& line) { return line + std::string(120 - line.size(), ' ') + "\n"; };
    const std::string old = padded("LOCUS       old        4 bp    DNA") + padded("DEFINITION  old file.") +
                            padded("ORIGIN") + "ORIGIN\n\n    1 ACGT\n//\n";
    const std::string path = folder.Write("old.seq", old);
    EXPECT_EQ(ReadBack(path)->GetText(), "ACGT");

    PSequence* record = Current("old", "");
    record->SetFilePath(path);
    std::ifstream in(path, std::ios::binary);
    doc.ImportFile(in, record);
    doc.ChooseSaveTarget(PFileLocation{folder.path, "seq", "target.seq"});
    ASSERT_TRUE(doc.WriteFile());
    // The padding and the second ORIGIN line are gone, and the text lands in old.seq itself
    // despite the chosen target.
    EXPECT_EQ(ReadWhole(path), "LOCUS       old        4 bp    DNA\nDEFINITION  old file.\nORIGIN\n        1 acgt\n//\n");
}

TEST_F(SequenceWriting, SaveRequestedWritesAnAlignmentRowToItsChosenPath)
{
    doc.GetSequenceList().push_back(std::make_unique<PSequence>("row1", "ACGTT"));
    PSequence* row = doc.GetSequenceList().back().get();
    row->SetModified(true);
    row->SetSaveRequested(true);
    RWOrdered rows;
    rows.insert(new PMSCollectableSeq("row1", "ACGTT"));
    doc.TakeAlignment(std::make_unique<MSAlignmentSet>(rows), "rows", PFileLocation{}, true);
    auto* paths = new RWOrdered;
    paths->insert(new RWCollectableString(folder.File("row1.seq").c_str()));
    // The row has no path of its own. It gets the one pending in the alignment set, and the record
    // keeps that path after the save.
    doc.GetAlignmentSet()->SetPendingSavePaths(paths);
    EXPECT_TRUE(doc.SaveRequestedSequences());
    EXPECT_EQ(ReadWhole(folder.File("row1.seq")), "ORIGIN\n\n    1 ACGTT\n//\n");
    EXPECT_EQ(row->GetFilePath(), folder.File("row1.seq"));
    EXPECT_FALSE(doc.NeedsSave());
}

TEST_F(SequenceWriting, SaveRequestedGivesANewSequenceTheSaveTarget)
{
    PSequence* record = Current("NewSequence", "TTGA");
    record->SetSaveRequested(true);
    // The letter is typed through the forms and not set on the record by the test, yet the file
    // must hold it: TTGA with C at position 4 gives TTGAC.
    doc.GetForms().TypeIn({4, 4, "C", {}, false, false});
    doc.ChooseSaveTarget(PFileLocation{folder.path, "seq", "chosen.seq"});
    EXPECT_TRUE(doc.SaveRequestedSequences());
    EXPECT_EQ(record->GetName(), "chosen.seq");
    EXPECT_EQ(ReadWhole(folder.File("chosen.seq")), "ORIGIN\n\n    1 TTGAC\n//\n");
}

// The kind a file is listed under in Recent Files is what it holds: a protein opens as one again.
TEST_F(SequenceWriting, AProteinSavedAtTheClosePromptIsListedAsAProtein)
{
    PSequence* record = Current("NewSequence", "MKLV", PSequenceDoc::kProtein);
    record->SetSaveRequested(true);
    doc.ChooseSaveTarget(PFileLocation{folder.path, "pro", "chosen.pro"});
    ASSERT_TRUE(doc.SaveRequestedSequences());
    EXPECT_EQ(*PPreferences::GetCurrent()->recentFilePaths, std::vector<std::string>{folder.File("chosen.pro")});
    // The kinds are stored in a list of their own beside the paths, so a save has to add one entry
    // to both.
    EXPECT_EQ(*PPreferences::GetCurrent()->recentFileKinds, std::vector<int>{3});
}

} // namespace
