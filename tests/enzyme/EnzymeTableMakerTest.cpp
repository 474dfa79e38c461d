/*
 * Checks the tables that PEnzymeTableMaker builds from the lists under res/data, and that faulty
 * lists are refused with the line at fault. MadeList builds a table in a temporary folder and
 * reads it back through PEnzymeTableFile, so the tests see what a reader gets. ParseText runs the
 * parser alone on a short text. Several tests hold facts about the shipped list, one of them
 * quoted from a help page, so a change of that data can call for a change here and in the help.
 */
#include "support/TemporaryFolder.h"

#include "enzyme/ComplementSite.h"
#include "enzyme/PEnzyme.h"
#include "enzyme/PEnzymeFilter.h"
#include "enzyme/PEnzymeTableFile.h"
#include "mkdata/PEnzymeTableMaker.h"
#include "mkdata/PTextSource.h"
#include "platform/collect/RWCollection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Searches from the front and returns null for an unknown name. The record still belongs to the
// collection, so the pointer is good only while the list lives.
const PEnzyme* Find(const RWCollection& items, const char* name)
{
    for (const RWCollectable* item : items) {
        if (static_cast<const PEnzyme*>(item)->GetName() == name)
            return static_cast<const PEnzyme*>(item);
    }
    return nullptr;
}

// The fatal ASSERT macros work only in functions that return void, so failures are recorded with
// EXPECT here. The result can then be null, and each caller stops on that with its own ASSERT_NE.
std::unique_ptr<PEnzymeList> MadeList(PEnzymeList::Kind kind)
{
    TemporaryFolder folder;
    PEnzymeTableMaker maker(kind);
    std::string error;
    EXPECT_TRUE(maker.Make(VANTIRO_SOURCE_DIR "/res/data", folder.PathOf(maker.GetFileName()), error)) << error;
    PEnzymeTableFile::Status status;
    RWCString readError;
    auto list = PEnzymeTableFile::Read(folder.PathOf(maker.GetFileName()), kind, status, readError);
    EXPECT_NE(list, nullptr) << readError;
    return list;
}

// False means that the text could not be read or could not be parsed; error tells which. The text
// takes the way through a file because PTextSource reads from a path.
bool ParseText(const std::string& text, PEnzymeList::Kind kind, std::string& error)
{
    TemporaryFolder folder;
    TemporaryFolder::WriteAll(folder.PathOf("list.txt"), text);
    auto source = PTextSource::Read(folder.PathOf("list.txt"), error);
    return source && PEnzymeTableMaker::Parse(*source, kind, error) != nullptr;
}

} // namespace

TEST(EnzymeTableMakerTest, DefaultEnzymesAreCommonTypeTwoEnzymesCutWithinTheirSite)
{
    auto list = MadeList(PEnzymeList::enzymes);
    ASSERT_NE(list, nullptr);
    // A lower bound and not an exact count, so enzymes can be added to the list without a change
    // here.
    EXPECT_GE(list->GetAllItems()->entries(), 300u);
    const PEnzyme* ecoRI = Find(*list->GetAllItems(), "EcoRI");
    ASSERT_NE(ecoRI, nullptr);
    EXPECT_EQ(ecoRI->GetSite(), RWCString("G^AATTC"));
    EXPECT_EQ(ecoRI->IsHeatInactivated(), 1);
    EXPECT_TRUE(list->GetSelectedItems()->contains(ecoRI));
    const PEnzyme* pstI = Find(*list->GetAllItems(), "PstI");
    ASSERT_NE(pstI, nullptr);
    EXPECT_EQ(pstI->GetThreePrimeOverhang(), RWCString("TGCA"));
    const PEnzyme* smaI = Find(*list->GetAllItems(), "SmaI");
    ASSERT_NE(smaI, nullptr);
    EXPECT_TRUE(smaI->GetFivePrimeOverhang().isNull() && smaI->GetThreePrimeOverhang().isNull());
    for (const RWCollectable* item : *list->GetAllItems()) {
        // ComplementSite pads the string it is given, so it works on a copy and not on the record.
        // One cut mark in its result means that the lower strand is cut within the site as well.
        RWCString site = static_cast<const PEnzyme*>(item)->GetSite();
        EXPECT_EQ(ComplementSite(site).occurrencesOf('^'), 1u) << site;
    }
}

