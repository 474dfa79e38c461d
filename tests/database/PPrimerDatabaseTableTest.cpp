#include "support/InjectedWriteFailure.h"
#include "support/TemporaryFolder.h"

#include "support/PRecordingMessages.h"

#include "database/PPrimerDatabaseTable.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Status = PPrimerDatabaseTable::Status;

PDatabasePrimer DatabaseOf(const std::string& name, const std::vector<std::pair<const char*, const char*>>& primers)
{
    PRecordingMessages messages;
    PDatabasePrimer database(name, {}, true);
    int position = 0;
    for (const auto& [primerName, letters] : primers) {
        const RWCString text(primerName ? primerName : "");
        database.AddPrimer(primerName ? &text : nullptr, letters, position, std::int16_t(position % 2), false, 1,
                           messages);
        position += 7;
    }
    return database;
}

std::vector<PDatabasePrimer> ThreeDatabases()
{
    return {DatabaseOf("Cloning", {{"Fwd1", "ACGTACGTACGTACGTAC"}, {nullptr, "TTTTGGGGCCCCAAAA"}}),
            DatabaseOf("Empty", {}),
            DatabaseOf("qPCR", {{"b", "GGGGCCCCAAAATTTTG"}, {"a", "CCCCAAAATTTTGGGGC"}, {nullptr, "AAAACCCCGGGGTTTT"}})};
}

std::string TextOf(const std::vector<PDatabasePrimer>& databases)
{
    std::ostringstream out;
    PPrimerDatabaseTable::Write(out, databases);
    return out.str();
}

PPrimerDatabaseTable::Loaded ReadText(const std::string& text)
{
    std::istringstream in(text);
    return PPrimerDatabaseTable::Read(in, "PRIMERDB.TBL");
}

// One database of `count` primer records of the given letters and strand, and a name.
std::string DatabaseText(int count, const std::string& letters, const std::string& name,
                         const std::string& strand = "1")
{
    std::string reversed(letters.rbegin(), letters.rend());
    std::string text = std::to_string(count) + "\n";
    for (int index = 0; index < count; ++index)
        text += strand + "\n" + std::to_string(index) + "\n" + std::to_string(letters.size()) + "\n" + letters + "\n" +
                std::to_string(reversed.size()) + "\n" + reversed + "\n0\n";
    return text + std::to_string(name.size()) + "\n" + name + "\n";
}

} // namespace

TEST(PrimerDatabaseTableTest, ThreeDatabasesReadBackEqualWithFlagsReset)
{
    const TemporaryFolder folder;
    const std::string path = folder.PathOf("PRIMERDB.TBL");
    std::vector<PDatabasePrimer> written = ThreeDatabases();
    written[1].SetCommitted(false);
    written[2].SetSkippedDuplicate(true);
    std::string error;
    ASSERT_TRUE(PPrimerDatabaseTable::Write(path, written, error)) << error;
    EXPECT_EQ(TemporaryFolder::ReadAll(path).substr(0, 2), "3\n");

    const PPrimerDatabaseTable::Loaded loaded = PPrimerDatabaseTable::Read(path);
    ASSERT_EQ(loaded.status, Status::Read) << loaded.error;
    ASSERT_EQ(loaded.databases.size(), 3u);
    for (std::size_t index = 0; index < 3; ++index) {
        const PDatabasePrimer& read = loaded.databases[index];
        const PDatabasePrimer& original = written[index];
        EXPECT_EQ(read.GetName(), original.GetName());
        EXPECT_TRUE(read.IsCommitted());
        EXPECT_FALSE(read.HasSkippedDuplicate());
        ASSERT_EQ(read.GetCount(), original.GetCount());
        for (std::size_t primer = 0; primer < read.GetCount(); ++primer) {
            EXPECT_EQ(read.At(primer).GetSequence(), original.At(primer).GetSequence());
            EXPECT_EQ(read.At(primer).GetStrand() != 0, original.At(primer).GetStrand() != 0);
            EXPECT_EQ(read.At(primer).GetPosition(), original.At(primer).GetPosition());
            EXPECT_EQ(read.At(primer).GetName() != nullptr, original.At(primer).GetName() != nullptr);
            if (read.At(primer).GetName()) {
                EXPECT_EQ(*read.At(primer).GetName(), *original.At(primer).GetName());
            }
        }
    }
    EXPECT_EQ(TextOf(loaded.databases), TextOf(written));
}

