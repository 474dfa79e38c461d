/*
 * Checks that enzyme and motif tables survive being written and read back, and that unsound ones
 * are refused on either side. A stored table is a collection of two collections, the full list and
 * the selection, saved so that a record in both is still one object after reading. Writer tests
 * look at the error text and at what is left on disk. Reader tests use real files or text made in
 * memory with the same stream classes, and look at the status, which separates a missing table
 * from a damaged one.
 */
#include "support/TemporaryFolder.h"

#include "enzyme/PEnzyme.h"
#include "enzyme/PEnzymeTableFile.h"
#include "platform/collect/RWCollectableString.h"
#include "platform/collect/RWOrdered.h"
#include "platform/collect/RWSortedVector.h"
#include "platform/collect/RWpostream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace {

PEnzyme* Item(const char* name, const char* site)
{
    auto* item = new PEnzyme(name, 0);
    item->SetSite(site);
    return item;
}

// The recursive save writes an object once and refers back to it when it is met again. This keeps
// a selected record identical to the one in the full list, and it also lets a collection that
// contains itself be written.
std::string StreamOf(const RWCollectable* object)
{
    std::ostringstream out;
    RWpostream stream(out);
    object->recursiveSaveOn(stream);
    return out.str();
}

// The stored table of two collections.
std::string TableOf(RWCollection* all, RWCollection* selected)
{
    // The order matters: the full list comes first and the selection second. The outer collection
    // only borrows both, and they remain the caller's to clean up.
    RWOrdered table;
    table.append(all);
    table.append(selected);
    return StreamOf(&table);
}

// Reads a table from memory. The file name serves the messages only and is the same for either
// kind; the error text is dropped, so callers judge by the result and the status.
std::unique_ptr<PEnzymeList> ReadText(const std::string& text, PEnzymeList::Kind kind,
                                      PEnzymeTableFile::Status& status)
{
    std::istringstream in(text);
    RWCString error;
    return PEnzymeTableFile::Read(in, "ENZYME.TBL", kind, status, error);
}

} // namespace

TEST(EnzymeTableFileTest, WrittenListReadsBackWithTheSelectionSharingTheRecords)
{
    TemporaryFolder folder;
    auto* all = new RWSortedVector;
    all->insert(Item("PstI", "CTGCA^G"));
    all->insert(Item("EcoRI", "G^AATTC"));
    auto* selected = new RWSortedVector;
    // The vector sorts as it inserts, so PstI is at index 1 although it went in first.
    selected->insert(all->at(1));
    PEnzymeList list(PEnzymeList::enzymes, all, selected);
    RWCString error;
    ASSERT_TRUE(PEnzymeTableFile::Write(folder.PathOf("ENZYME.TBL"), list, error)) << error;

    PEnzymeTableFile::Status status;
    auto read = PEnzymeTableFile::Read(folder.PathOf("ENZYME.TBL"), PEnzymeList::enzymes, status, error);
    ASSERT_NE(read, nullptr) << error;
    EXPECT_TRUE(read->IsFromTable());
    EXPECT_NE(dynamic_cast<RWSortedVector*>(read->GetAllItems()), nullptr);
    ASSERT_EQ(read->GetAllItems()->entries(), 2u);
    ASSERT_EQ(read->GetSelectedItems()->entries(), 1u);
    // Compares addresses, not names: the selection must refer to the very records of the full
    // list.
    EXPECT_EQ(read->GetSelectedItems()->at(0), read->GetAllItems()->at(1));
    EXPECT_EQ(static_cast<PEnzyme*>(read->GetAllItems()->at(1))->GetSite(), RWCString("CTGCA^G"));
    EXPECT_EQ(read->GetOccurrenceLimit(), 6);
}

// A name of 25 characters outside ASCII, as the editor takes it, reads back; one more is
// neither written nor read.
TEST(EnzymeTableFileTest, ANameOutsideAsciiAtItsLimitIsReadBackAndOneMoreIsRefused)
{
    // The limit counts characters, not bytes. The first character takes two bytes and the last one
    // three, so 1 + 23 + 1 makes 25 characters in 28 bytes; the one added below makes 26
    // characters in 30 bytes.
    const std::string atLimit = "\xC3\x9C" + std::string(23, 'n') + "\xE2\x82\xAC";
    const std::string over = atLimit + "\xC3\xA9";
    TemporaryFolder folder;
    const std::string path = folder.PathOf("MOTIF.TBL");
    for (const auto& [name, sound] : {std::pair{atLimit, true}, std::pair{over, false}}) {
        auto* all = new RWSortedVector;
        all->insert(new PEnzyme(name.c_str(), 1));
        PEnzymeList list(PEnzymeList::motifs, all, new RWSortedVector);
        RWCString error;
        EXPECT_EQ(PEnzymeTableFile::Write(path, list, error), sound) << error;
        PEnzymeTableFile::Status status;
        const auto read = PEnzymeTableFile::Read(path, PEnzymeList::motifs, status, error);
        ASSERT_NE(read, nullptr) << error;
        // Both rounds use the same path. The second write is refused and leaves the first round's
        // table, so the name at the limit is read back both times.
        EXPECT_EQ(static_cast<PEnzyme*>(read->GetAllItems()->at(0))->GetName(), RWCString(atLimit));
    }
    RWOrdered all;
    all.append(new PEnzyme(over.c_str(), 1));
    RWOrdered none;
    PEnzymeTableFile::Status status;
    RWCString error;
    // Write would refuse this name, so the table text is made directly with the stream classes to
    // reach the reader's own check.
    std::istringstream in(TableOf(&all, &none));
    // The text is complete by now, so the records can go before it is read.
    all.clearAndDestroy();
    EXPECT_EQ(PEnzymeTableFile::Read(in, "MOTIF.TBL", PEnzymeList::motifs, status, error), nullptr);
    EXPECT_EQ(status, PEnzymeTableFile::Status::Damaged);
    EXPECT_EQ(error.str(), "MOTIF.TBL: enzyme record with a name of more than 25 characters");
}

