/*
 * Checks the drawing of a primer pair's product on its template and the list of figures beside it.
 * BuildProductMap makes the strands, product and labels as children of one view, PlaceOnProductMap
 * moves or hides them for a pair, and ShowPairInfo writes the pair's figures. The fixture keeps
 * the order these calls need: Build first, then MakePair, then placing. Positions are indexes from
 * 0, while the labels show base numbers that start at firstBase and leave out 0.
 */
#include "GuiTest.h"
#include "PTestDesignDocument.h"

#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_PCWindow.h"
#include "primer/PCPrimer.h"
#include "primer/PPair.h"
#include "primer_gui/PProductMap.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

using Map = PProductMap;

// 100 bases; the primers only need their places.
const std::string kTemplate = std::string(25, 'A') + std::string(25, 'C') + std::string(25, 'G') + std::string(25, 'T');

// Finds the text of a map child that is either a text item itself or a view with a text item
// directly inside it; deeper levels are not searched. A view that is neither makes the reference
// cast throw std::bad_cast, which fails the test.
std::string TextOf(PWR_CView* view)
{
    if (auto* text = dynamic_cast<PWR_CText*>(view))
        return text->GetText();
    for (PWR_CView* inner : dynamic_cast<PWR_CSubview&>(*view).GetSubviews())
        if (auto* text = dynamic_cast<PWR_CText*>(inner))
            return text->GetText();
    return "<none>";
}

class ProductMapTest : public GuiTest {
protected:
    void Build(int firstBase)
    {
        // One open design document at a time: the old one puts the settings back as it goes.
        pair.reset();
        // Needed although the next line assigns anyway: make_unique builds the new document before
        // the assignment destroys the old one, so two would be open for a moment.
        document.reset();
        document = std::make_unique<PTestDesignDocument>(kTemplate, firstBase);
        Map::BuildProductMap(*map, 100, firstBase);
    }
    // The enum value is the index among the map's subviews, so it relies on the order in which the
    // children were added. A missing child makes at() throw.
    PWR_CView* Child(Map::Child child) const { return map->GetSubviews().at(std::size_t(child)); }

    // A sense primer of 20 bases at one place and an anti-sense one ending at another.
    void MakePair(int sensePosition, int antisenseEnd)
    {
        // A full 20 letters need a position of at most 80 on this template.
        sense = std::make_unique<PCPrimer>(RWCString(kTemplate.substr(std::size_t(sensePosition), 20)), sensePosition,
                                           1, 0, 0);
        // The end is exclusive: an end of 80 puts the primer on indexes 60 to 79.
        antisense = std::make_unique<PCPrimer>(RWCString(std::string(20, 'A')), antisenseEnd - 20, 0, 0, 0);
        pair = std::make_unique<PPair>(sense.get(), antisense.get());
    }

    std::unique_ptr<PWR_PCWindow> window =
        std::make_unique<PWR_PCWindow>(nullptr, PWR_CRect(0, 0, 300, 80), "Map", WSF_NONE, W_PLAIN);
    PWR_CSubview* map = new PWR_CSubview(window.get(), PWR_CRect(2, 2, 262, 69));
    std::unique_ptr<PTestDesignDocument> document;
    std::unique_ptr<PCPrimer> sense;
    std::unique_ptr<PCPrimer> antisense;
    // Made from pointers to the two primers, so it is declared after them and is destroyed before
    // them.
    std::unique_ptr<PPair> pair;
};

// The number in brackets is set right in five places, with a space on both sides: "(1)" gets two
// more spaces in front, while "(70000)" is wider and simply lengthens the text. Counting from -100
// ends at -100 + 99 = -1, so no 0 has to be skipped there.
TEST_F(ProductMapTest, TheStrandsCarryTheNumbersOfTheTemplatesEnds)
{
    const struct {
        int firstBase;
        const char* first;
        const char* last;
    } cases[] = {
        {1, "   (1) ", " (100) "},
        // No base 0: 100 bases from -10 end at 90.
        {-10, " (-10) ", "  (90) "},
        {-100, " (-100) ", "  (-1) "},
        // Beyond 16 bits.
        {70000, " (70000) ", " (70099) "},
    };
    for (const auto& entry : cases) {
        Build(entry.firstBase);
        ASSERT_EQ(map->GetSubviews().size(), std::size_t(Map::kChildren));
        EXPECT_EQ(TextOf(Child(Map::kFirstNumber)), entry.first) << entry.firstBase;
        EXPECT_EQ(TextOf(Child(Map::kLastNumber)), entry.last) << entry.firstBase;
        // The strands and the product are stacked without gaps, 4, 9 and 4 units high. Before a
        // pair is placed the product spans the whole template, 50 to 200.
        EXPECT_EQ(Child(Map::kTopStrand)->GetFrame(), PWR_CRect(50, 23, 200, 27));
        EXPECT_EQ(Child(Map::kProduct)->GetFrame(), PWR_CRect(50, 27, 200, 36));
        EXPECT_EQ(Child(Map::kBottomStrand)->GetFrame(), PWR_CRect(50, 36, 200, 40));
    }
}

