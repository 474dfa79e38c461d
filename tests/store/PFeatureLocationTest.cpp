// Feature locations follow the edits of the letters and the reverse complement of the record;
// every expected location below is worked out by hand from the edit.
#include "store/PFeatureLocation.h"

#include <gtest/gtest.h>

namespace {

struct EditCase {
    const char* location;
    PLetterEdit edit; // 0-based start, letters removed, letters inserted
    const char* followed; // nullptr: no base of the feature is left
    bool lettersChanged;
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
    EXPECT_EQ(location->IsChangedBy(c.edit), c.lettersChanged);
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
        EditCase{"100..200", {0, 0, 3}, "103..203", false},
        EditCase{"100..200", {99, 0, 3}, "103..203", false},
        EditCase{"100..200", {100, 0, 3}, "100..203", true},
        EditCase{"100..200", {199, 0, 3}, "100..203", true},
        EditCase{"100..200", {200, 0, 3}, "100..200", false},
        // Deletions: before it moves, across an end cuts it, inside shrinks, all of it drops.
        EditCase{"100..200", {0, 10, 0}, "90..190", false},
        EditCase{"100..200", {94, 10, 0}, "95..190", true},
        EditCase{"100..200", {149, 10, 0}, "100..190", true},
        EditCase{"100..200", {195, 15, 0}, "100..195", true},
        EditCase{"100..200", {200, 5, 0}, "100..200", false},
        EditCase{"100..200", {99, 101, 0}, nullptr, true},
        EditCase{"100..200", {89, 121, 0}, nullptr, true},
        // Letters overtyped one for one keep every place; a longer or shorter replacement does not.
        EditCase{"100..200", {149, 3, 3}, "100..200", true},
        EditCase{"100..200", {149, 10, 2}, "100..192", true},
        EditCase{"100..200", {89, 121, 5}, nullptr, true},
        // Partial ends, strands, joins.
        EditCase{"<1..>50", {0, 0, 3}, "<4..>53", false},
        EditCase{"complement(30..40)", {0, 5, 0}, "complement(25..35)", false},
        EditCase{"join(10..20,30..40)", {14, 21, 0}, "join(10..14,15..19)", true},
        EditCase{"join(10..20,30..40)", {27, 18, 0}, "10..20", true},
        EditCase{"complement(join(1..10,20..30))", {14, 0, 5}, "complement(join(1..10,25..35))", false},
        EditCase{"order(5..8,20..25)", {0, 2, 0}, "order(3..6,18..23)", false},
        // Single bases and sites between two bases.
        EditCase{"55", {0, 0, 2}, "57", false},
        EditCase{"55", {54, 1, 0}, nullptr, true},
        EditCase{"<55", {10, 0, 1}, "<56", false},
        EditCase{"12^13", {0, 0, 3}, "15^16", false},
        EditCase{"12^13", {12, 0, 3}, "12^13", true},
        EditCase{"12^13", {11, 2, 0}, nullptr, true}));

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
    for (const char* text : {"J00194.1:100..202", "102.110", "join(1..10", "10..5", "0..5", "one-of(1,2)..10", "",
                             "complement(1..10))", "<12^13"})
        EXPECT_FALSE(PFeatureLocation::Parse(text).has_value()) << text;
}

} // namespace