// The writer refuses what the Add and Edit dialog refuses, and the table on disk stays as it was.
TEST(EnzymeTableFileTest, AListTheDialogWouldRefuseIsNotWritten)
{
    struct Case {
        PEnzymeList::Kind kind;
        std::vector<std::pair<const char*, const char*>> records;
        std::string refusal;
    };
    // Must stay alive as long as the cases do, because they keep only a pointer to its characters.
    const std::string longName(26, 'n');
    const Case cases[] = {
        {PEnzymeList::enzymes, {{"", "G^AATTC"}}, "Please enter name of the enzyme."},
        {PEnzymeList::motifs, {{"", "TATA"}}, "Please enter name of the motif."},
        {PEnzymeList::enzymes, {{"EcoRI", "G^AATTC"}, {"EcoRI", "CTGCA^G"}}, "Enzyme EcoRI already exists."},
        {PEnzymeList::motifs, {{"box", "TATA"}, {"box", "CAAT"}}, "Motif box already exists."},
        {PEnzymeList::motifs, {{"TATA box", "TATA"}}, "The name TATA box holds a blank or a control character."},
        {PEnzymeList::motifs, {{"TATA\tbox", "TATA"}}, "The name TATA\tbox holds a blank or a control character."},
        {PEnzymeList::motifs, {{longName.c_str(), "TATA"}}, "The name " + longName + " is longer than 25 characters."},
        {PEnzymeList::enzymes, {{"EcoRI", "GAATTC"}}, "EcoRI: Please designate the cut site by using ^ between bases."},
        {PEnzymeList::motifs, {{"box", "TA^TA"}},
         "box: The recognition site holds '^', which the IUPAC letters ACGTBDHIKMNRSVYW do not include."},
    };
    TemporaryFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal);
        const std::string path = folder.PathOf(PEnzymeTableFile::FileName(c.kind));
        // The known content shows whether a refused write has touched the file.
        TemporaryFolder::WriteAll(path, "kept");
        auto* all = new RWOrdered;
        for (const auto& [name, site] : c.records) {
            auto* record = new PEnzyme(name, c.kind == PEnzymeList::motifs ? 1 : 0);
            record->SetSite(site);
            all->append(record);
        }
        PEnzymeList list(c.kind, all, new RWOrdered);
        RWCString error;
        EXPECT_FALSE(PEnzymeTableFile::Write(path, list, error));
        EXPECT_EQ(error.str(), path + " was not written: " + c.refusal);
        EXPECT_EQ(TemporaryFolder::ReadAll(path), "kept");
    }
}

TEST(EnzymeTableFileTest, MissingOrEmptyTableIsMissing)
{
    TemporaryFolder folder;
    // A file of no bytes counts as missing like an absent one, not as damaged.
    TemporaryFolder::WriteAll(folder.PathOf("MOTIF.TBL"), "");
    PEnzymeTableFile::Status status;
    RWCString error;
    EXPECT_EQ(PEnzymeTableFile::Read(folder.PathOf("ENZYME.TBL"), PEnzymeList::enzymes, status, error), nullptr);
    EXPECT_EQ(status, PEnzymeTableFile::Status::Missing);
    EXPECT_EQ(PEnzymeTableFile::Read(folder.PathOf("MOTIF.TBL"), PEnzymeList::motifs, status, error), nullptr);
    EXPECT_EQ(status, PEnzymeTableFile::Status::Missing);
    EXPECT_TRUE(error.contains("MOTIF.TBL"));
}

