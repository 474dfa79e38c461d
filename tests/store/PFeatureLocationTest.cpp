// Feature locations follow the edits of the letters and the reverse complement of the record;
// every expected location below is worked out by hand from the edit.
#include "store/PFeatureLocation.h"

#include <gtest/gtest.h>

namespace {

struct EditCase {
    const char* location;
    PLetterEdit edit; // 0-based start, letters removed, letters inserted
    const char* followed; // nullptr: no base of the feature is left
};

void PrintTo(const EditCase& c, std::ostream* out)
{
    *out << c.location << " edit at " << c.edit.start << " -" << c.edit.removed << " +" << c.edit.inserted;
}

class FeatureEdits : public testing::TestWithParam<EditCase> {};

TEST_P(FeatureEdits, FollowTheLetters)
{
    const EditCase& c = GetParam();
    std::optional<PFeatureLocation> location = PFeatureLocation::Parse(c.location);
    ASSERT_TRUE(location.has_value());
    const bool left = location->Follow(c.edit);
    ASSERT_EQ(left, c.followed != nullptr);
    if (left) {
        EXPECT_EQ(location->ToText(), c.followed);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, FeatureEdits,
    testing::Values(
        // Inserts: before the feature it moves, inside it stretches, after it nothing changes.
        EditCase{"100..200", {0, 0, 3}, "103..203"},
        EditCase{"100..200", {99, 0, 3}, "103..203"},
        EditCase{"100..200", {100, 0, 3}, "100..203"},
        EditCase{"100..200", {199, 0, 3}, "100..203"},
        EditCase{"100..200", {200, 0, 3}, "100..200"},
        // Deletions: before it moves, across an end cuts it, inside shrinks, all of it drops.
        EditCase{"100..200", {0, 10, 0}, "90..190"},
        EditCase{"100..200", {94, 10, 0}, "95..190"},
        EditCase{"100..200", {149, 10, 0}, "100..190"},
        EditCase{"100..200", {195, 15, 0}, "100..195"},
        EditCase{"100..200", {200, 5, 0}, "100..200"},
        EditCase{"100..200", {99, 101, 0}, nullptr},
        EditCase{"100..200", {89, 121, 0}, nullptr},
        // Letters overtyped one for one keep every place; a longer or shorter replacement does not.
        EditCase{"100..200", {149, 3, 3}, "100..200"},
        EditCase{"100..200", {149, 10, 2}, "100..192"},
        EditCase{"100..200", {89, 121, 5}, nullptr},
        // Partial ends, strands, joins.
        EditCase{"<1..>50", {0, 0, 3}, "<4..>53"},
        EditCase{"complement(30..40)", {0, 5, 0}, "complement(25..35)"},
        EditCase{"join(10..20,30..40)", {14, 21, 0}, "join(10..14,15..19)"},
        EditCase{"join(10..20,30..40)", {27, 18, 0}, "10..20"},
        EditCase{"complement(join(1..10,20..30))", {14, 0, 5}, "complement(join(1..10,25..35))"},
        EditCase{"order(5..8,20..25)", {0, 2, 0}, "order(3..6,18..23)"},
        // Single bases and sites between two bases.
        EditCase{"55", {0, 0, 2}, "57"},
        EditCase{"55", {54, 1, 0}, nullptr},
        EditCase{"<55", {10, 0, 1}, "<56"},
        EditCase{"12^13", {0, 0, 3}, "15^16"},
        EditCase{"12^13", {12, 0, 3}, "12^13"},
        EditCase{"12^13", {11, 2, 0}, nullptr},
        // A part in another entry lies in none of these letters: no edit moves or drops it.
        EditCase{"J00194.1:100..202", {0, 0, 3}, "J00194.1:100..202"},
        EditCase{"J00194.1:100..202", {0, 500, 0}, "J00194.1:100..202"},
        EditCase{"join(1..10,Z22175.1:18703..19791)", {0, 0, 3}, "join(4..13,Z22175.1:18703..19791)"},
        EditCase{"join(1..10,Z22175.1:18703..19791)", {0, 10, 0}, "Z22175.1:18703..19791"},
        EditCase{"complement(join(AB_1234.2:<1..>5,20..30))", {24, 2, 0}, "complement(join(AB_1234.2:<1..>5,20..28))"},
        EditCase{"join(Z22175.1:7^8,5)", {0, 2, 0}, "join(Z22175.1:7^8,3)"}));

struct FlipCase {
    const char* location;
    const char* flipped; // in a record of 100 letters
};

TEST(FeatureLocation, ReverseComplementKeepsTheFeaturesBases)
{
    const FlipCase cases[] = {
        {"1..10", "complement(91..100)"},
        {"complement(91..100)", "1..10"},
        {"<1..10", "complement(91..>100)"},
        {"join(1..10,20..30)", "complement(join(71..81,91..100))"},
        {"complement(join(71..81,91..100))", "join(1..10,20..30)"},
        {"10^11", "complement(90^91)"},
        {"55", "complement(46)"},
        // Another entry's part keeps its place; the complement reads it on its other strand.
        {"join(1..10,Z22175.1:5..8)", "complement(join(Z22175.1:5..8,91..100))"},
    };
    for (const FlipCase& c : cases) {
        std::optional<PFeatureLocation> location = PFeatureLocation::Parse(c.location);
        ASSERT_TRUE(location.has_value()) << c.location;
        location->ReverseComplement(100);
        EXPECT_EQ(location->ToText(), c.flipped) << c.location;
        location->ReverseComplement(100);
        EXPECT_EQ(location->ToText(), c.location) << "twice: " << c.location;
    }
}

TEST(FeatureLocation, ReadsLocationsOverSeveralLinesAndRefusesWhatItCannotFollow)
{
    EXPECT_EQ(PFeatureLocation::Parse("join(1..10,\n  20..30)")->ToText(), "join(1..10,20..30)");
    EXPECT_EQ(PFeatureLocation::Parse("join(1..10,\n  Z22175.1:18703..\n19791)")->ToText(),
              "join(1..10,Z22175.1:18703..19791)");
    for (const char* text : {"J00194.1100..202", ":100..202", "1J00194:100..202", "102.110", "join(1..10", "10..5",
                             "0..5", "one-of(1,2)..10", "",
                             "complement(1..10))", "<12^13"})
        EXPECT_FALSE(PFeatureLocation::Parse(text).has_value()) << text;
}

// A record read as its first letters only: its features end with them.
TEST(FeatureLocation, CutAtTheEndOfTheLettersReadEndsOrDropsEachPart)
{
    const std::pair<const char*, const char*> cases[] = {
        {"1..60000", "1..>50000"},
        {"<1..>60000", "<1..>50000"},
        {"1..50000", "1..50000"},
        {"55000..56000", nullptr},
        {"50001", nullptr},
        {"50000", "50000"},
        {"complement(49990..50010)", "complement(49990..>50000)"},
        {"join(49000..49500,50500..51000)", "49000..49500"},
        {"join(49000..49500,49900..51000,52000..53000)", "join(49000..49500,49900..>50000)"},
        {"49999^50000", "49999^50000"},
        {"50000^50001", nullptr},
        {"Z22175.1:55000..56000", "Z22175.1:55000..56000"},
        {"join(55000..56000,Z22175.1:1..10)", "Z22175.1:1..10"},
    };
    for (const auto& [text, cut] : cases) {
        std::optional<PFeatureLocation> location = PFeatureLocation::Parse(text);
        ASSERT_TRUE(location.has_value()) << text;
        const bool left = location->CutAt(50000);
        ASSERT_EQ(left, cut != nullptr) << text;
        if (left) {
            EXPECT_EQ(location->ToText(), cut) << text;
        }
    }
}

} // namespace
