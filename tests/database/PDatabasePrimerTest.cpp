#include "support/PRecordingMessages.h"

#include "database/PDatabasePrimer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kNameTaken =
    "There is already a primer with this name in the current database. Please enter a different name.";
const std::string kSequenceTaken =
    "There is already a primer with this sequence in the current database. Please enter a different sequence.";

// Twenty distinct letters for the primer numbered n.
RWCString Letters(int number)
{
    std::string text = "ACGTACGTACGTACGT";
    for (int digit = 0; digit < 4; ++digit, number /= 4)
        text += "ACGT"[number % 4];
    return RWCString(text);
}

std::vector<std::string> Names(const PDatabasePrimer& database)
{
    std::vector<std::string> names;
    for (const PCPrimer& primer : database.GetPrimers())
        names.push_back(primer.GetName() ? primer.GetName()->str() : "-");
    return names;
}

class DatabasePrimerTest : public ::testing::Test {
protected:
    bool Add(const char* name, const RWCString& letters, int position = 0, std::int16_t strand = 1,
             bool quiet = false)
    {
        const RWCString text(name ? name : "");
        return database.AddPrimer(name ? &text : nullptr, letters, position, strand, quiet, 0, messages);
    }

    PDatabasePrimer database;
    PRecordingMessages messages;
};

} // namespace

TEST_F(DatabasePrimerTest, NewDatabaseIsNamedCommittedAndEmpty)
{
    EXPECT_EQ(database.GetName(), "DatabaseName");
    EXPECT_TRUE(database.IsCommitted());
    EXPECT_FALSE(database.HasSkippedDuplicate());
    EXPECT_EQ(database.GetCount(), 0u);
}

TEST_F(DatabasePrimerTest, HoldsFiftyPrimersAndRefusesTheFiftyFirstWithANote)
{
    for (int number = 0; number < 50; ++number)
        ASSERT_TRUE(Add(nullptr, Letters(number), number)) << number;
    EXPECT_FALSE(Add(nullptr, Letters(50), 50));
    EXPECT_EQ(database.GetCount(), 50u);
    ASSERT_EQ(messages.notes.size(), 1u);
    EXPECT_EQ(messages.notes[0], "Database can only hold 50 primers. Please add new primer database.");
}

TEST_F(DatabasePrimerTest, RefusesATakenNameOrSequenceWithTheirWarnings)
{
    ASSERT_TRUE(Add("Fwd1", Letters(1)));
    EXPECT_FALSE(Add("Fwd1", Letters(2)));
    EXPECT_FALSE(Add(nullptr, Letters(1)));
    EXPECT_FALSE(Add("Other", Letters(1)));
    EXPECT_EQ(messages.warnings, (std::vector<std::string>{kNameTaken, kSequenceTaken, kSequenceTaken}));
    EXPECT_EQ(database.GetCount(), 1u);
}

TEST_F(DatabasePrimerTest, QuietAddSkipsAKnownSequenceSilentlyAndRaisesTheFlag)
{
    ASSERT_TRUE(Add("Fwd1", Letters(1)));
    EXPECT_FALSE(Add(nullptr, Letters(1), 7, 1, true));
    EXPECT_TRUE(database.HasSkippedDuplicate());
    EXPECT_TRUE(Add("Fwd1", Letters(2), 0, 1, true)) << "quiet adds do not compare names";
    EXPECT_TRUE(messages.warnings.empty());
    EXPECT_TRUE(messages.notes.empty());
}

TEST_F(DatabasePrimerTest, AntisensePrimerKeepsItsLettersFiveToThree)
{
    ASSERT_TRUE(Add(nullptr, "AACCGGTTTA", 3, 0));
    const PCPrimer& primer = database.At(0);
    EXPECT_EQ(primer.GetSequence().str(), "AACCGGTTTA");
    EXPECT_EQ(primer.GetSequence3to5().str(), "ATTTGGCCAA");
    EXPECT_EQ(primer.GetStrand(), 0);
    EXPECT_EQ(primer.GetMark(), 0);
}

TEST_F(DatabasePrimerTest, UnnamedPrimersComeFirstThenNamesInByteOrder)
{
    ASSERT_TRUE(Add("b", Letters(1)));
    ASSERT_TRUE(Add(nullptr, Letters(2), 40));
    ASSERT_TRUE(Add("B", Letters(3)));
    ASSERT_TRUE(Add(nullptr, Letters(4), 10));
    ASSERT_TRUE(Add("a", Letters(5)));
    EXPECT_EQ(Names(database), (std::vector<std::string>{"-", "-", "B", "a", "b"}));
    EXPECT_EQ(database.At(0).GetPosition(), 10);
}

TEST_F(DatabasePrimerTest, ReplaceTellsWhetherAnythingChanged)
{
    ASSERT_TRUE(Add("Fwd1", Letters(1), 5, 0));
    const RWCString name("Fwd1");
    const auto same = database.ReplacePrimer(&name, Letters(1), 0, 5, 0, 1, messages);
    EXPECT_TRUE(same.accepted);
    EXPECT_FALSE(same.changed);
    EXPECT_EQ(database.At(0).GetMark(), 1) << "the primer is made again with the given mark";
    const auto moved = database.ReplacePrimer(&name, Letters(1), 0, 6, 0, 1, messages);
    EXPECT_TRUE(moved.accepted);
    EXPECT_TRUE(moved.changed);
    EXPECT_EQ(database.At(0).GetPosition(), 6);
    EXPECT_EQ(database.At(0).GetSequence(), Letters(1));
}

TEST_F(DatabasePrimerTest, ReplaceComparesNamesBetweenNamedPrimersAndSequencesOtherwise)
{
    ASSERT_TRUE(Add("A", Letters(1)));
    ASSERT_TRUE(Add("B", Letters(2)));
    ASSERT_TRUE(Add(nullptr, Letters(3)));
    const RWCString b("B");
    // Unnamed first: index 0 is the unnamed primer, 1 is "A", 2 is "B".
    EXPECT_TRUE(database.ReplacePrimer(&b, Letters(1), 2, 0, 1, 1, messages).accepted)
        << "two named primers are compared by name only";
    const RWCString a("A");
    const auto refused = database.ReplacePrimer(&a, Letters(9), 2, 0, 1, 1, messages);
    EXPECT_FALSE(refused.accepted);
    EXPECT_TRUE(refused.changed);
    EXPECT_FALSE(database.ReplacePrimer(nullptr, Letters(1), 0, 0, 1, 1, messages).accepted);
    EXPECT_EQ(messages.warnings, (std::vector<std::string>{kNameTaken, kSequenceTaken}));
}

TEST_F(DatabasePrimerTest, RemovesPrimersAtAscendingIndices)
{
    for (int number = 0; number < 5; ++number)
        ASSERT_TRUE(Add(nullptr, Letters(number), number));
    database.RemovePrimers({0, 2, 4});
    ASSERT_EQ(database.GetCount(), 2u);
    EXPECT_EQ(database.At(0).GetPosition(), 1);
    EXPECT_EQ(database.At(1).GetPosition(), 3);
}

TEST_F(DatabasePrimerTest, RenamingToThePresentNameWarns)
{
    database.Rename("DatabaseName", messages);
    EXPECT_EQ(messages.warnings, std::vector<std::string>{kNameTaken});
    database.Rename("Cloning", messages);
    EXPECT_EQ(database.GetName(), "Cloning");
    EXPECT_EQ(messages.warnings.size(), 1u);
}