// The program says of every flagged enzyme that 20 minutes at 65 °C inactivate it; enzymes that
// need 80 °C carry no flag.
TEST(EnzymeTableMakerTest, OnlyEnzymesThatSixtyFiveDegreesInactivateAreFlagged)
{
    auto list = MadeList(PEnzymeList::enzymes);
    ASSERT_NE(list, nullptr);
    std::vector<std::string> flagged;
    for (const RWCollectable* item : *list->GetAllItems()) {
        const auto* enzyme = static_cast<const PEnzyme*>(item);
        if (enzyme->IsHeatInactivated() != 0)
            flagged.push_back(enzyme->GetName().str());
    }
    // The vectors are compared in order, so an enzyme that gains a flag has to be entered here at
    // its place in the list.
    EXPECT_EQ(flagged, (std::vector<std::string>{"ApaI", "EcoRI", "NdeI", "NotI", "SacI", "SalI", "SmaI", "XbaI",
                                                 "XhoI"}));
}

// The Filter Enzymes help page works its example on the shipped list.
TEST(EnzymeTableMakerTest, TheFilterHelpExampleHoldsForTheShippedList)
{
    auto list = MadeList(PEnzymeList::enzymes);
    ASSERT_NE(list, nullptr);
    PEnzymeFilter filter;
    filter.lengthOn = true;
    // The boxes start at the shortest site length, which is subtracted to get the element.
    filter.lengths[6 - PEnzymeFilter::shortestSite] = true;
    filter.endOn = true;
    filter.end = PEnzymeFilter::End::Blunt;
    filter.heatOn = true;
    std::vector<std::string> listed;
    for (const PEnzyme* enzyme : filter.Apply(*list->GetAllItems()))
        listed.push_back(enzyme->GetName().str());
    // Of the nine flagged enzymes, SmaI alone has a site of six letters with a blunt cut.
    EXPECT_EQ(listed, std::vector<std::string>{"SmaI"});
    // The sentence is searched for letter by letter, so rewording the page fails this test even if
    // the example still holds.
    const std::string page = TemporaryFolder::ReadAll(VANTIRO_SOURCE_DIR "/res/help/29.html");
    EXPECT_NE(page.find("only SmaI (CCC^GGG) is listed"), std::string::npos);
}

TEST(EnzymeTableMakerTest, DefaultMotifsHaveNoCut)
{
    auto list = MadeList(PEnzymeList::motifs);
    ASSERT_NE(list, nullptr);
    // The names are hyphenated because the table writer refuses a name that holds a blank.
    for (const char* name : {"TATA-box", "CAAT-box", "GC-box", "Kozak", "Shine-Dalgarno", "PolyA-signal", "E-box"}) {
        const PEnzyme* motif = Find(*list->GetAllItems(), name);
        ASSERT_NE(motif, nullptr) << name;
        EXPECT_FALSE(motif->IsEnzymeSite()) << name;
        EXPECT_NE(motif->GetDescription(), nullptr) << name;
    }
    EXPECT_EQ(Find(*list->GetAllItems(), "PolyA-signal")->GetSite(), RWCString("AATAAA"));
}

TEST(EnzymeTableMakerTest, BadSourcesAreRefusedWithTheirLine)
{
    struct Case {
        const char* text;
        PEnzymeList::Kind kind;
    };
    // A line holds a name, a site and two flags of 0 or 1. The faults are, in turn: a missing
    // flag, a flag of 2, an enzyme without a cut, one with two cuts, the letter U, a motif with a
    // cut, and a name of 26 letters.
    for (const Case& c : {Case{"EcoRI G^AATTC 1\n", PEnzymeList::enzymes},
                          Case{"EcoRI G^AATTC 2 1\n", PEnzymeList::enzymes},
                          Case{"EcoRI GAATTC 0 1\n", PEnzymeList::enzymes},
                          Case{"EcoRI G^AA^TTC 0 1\n", PEnzymeList::enzymes},
                          Case{"EcoRI G^AAUTC 0 1\n", PEnzymeList::enzymes},
                          Case{"TATA TA^TA 0 1\n", PEnzymeList::motifs},
                          Case{"ABCDEFGHIJKLMNOPQRSTUVWXYZ TATA 0 1\n", PEnzymeList::motifs}}) {
        std::string error;
        EXPECT_FALSE(ParseText(c.text, c.kind, error)) << c.text;
        EXPECT_NE(error.find(":1:"), std::string::npos) << error;
    }
    std::string error;
    // Either line would do alone; the repeated name is the fault, and it is reported at the second
    // line.
    EXPECT_FALSE(ParseText("TATA TATA 0 1\nTATA TATAA 0 0\n", PEnzymeList::motifs, error));
    EXPECT_NE(error.find(":2:"), std::string::npos) << error;
    // A source with nothing but comments is refused and does not yield an empty list.
    EXPECT_FALSE(ParseText("# nothing\n", PEnzymeList::motifs, error));
}