// A link to an endless device, a pipe and a file past the limit are refused before they are
// read, for either list.
TEST(EnzymeTableFileTest, OnlyARegularFileWithinTheLimitIsRead)
{
    TemporaryFolder folder;
    const std::string zero = folder.PathOf("ENZYME.TBL");
    // Reading this to its end would never finish, since the device supplies bytes without limit.
    std::filesystem::create_symlink("/dev/zero", zero);
    const std::string pipe = folder.PathOf("MOTIF.TBL");
    // Opening a pipe for reading normally blocks until someone opens it for writing, so the kind
    // of file has to be found out first.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string large = folder.PathOf("large");
    TemporaryFolder::WriteAll(large, "");
    // One byte over the limit is the smallest size that must be refused; the file is extended
    // without its content being written out.
    std::filesystem::resize_file(large, PEnzymeTableFile::maxFileSize + 1);
    const struct {
        std::string path;
        PEnzymeList::Kind kind;
        std::string error;
    } cases[] = {
        {zero, PEnzymeList::enzymes, zero + " is not a regular file"},
        {pipe, PEnzymeList::motifs, pipe + " is not a regular file"},
        {large, PEnzymeList::motifs, large + " is too large"},
    };
    for (const auto& entry : cases) {
        // Starts as Read so that the Damaged expected below can only come from the call.
        PEnzymeTableFile::Status status = PEnzymeTableFile::Status::Read;
        RWCString error;
        EXPECT_EQ(PEnzymeTableFile::Read(entry.path, entry.kind, status, error), nullptr);
        EXPECT_EQ(status, PEnzymeTableFile::Status::Damaged) << entry.path;
        EXPECT_EQ(error.str(), entry.error);
    }
}

TEST(EnzymeTableFileTest, DamagedOrHostileTablesAreRejected)
{
    RWOrdered all;
    all.append(Item("EcoRI", "G^AATTC"));
    RWOrdered selected;
    selected.append(all.at(0));
    const std::string sound = TableOf(&all, &selected);
    RWOrdered motifs;
    motifs.append(new PEnzyme("TATA-box", 1));
    RWOrdered none;
    // Same name and site as the listed record but another object, so a selection holding it does
    // not belong to the list.
    RWOrdered stranger;
    stranger.append(Item("EcoRI", "G^AATTC"));
    RWOrdered strings;
    RWCollectableString text("EcoRI");
    strings.append(&text);
    RWOrdered three;
    three.append(&all);
    three.append(&selected);
    three.append(&selected);
    RWOrdered itself;
    itself.append(&itself);
    itself.append(&selected);

    // Passing the same collection as list and selection is refused even though its records are all
    // in the list. The text that begins with a zero byte is given its length of 10, as it would
    // otherwise end before its first character.
    const std::string cases[] = {
        sound.substr(0, sound.size() / 2),
        sound + "7\n",
        TableOf(&motifs, &none),
        TableOf(&none, &none),
        TableOf(&all, &stranger),
        TableOf(&all, &all),
        TableOf(&strings, &none),
        StreamOf(&three),
        StreamOf(&itself),
        StreamOf(&all),
        "VNTC\n1\n1\n32769\n999999999\n",
        std::string("\x00\xff\x13garbage", 10),
        [&] {
            // A string is stored as its length on one line and its characters on the next. The
            // seven characters replaced here become a length of 130 with 130 letters to match, so
            // the stream is still well formed and only the name is too long.
            std::string long_name = sound;
            return long_name.replace(long_name.find("5\nEcoRI"), 7, "130\n" + std::string(130, 'E'));
        }(),
    };
    // The texts are made, so the collection that contains itself is taken apart before it goes out
    // of scope.
    itself.clear();
    for (const std::string& text : cases) {
        PEnzymeTableFile::Status status = PEnzymeTableFile::Status::Read;
        EXPECT_EQ(ReadText(text, PEnzymeList::enzymes, status), nullptr) << text;
        EXPECT_EQ(status, PEnzymeTableFile::Status::Damaged);
    }
    PEnzymeTableFile::Status status;
    // The same text is refused as a motif table and accepted as an enzyme table. The acceptance
    // shows that the refusals above come from what was altered in each text.
    EXPECT_EQ(ReadText(sound, PEnzymeList::motifs, status), nullptr);
    EXPECT_NE(ReadText(sound, PEnzymeList::enzymes, status), nullptr);
    // Only collections that own their records on the heap are destroyed. The selection shares its
    // record with the full list, which would be freed twice, and strings points to a local
    // variable.
    all.clearAndDestroy();
    motifs.clearAndDestroy();
    stranger.clearAndDestroy();
}

TEST(EnzymeTableFileTest, FailedWriteIsReportedAndLeavesTheOldTable)
{
    TemporaryFolder folder;
    const std::string target = folder.PathOf("ENZYME.TBL");
    // A directory with something in it cannot be replaced by a file, so the write fails without
    // any change of permissions. The list itself is sound, which leaves the disk as the only
    // cause.
    std::filesystem::create_directory(target);
    TemporaryFolder::WriteAll(target + "/old", "old");
    auto* all = new RWOrdered;
    all->append(Item("EcoRI", "G^AATTC"));
    PEnzymeList list(PEnzymeList::enzymes, all, new RWOrdered);
    RWCString error;
    EXPECT_FALSE(PEnzymeTableFile::Write(target, list, error));
    EXPECT_TRUE(error.contains("ENZYME.TBL"));
    EXPECT_EQ(TemporaryFolder::ReadAll(target + "/old"), "old");
}
