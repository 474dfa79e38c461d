// The Tiling Panel window's criteria texts read into a request, and the stretch its map shows,
// without a window.
#include "panel/PTileReference.h"
#include "panel_gui/PTileMapLayout.h"
#include "panel_gui/PTileRequestForm.h"

#include <gtest/gtest.h>

namespace {

using Form = PTileRequestForm;
using Range = PTileRequest::Range;

Form::Texts DefaultTexts()
{
    return Form::TextsOf(PTileRequest::MakeDefault());
}

TEST(TileCriteriaTest, ARequestReadsAsTheUserSeesIt)
{
    PTileRequest request = PTileRequest::MakeDefault();
    request.ampliconLength = 400;
    request.ampliconTolerance = 40;
    request.overlap = 60;
    request.pools = 2;
    request.variationThreshold = 0.01;
    request.maxDegeneracy = 4;
    request.dimerThreshold = -9.5f;
    request.scheme = "lambda";
    const Form::Texts texts = Form::TextsOf(request);
    EXPECT_EQ(texts[Form::kRegion], "whole");
    EXPECT_EQ(texts[Form::kAmplicon], "400");
    EXPECT_EQ(texts[Form::kSpread], "40");
    EXPECT_EQ(texts[Form::kOverlap], "60");
    EXPECT_EQ(texts[Form::kPools], "2");
    EXPECT_EQ(texts[Form::kVariation], "1");
    EXPECT_EQ(texts[Form::kDegeneracy], "4");
    EXPECT_EQ(texts[Form::kDimer], "-9.5");
    EXPECT_EQ(texts[Form::kScheme], "lambda");
}

TEST(TileCriteriaTest, TheFieldsMakeTheRequest)
{
    Form::Texts texts = DefaultTexts();
    texts[Form::kRegion] = " 1-5000, 8001-12000 ";
    texts[Form::kAmplicon] = "1500";
    texts[Form::kSpread] = "300";
    texts[Form::kOverlap] = "75";
    texts[Form::kPools] = "3";
    texts[Form::kVariation] = "2.5";
    texts[Form::kDegeneracy] = "8";
    texts[Form::kDimer] = "-7.5";
    texts[Form::kScheme] = "lambda-v1";
    PTileRequest base = PTileRequest::MakeDefault();
    base.criteria.primerLength = 24;
    const Form::Gathered gathered = Form::Gather(texts, base);
    ASSERT_TRUE(gathered.request) << gathered.error;
    const PTileRequest& request = *gathered.request;
    EXPECT_EQ(request.regions, (std::vector<Range>{{0, 5000}, {8000, 12000}}));
    EXPECT_EQ(request.ampliconLength, 1500);
    EXPECT_EQ(request.ampliconTolerance, 300);
    EXPECT_EQ(request.overlap, 75);
    EXPECT_EQ(request.pools, 3);
    EXPECT_DOUBLE_EQ(request.variationThreshold, 0.025);
    EXPECT_EQ(request.maxDegeneracy, 8);
    EXPECT_FLOAT_EQ(request.dimerThreshold, -7.5f);
    EXPECT_EQ(request.scheme, "lambda-v1");
    // What no field holds comes from the request given.
    EXPECT_EQ(request.criteria.primerLength, 24);
    EXPECT_EQ(Form::TextsOf(request)[Form::kRegion], "1-5000, 8001-12000");
}

// Each limit on its edge and one past it; the refusal names the field.
TEST(TileCriteriaTest, EachFieldIsRefusedPastItsLimits)
{
    struct Case {
        Form::Field field;
        const char* text;
        bool read;
    };
    const Case cases[] = {
        {Form::kPools, "1", true},
        {Form::kPools, "9", true},
        {Form::kPools, "10", false},
        {Form::kPools, "0", false},
        {Form::kPools, "2.5", false},
        {Form::kAmplicon, "1", true},
        {Form::kAmplicon, "0", false},
        {Form::kAmplicon, "four hundred", false},
        {Form::kAmplicon, "", false},
        {Form::kSpread, "0", true},
        {Form::kSpread, "-1", false},
        {Form::kVariation, "100", true},
        {Form::kVariation, "100.5", false},
        {Form::kVariation, "0", true},
        {Form::kDegeneracy, "4096", true},
        {Form::kDegeneracy, "4097", false},
        {Form::kDimer, "0", true},
        {Form::kDimer, "0.1", false},
        {Form::kDimer, "-100", true},
        {Form::kDimer, "-100.1", false},
        {Form::kScheme, "my panel", false},
        {Form::kScheme, "", false},
        {Form::kScheme, "a/b", false},
    };
    for (const Case& one : cases) {
        Form::Texts texts = DefaultTexts();
        texts[one.field] = one.text;
        const Form::Gathered gathered = Form::Gather(texts, PTileRequest::MakeDefault());
        EXPECT_EQ(gathered.request.has_value(), one.read) << one.field << " '" << one.text << "'";
        if (!one.read) {
            const std::string name = Form::RowOf(one.field).name;
            EXPECT_EQ(gathered.error.rfind(name, 0), 0u) << gathered.error;
        }
    }
    Form::Texts texts = DefaultTexts();
    texts[Form::kPools] = "10";
    EXPECT_EQ(Form::Gather(texts, PTileRequest::MakeDefault()).error, "The pools must be a whole number from 1 to 9.");
}

TEST(TileCriteriaTest, RegionsAreRangesOfBasesCountedFromOne)
{
    EXPECT_EQ(Form::ParseRegions("whole", 100), std::vector<Range>{});
    EXPECT_EQ(Form::ParseRegions("", 100), std::vector<Range>{});
    EXPECT_EQ(Form::ParseRegions("1-100", 100), (std::vector<Range>{{0, 100}}));
    EXPECT_EQ(Form::ParseRegions("7-7", 100), (std::vector<Range>{{6, 7}}));
    for (const char* wrong : {"1-101", "0-10", "20-10", "10", "a-b", "1-10,", "1-10;20-30"})
        EXPECT_FALSE(Form::ParseRegions(wrong, 100)) << wrong;
    EXPECT_EQ(Form::RegionsText({{0, 100}, {199, 300}}), "1-100, 200-300");
}

// 1,000 bases over 100 pixels: ten bases a pixel.
TEST(TileMapLayoutTest, BasesFallOnThePixelsOfTheStretch)
{
    PTileMapLayout layout(1000, 100);
    EXPECT_EQ(layout.GetFirst(), 0);
    EXPECT_EQ(layout.GetSpan(), 1000);
    EXPECT_EQ(layout.XOf(500), 50);
    EXPECT_EQ(layout.BaseAt(50), 500);
    EXPECT_EQ(layout.BaseAt(-5), 0);
    EXPECT_EQ(layout.BaseAt(500), 990);
    // In one notch round base 500 (at pixel 50): 500 bases from 250.
    layout.Zoom(1, 500);
    EXPECT_EQ(layout.GetSpan(), 500);
    EXPECT_EQ(layout.GetFirst(), 250);
    EXPECT_EQ(layout.XOf(500), 50);
    // Two tenths of 500 to the right, then past the end.
    layout.Move(2);
    EXPECT_EQ(layout.GetFirst(), 350);
    layout.Move(10);
    EXPECT_EQ(layout.GetFirst(), 500);
    // Out again: never more than the reference.
    layout.Zoom(-3, 700);
    EXPECT_EQ(layout.GetSpan(), 1000);
    EXPECT_EQ(layout.GetFirst(), 0);
}

TEST(TileMapLayoutTest, TheStretchNeverHoldsFewerThanFiftyBases)
{
    PTileMapLayout layout(1000, 100);
    // Base 990 stays at its pixel, 99: 49 bases of the 50 before it.
    layout.Zoom(10, 990);
    EXPECT_EQ(layout.GetSpan(), 50);
    EXPECT_EQ(layout.GetFirst(), 941);
    PTileMapLayout shorter(30, 100);
    shorter.Zoom(3, 10);
    EXPECT_EQ(shorter.GetSpan(), 30);
    EXPECT_EQ(shorter.GetFirst(), 0);
}

TEST(TileMapLayoutTest, BringingARangeCentresIt)
{
    PTileMapLayout layout(10000, 100);
    layout.Zoom(3, 0);
    ASSERT_EQ(layout.GetSpan(), 1250);
    // Bases 5000-5100 in the middle of the 1,250 shown.
    layout.Bring(5000, 5100);
    EXPECT_EQ(layout.GetSpan(), 1250);
    EXPECT_EQ(layout.GetFirst(), 5050 - 625);
    // A range wider than the stretch widens it by a fifth.
    layout.Bring(1000, 3000);
    EXPECT_EQ(layout.GetSpan(), 2400);
    EXPECT_EQ(layout.GetFirst(), 2000 - 1200);
    // At the end, the stretch stays inside.
    layout.Bring(9950, 10000);
    EXPECT_EQ(layout.GetFirst(), 10000 - 2400);
}

// Four genomes over ten bases, 2 pixels: a column of five bases shows its most varied base.
TEST(TileMapLayoutTest, TheVariationColumnsShowTheMostVariedBase)
{
    std::vector<PTileReference::Column> columns(10);
    for (PTileReference::Column& column : columns)
        column.bases = {4, 0, 0, 0};
    columns[1].bases = {3, 1, 0, 0};
    columns[3].bases = {2, 2, 0, 0};
    columns[8].bases = {3, 0, 0, 0};
    columns[8].gaps = 1;
    const PTileReference reference("four", "AAAAAAAAAA", columns, 4);
    const PTileMapLayout layout(10, 2);
    const std::vector<double> shown = layout.VariationColumns(reference);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_DOUBLE_EQ(shown[0], 0.5);
    EXPECT_DOUBLE_EQ(shown[1], 0.25);
    EXPECT_EQ(PTileMapLayout(10, 2).VariationColumns(PTileReference("one", "AAAAAAAAAA")),
              (std::vector<double>{0, 0}));
}

} // namespace