// The start label names the sense primer's first base and the end label the last base of the
// product. From -10, index 10 would be 0 and becomes 1, index 9 is -1, and index 79 would be 69
// and becomes 70. At 1.5 units a base, index 9 stands at 50 + 13.5 = 63.5.
TEST_F(ProductMapTest, TheProductAndItsLabelsGoToThePair)
{
    // On 150 units for 100 bases: index 10 is at 65, the end after index 79 at 170.
    const struct {
        int firstBase;
        int sensePosition;
        int antisenseEnd;
        UNITS left;
        UNITS right;
        const char* start;
        const char* end;
    } cases[] = {
        {-10, 10, 80, 65, 170, "    1 ", "   70 "},
        {-10, 9, 80, 63.5f, 170, "   -1 ", "   70 "},
        {1, 10, 80, 65, 170, "   11 ", "   80 "},
        {1, 0, 100, 50, 200, "    1 ", "  100 "},
        {70000, 0, 100, 50, 200, "70000 ", "70099 "},
    };
    for (const auto& entry : cases) {
        Build(entry.firstBase);
        MakePair(entry.sensePosition, entry.antisenseEnd);
        Map::PlaceOnProductMap(*map, *pair, 100, entry.firstBase);
        PWR_CView* product = Child(Map::kProduct);
        ASSERT_TRUE(product->IsShown());
        EXPECT_FLOAT_EQ(product->GetFrame().left, entry.left) << entry.sensePosition;
        EXPECT_FLOAT_EQ(product->GetFrame().right, entry.right) << entry.sensePosition;
        EXPECT_EQ(product->GetFrame().top, 27);
        // The labels reach into the product by 5 units on the left and 6 on the right: for a
        // product from 65 to 170 they meet it at 70 and 164.
        EXPECT_FLOAT_EQ(Child(Map::kStartLabel)->GetFrame().right, entry.left + 5);
        EXPECT_FLOAT_EQ(Child(Map::kEndLabel)->GetFrame().left, entry.right - 6);
        // The label is moved, not stretched, so its width does not depend on the place.
        EXPECT_EQ(Child(Map::kStartLabel)->GetFrame().Width(), 51);
        EXPECT_EQ(TextOf(Child(Map::kStartLabel)), entry.start);
        EXPECT_EQ(TextOf(Child(Map::kEndLabel)), entry.end);
    }
}

TEST_F(ProductMapTest, AProductNarrowerThanHalfAUnitIsWidened)
{
    Build(1);
    // Place returns plain numbers by value, so the primers and the pair can end with the lambda.
    const Map::Placement placement = [&] {
        PCPrimer shortSense(RWCString("AC"), 10, 1, 0, 0);
        PCPrimer shortAntisense(RWCString("G"), 10, 0, 0, 0);
        const PPair tiny(&shortSense, &shortAntisense);
        // 1000 bases on 150 units: the product of one base is 0.15 wide.
        return Map::Place(tiny, 50, 200, 1000, 1);
    }();
    ASSERT_TRUE(placement.shown);
    // Half a unit is added to the true width, giving 0.65; the width is not merely raised to 0.5.
    // The end label follows the widened edge.
    EXPECT_NEAR(placement.productRight - placement.productLeft, 0.15 + 0.5, 1e-4);
    EXPECT_NEAR(placement.endLabelLeft, placement.productLeft + 0.15 + 0.5 - 6, 1e-4);
}

TEST_F(ProductMapTest, AReversedPairHidesTheProductAndEmptiesTheProductFigures)
{
    Build(1);
    Map::PairItems items{};
    for (PWR_CText*& item : items)
        item = new PWR_CText(map, PWR_CPoint(0, 0), "--");
    // A proper pair goes first, 80 - 10 = 70 bases long, so that the reversed pair below has real
    // figures and a visible product to clear.
    MakePair(10, 80);
    Map::PlaceOnProductMap(*map, *pair, 100, 1);
    Map::ShowPairInfo(items, *pair, 0);
    EXPECT_EQ(items[Map::kLength]->GetText(), "70");
    char figure[32];
    std::snprintf(figure, sizeof figure, "%.1f ", double(pair->GetProductTm()));
    EXPECT_EQ(items[Map::kTm]->GetText(), figure);
    std::snprintf(figure, sizeof figure, "%.1f ", double(pair->GetProductGcPercent()));
    EXPECT_EQ(items[Map::kGcPercent]->GetText(), figure);
    std::snprintf(figure, sizeof figure, "%.1f ", double(pair->GetAnnealingTemp()));
    EXPECT_EQ(items[Map::kAnnealing]->GetText(), figure);
    EXPECT_EQ(items[Map::kRating]->GetText(), std::to_string(pair->GetRating()));

    // Sense after anti-sense: nothing of the earlier product stays.
    MakePair(70, 40);
    // The sense primer now covers 70 to 89 and the anti-sense one 20 to 39, so the product would
    // end at 40, before its start at 70.
    Map::PlaceOnProductMap(*map, *pair, 100, 1);
    Map::ShowPairInfo(items, *pair, 0);
    for (Map::Child child : {Map::kProduct, Map::kStartLabel, Map::kEndLabel})
        EXPECT_FALSE(Child(child)->IsShown()) << child;
    for (Map::PairItem item : {Map::kLength, Map::kTm, Map::kGcPercent, Map::kAnnealing})
        EXPECT_EQ(items[item]->GetText(), "--") << item;
    for (Map::PairItem item : {Map::kSeqNo, Map::kFreeEnergy, Map::kActivity, Map::kDegeneracy})
        EXPECT_EQ(items[item]->GetText(), "--") << item;
}

// A last argument of 1 asks for the figures to be worked out without touching the items. Starting
// them with "kept" shows up a write of dashes as well as one of numbers.
TEST_F(ProductMapTest, ComputeOnlyWritesNothing)
{
    Build(1);
    Map::PairItems items{};
    for (PWR_CText*& item : items)
        item = new PWR_CText(map, PWR_CPoint(0, 0), "kept");
    MakePair(10, 80);
    Map::ShowPairInfo(items, *pair, 1);
    for (PWR_CText* item : items)
        EXPECT_EQ(item->GetText(), "kept");
    EXPECT_EQ(pair->GetProductLength(), 70);
}

}  // namespace
