#include "enzyme/PEnzyme.h"
#include "enzyme/PEnzymeEntryCheck.h"
#include "enzyme/PEnzymeEntryFields.h"
#include "platform/collect/RWSortedVector.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Notes = std::vector<std::string>;
using Field = PEnzymeEntryFields::Field;

constexpr PEnzymeList::Kind kEnzymes = PEnzymeList::enzymes;
constexpr PEnzymeList::Kind kMotifs = PEnzymeList::motifs;

class EnzymeEntryTest : public testing::Test {
protected:
    EnzymeEntryTest()
    {
        for (const char* name : {"BamHI", "EcoRI"})
            items.insert(new PEnzyme(name, 0));
    }
    ~EnzymeEntryTest() override { items.clearAndDestroy(); }

    const PEnzyme& Record(std::size_t index) const { return static_cast<const PEnzyme&>(*items.at(index)); }

    RWSortedVector items;
    PEnzyme fresh{"<new:0>", 0};
};

TEST_F(EnzymeEntryTest, NameRefusalsReadAsTheUserSeesThem)
{
    EXPECT_EQ(PEnzymeEntryCheck::NameNotes("EcoRI", fresh, items, kEnzymes), Notes{"Enzyme EcoRI already exists."});
    EXPECT_EQ(PEnzymeEntryCheck::NameNotes("EcoRI", fresh, items, kMotifs), Notes{"Motif EcoRI already exists."});
    EXPECT_EQ(PEnzymeEntryCheck::NameNotes("", fresh, items, kEnzymes), Notes{"Please enter name of the enzyme."});
    EXPECT_EQ(PEnzymeEntryCheck::NameNotes("", fresh, items, kMotifs), Notes{"Please enter name of the motif."});
}

TEST_F(EnzymeEntryTest, OwnNameAndNamesDifferingInCaseAreAccepted)
{
    // Edit keeps the record's own name although all items hold it.
    EXPECT_TRUE(PEnzymeEntryCheck::NameNotes("EcoRI", Record(1), items, kEnzymes).empty());
    EXPECT_TRUE(PEnzymeEntryCheck::NameNotes("ecori", fresh, items, kEnzymes).empty());
    EXPECT_TRUE(PEnzymeEntryCheck::NameNotes("HindIII", fresh, items, kEnzymes).empty());
    // Renaming a record to another record's name is refused.
    EXPECT_EQ(PEnzymeEntryCheck::NameNotes("BamHI", Record(1), items, kEnzymes),
              Notes{"Enzyme BamHI already exists."});
}

struct SiteCase {
    const char* site;
    PEnzymeList::Kind kind;
    Notes notes;
};

const std::string kCutNote = "Please designate the cut site by using ^ between bases.";
const std::string kBaseNote = "The recognition site must have at least one base.";

TEST(EnzymeSiteCheckTest, EachRefusalNamesItsProblemWordForWord)
{
    const SiteCase cases[] = {
        {"G^AATTC", kEnzymes, {}},
        {"^GATC", kEnzymes, {}},
        {"GATC^", kEnzymes, {}},
        {"GAATTC", kMotifs, {}},
        {"NNBDHKMRSVYWI", kMotifs, {}},
        {"GAATTC", kEnzymes, {kCutNote}},
        {"^", kEnzymes, {kBaseNote}},
        {"", kEnzymes, {kCutNote, kBaseNote}},
        {"", kMotifs, {kBaseNote}},
        // A second cut mark pasted in.
        {"G^AAT^TC", kEnzymes, {"The recognition site holds 2 cut marks ^. Please keep only one."}},
        {"^G^A^", kEnzymes, {"The recognition site holds 3 cut marks ^. Please keep only one."}},
        {"G^aaTTC", kEnzymes, {"The recognition site holds 'a', which the IUPAC letters ACGTBDHIKMNRSVYW do not include."}},
        {"GA TX1X^C", kEnzymes,
         {"The recognition site holds a blank, 'X', '1', which the IUPAC letters ACGTBDHIKMNRSVYW do not include."}},
        {"GAT^C", kMotifs, {"The recognition site holds '^', which the IUPAC letters ACGTBDHIKMNRSVYW do not include."}},
        {"UGA", kEnzymes,
         {kCutNote, "The recognition site holds 'U', which the IUPAC letters ACGTBDHIKMNRSVYW do not include."}},
        {"ACGTACGTACGTACGTACGT^A", kEnzymes, {"The recognition site must have at most 20 characters."}},
        {"ACGTACGTACGTACGTACG^T", kEnzymes, {"The recognition site must have at most 20 characters."}},
        {"ACGTACGTACGTACGTAC^T", kEnzymes, {}},
    };
    for (const SiteCase& entry : cases) {
        SCOPED_TRACE(std::string("site \"") + entry.site + "\" kind " + std::to_string(entry.kind));
        EXPECT_EQ(PEnzymeEntryCheck::SiteNotes(entry.site, entry.kind), entry.notes);
    }
}

struct PasteCase {
    Field field;
    PEnzymeList::Kind kind;
    const char* clip;
    const char* fieldText;
    std::optional<std::string> pasted;
};