TEST(PrimerDatabaseTableTest, MissingOrEmptyTableGivesOneEmptyDatabase)
{
    const TemporaryFolder folder;
    TemporaryFolder::WriteAll(folder.PathOf("empty"), "");
    TemporaryFolder::WriteAll(folder.PathOf("none"), "0\n");
    for (const char* name : {"missing", "empty", "none"}) {
        const PPrimerDatabaseTable::Loaded loaded = PPrimerDatabaseTable::Read(folder.PathOf(name));
        EXPECT_EQ(loaded.status, Status::Empty) << name;
        ASSERT_EQ(loaded.databases.size(), 1u) << name;
        EXPECT_EQ(loaded.databases[0].GetName(), "MyPrimers");
        EXPECT_EQ(loaded.databases[0].GetCount(), 0u);
    }
}

// A link to an endless device, a pipe and a file past the limit are refused before they are
// read.
TEST(PrimerDatabaseTableTest, OnlyARegularFileWithinTheLimitIsRead)
{
    const TemporaryFolder folder;
    const std::string zero = folder.PathOf("zero");
    std::filesystem::create_symlink("/dev/zero", zero);
    const std::string pipe = folder.PathOf("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string large = folder.PathOf("large");
    TemporaryFolder::WriteAll(large, "");
    std::filesystem::resize_file(large, PPrimerDatabaseTable::kMaxFileSize + 1);
    const std::pair<std::string, std::string> cases[] = {
        {zero, zero + " is damaged: it is not a regular file"},
        {pipe, pipe + " is damaged: it is not a regular file"},
        {large, large + " is damaged: it is larger than any table of primer databases"},
    };
    for (const auto& [path, error] : cases) {
        const PPrimerDatabaseTable::Loaded loaded = PPrimerDatabaseTable::Read(path);
        EXPECT_EQ(loaded.status, Status::Damaged) << path;
        EXPECT_EQ(loaded.error, error);
    }
}

// 20 characters in 22 bytes: the name field's limit counts characters, and so does the reader.
TEST(PrimerDatabaseTableTest, ANameOutsideAsciiAtItsLimitIsReadBackAndOneMoreIsRefused)
{
    const std::string atLimit = "Z\xC3\xBCrich_Primers_2026\xC3\xA9";
    const TemporaryFolder folder;
    const std::string path = folder.PathOf("PRIMERDB.TBL");
    std::string error;
    ASSERT_TRUE(PPrimerDatabaseTable::Write(path, {DatabaseOf(atLimit, {{"F\xC3\xBCrst", "ACGTACGTACGT"}})}, error));
    const PPrimerDatabaseTable::Loaded loaded = PPrimerDatabaseTable::Read(path);
    ASSERT_EQ(loaded.status, Status::Read) << loaded.error;
    EXPECT_EQ(loaded.databases.at(0).GetName(), atLimit);
    EXPECT_EQ(*loaded.databases.at(0).At(0).GetName(), RWCString("F\xC3\xBCrst"));

    ASSERT_TRUE(PPrimerDatabaseTable::Write(path, {DatabaseOf(atLimit + "\xC3\xA9", {})}, error));
    const PPrimerDatabaseTable::Loaded refused = PPrimerDatabaseTable::Read(path);
    EXPECT_EQ(refused.status, Status::Damaged);
    EXPECT_EQ(refused.error, path + " is damaged: A primer database name has more than 20 characters.");
}

TEST(PrimerDatabaseTableTest, HoldsFiftyDatabasesOfFiftyPrimers)
{
    std::string text = "50\n";
    for (int index = 0; index < 50; ++index)
        text += DatabaseText(50, "ACGTACGTACGTACGTACGT", "db" + std::to_string(index));
    const PPrimerDatabaseTable::Loaded loaded = ReadText(text);
    ASSERT_EQ(loaded.status, Status::Read) << loaded.error;
    EXPECT_EQ(loaded.databases.size(), 50u);
    EXPECT_EQ(loaded.databases[49].GetCount(), 50u);
}

TEST(PrimerDatabaseTableTest, DamagedCopiesAreRefusedWithTheFileNamed)
{
    const std::string sound = "1\n" + DatabaseText(1, "ACGTACGTACGT", "Cloning");
    ASSERT_EQ(ReadText(sound).status, Status::Read);
    struct Case {
        const char* what;
        std::string text;
    };
    std::string fiftyOne = "51\n";
    for (int index = 0; index < 51; ++index)
        fiftyOne += DatabaseText(0, "", "db" + std::to_string(index));
    const Case cases[] = {
        {"cut short", sound.substr(0, sound.size() / 2)},
        {"a negative count", "-1\n"},
        {"51 databases", fiftyOne},
        {"51 primers", "1\n" + DatabaseText(51, "ACGTACGTACGT", "Cloning")},
        {"letters that are no bases", "1\n" + DatabaseText(1, "ACGT-ACGT+ACG", "Cloning")},
        {"a primer of 71 letters", "1\n" + DatabaseText(1, std::string(71, 'A'), "Cloning")},
        {"an empty database name", "1\n" + DatabaseText(0, "", "")},
        {"a name of 21 characters", "1\n" + DatabaseText(0, "", std::string(21, 'x'))},
        {"two databases of one name", "2\n" + DatabaseText(0, "", "x") + DatabaseText(0, "", "x")},
        {"text after the last database", sound + "junk\n"},
        {"strands that do not match", "1\n1\n1\n0\n4\nACGT\n4\nACGA\n0\n1\nx\n"},
        {"not a number", "many\n"},
    };
    for (const Case& entry : cases) {
        const PPrimerDatabaseTable::Loaded loaded = ReadText(entry.text);
        EXPECT_EQ(loaded.status, Status::Damaged) << entry.what;
        EXPECT_TRUE(loaded.databases.empty()) << entry.what;
        EXPECT_EQ(loaded.error.rfind("PRIMERDB.TBL is damaged: ", 0), 0u) << entry.what << ": " << loaded.error;
    }
}

// A stored strand of 0 is anti-sense and any other number sense: such a primer is read as sense
// and written back as 1.
TEST(PrimerDatabaseTableTest, AStoredStrandOtherThanZeroIsReadAndWrittenBackAsSense)
{
    const struct {
        const char* stored;
        int read;
    } cases[] = {{"0", 0}, {"1", 1}, {"-1", 1}, {"2", 1}, {"5", 1}, {"32767", 1}, {"-32768", 1}};
    for (const auto& strand : cases) {
        const PPrimerDatabaseTable::Loaded loaded =
            ReadText("1\n" + DatabaseText(1, "ACGTACGTACGT", "Cloning", strand.stored));
        ASSERT_EQ(loaded.status, Status::Read) << strand.stored << ": " << loaded.error;
        EXPECT_EQ(loaded.databases.at(0).At(0).GetStrand(), strand.read) << strand.stored;
        EXPECT_EQ(TextOf(loaded.databases), "1\n" + DatabaseText(1, "ACGTACGTACGT", "Cloning", strand.read ? "1" : "0"))
            << strand.stored;
    }
}

// A damaged value is quoted with its stray bytes escaped: a NUL cannot end the message early.
TEST(PrimerDatabaseTableTest, DamagedBytesAreQuotedEscaped)
{
    const std::string nul("1\0\x01\\\xFF\xC3\xBC", 7);
    const PPrimerDatabaseTable::Loaded loaded = ReadText("1\n" + DatabaseText(1, "ACGTACGTACGT", "Cloning", nul));
    EXPECT_EQ(loaded.status, Status::Damaged);
    EXPECT_EQ(loaded.error, "PRIMERDB.TBL is damaged: portable stream is damaged: "
                            "\"1\\x00\\x01\\\\\\xFF\xC3\xBC\" is not a whole number in range");
    const PPrimerDatabaseTable::Loaded twice =
        ReadText("2\n" + DatabaseText(0, "", std::string("a\0b", 3)) + DatabaseText(0, "", std::string("a\0b", 3)));
    EXPECT_EQ(twice.error, "PRIMERDB.TBL is damaged: two databases are named a\\x00b");
}

TEST(PrimerDatabaseTableTest, FailedWriteLeavesTheOldTable)
{
    const TemporaryFolder folder;
    const std::string path = folder.PathOf("PRIMERDB.TBL");
    std::string error;
    ASSERT_TRUE(PPrimerDatabaseTable::Write(path, ThreeDatabases(), error));
    const std::string before = TemporaryFolder::ReadAll(path);
    {
        const InjectedWriteFailure full(ENOSPC);
        EXPECT_FALSE(PPrimerDatabaseTable::Write(path, {DatabaseOf("Other", {})}, error));
    }
    EXPECT_NE(error.find("PRIMERDB.TBL"), std::string::npos) << error;
    EXPECT_EQ(TemporaryFolder::ReadAll(path), before);
}