TEST(EnzymeEntryFieldsTest, EachFieldFiltersThePastedText)
{
    const PasteCase cases[] = {
        {Field::Site, kEnzymes, "ga attc", "", ""},
        {Field::Site, kEnzymes, "GA ATTC", "", "GAATTC"},
        {Field::Site, kEnzymes, "G^AA^TTC", "", "G^AATTC"},
        {Field::Site, kEnzymes, "G^AATTC", "C^", "GAATTC"},
        {Field::Site, kMotifs, "G^AATTC", "", "GAATTC"},
        {Field::Site, kEnzymes, "ACGTACGTAC", "ACGTACGTAC", "ACGTACGTAC"},
        {Field::Site, kEnzymes, "ACGTACGTACG", "ACGTACGTAC", std::nullopt},
        {Field::Name, kEnzymes, "Eco RI\t\r\n", "", "EcoRI"},
        {Field::Name, kEnzymes, "ABCDEFGHIJ", "ABCDEFGHIJKLMNO", "ABCDEFGHIJ"},
        {Field::Name, kEnzymes, "ABCDEFGHIJK", "ABCDEFGHIJKLMNO", std::nullopt},
        {Field::Name, kEnzymes, "ABCDEFGHIJ", "\xC3\x9C" "BCDEFGHIJKLMN\xC3\xA9", "ABCDEFGHIJ"},
        {Field::Name, kEnzymes, "ABCDEFGHIJK", "\xC3\x9C" "BCDEFGHIJKLMN\xC3\xA9", std::nullopt},
        {Field::Description, kMotifs, "TATA box\r\n", "", "TATA box"},
        {Field::Description, kMotifs, "two\r\nlines", "", "two\r\nlines"},
    };
    for (const PasteCase& entry : cases) {
        SCOPED_TRACE(std::string("clip \"") + entry.clip + "\" into \"" + entry.fieldText + "\"");
        EXPECT_EQ(PEnzymeEntryFields::Pasted(entry.field, entry.clip, entry.fieldText, entry.kind), entry.pasted);
    }
}

struct TypedCase {
    Field field;
    PEnzymeList::Kind kind;
    std::string text;
    bool accepted;
};

TEST(EnzymeEntryFieldsTest, TypingKeepsEachFieldWithinItsLettersAndLength)
{
    const TypedCase cases[] = {
        {Field::Name, PEnzymeList::enzymes, "EcoRI", true},
        {Field::Name, PEnzymeList::enzymes, "Eco RI", false},
        {Field::Name, PEnzymeList::enzymes, std::string(15, 'N'), true},
        {Field::Name, PEnzymeList::enzymes, std::string(16, 'N'), false},
        {Field::Name, PEnzymeList::enzymes, "\xC3\x9C" + std::string(13, 'N') + "\xC3\xA9", true},
        {Field::Name, PEnzymeList::enzymes, "\xC3\x9C" + std::string(14, 'N') + "\xC3\xA9", false},
        {Field::Description, PEnzymeList::motifs, "\xC3\xA9" + std::string(89, 'd'), true},
        {Field::Description, PEnzymeList::motifs, "\xC3\xA9" + std::string(90, 'd'), false},
        {Field::Site, PEnzymeList::enzymes, "G^AATTC", true},
        {Field::Site, PEnzymeList::enzymes, "G^AA^TTC", false},
        {Field::Site, PEnzymeList::enzymes, "GaATTC", false},
        {Field::Site, PEnzymeList::motifs, "GAATTC", true},
        {Field::Site, PEnzymeList::motifs, "G^AATTC", false},
        {Field::Site, PEnzymeList::motifs, std::string(20, 'A'), true},
        {Field::Site, PEnzymeList::motifs, std::string(21, 'A'), false},
        {Field::Description, PEnzymeList::motifs, std::string(90, 'd'), true},
        {Field::Description, PEnzymeList::motifs, std::string(91, 'd'), false},
    };
    for (const TypedCase& entry : cases) {
        SCOPED_TRACE("\"" + entry.text + "\"");
        EXPECT_EQ(PEnzymeEntryFields::AcceptsTyped(entry.field, entry.text, entry.kind), entry.accepted);
    }
    // A name of 25 pasted characters may lose one but not grow by typing.
    EXPECT_TRUE(PEnzymeEntryFields::AcceptsTyped(Field::Name, std::string(24, 'N'), PEnzymeList::enzymes, 25));
    EXPECT_FALSE(PEnzymeEntryFields::AcceptsTyped(Field::Name, std::string(25, 'N'), PEnzymeList::enzymes, 25));
    EXPECT_FALSE(PEnzymeEntryFields::AcceptsTyped(Field::Name, std::string(23, 'N') + " ", PEnzymeList::enzymes, 25));
    EXPECT_TRUE(PEnzymeEntryFields::AcceptsTyped(Field::Description, std::string(119, 'd'), PEnzymeList::motifs, 120));
}

TEST(EnzymeEntryFieldsTest, DescriptionsStayWithinWhatTheTableReadsBack)
{
    const std::string longText(PEnzyme::maxDescriptionLength, 'a');
    EXPECT_EQ(PEnzymeEntryFields::Pasted(Field::Description, longText, "", kMotifs), longText);
    EXPECT_EQ(PEnzymeEntryFields::Pasted(Field::Description, longText, "b", kMotifs), std::nullopt);
    // More than the 90 characters a user can type is taken.
    EXPECT_EQ(PEnzymeEntryFields::Pasted(Field::Description, std::string(120, 'c'), "", kMotifs),
              std::string(120, 'c'));
}

} // namespace
