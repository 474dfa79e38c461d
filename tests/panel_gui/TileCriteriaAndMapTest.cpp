// The Tiling Panel window's criteria texts read into a request, the stretch its map shows, and
// the pages and strips of its printed report, without a window.
#include "panel/PTileDesign.h"
#include "panel/PTileReference.h"
#include "panel_gui/PTileMapLayout.h"
#include "panel_gui/PTileReport.h"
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
        {Form::kPools, "8", true},
        {Form::kPools, "9", false},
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
    texts[Form::kPools] = "9";
    EXPECT_EQ(Form::Gather(texts, PTileRequest::MakeDefault()).error, "The pools must be a whole number from 1 to 8.");
}

TEST(TileCriteriaTest, ThePrimersCriteriaReadAsTyped)
{
    Form::Texts texts = DefaultTexts();
    EXPECT_EQ(texts[Form::kTmLowest], "60");
    EXPECT_EQ(texts[Form::kTmHighest], "63");
    EXPECT_EQ(texts[Form::kShortest], "18");
    EXPECT_EQ(texts[Form::kLongest], "36");
    EXPECT_EQ(texts[Form::kEndLowest], "-9");
    EXPECT_EQ(texts[Form::kDimerCelsius], "37");
    const std::pair<Form::Field, const char*> typed[] = {
        {Form::kTmLowest, "58.5"}, {Form::kTmHighest, "64"}, {Form::kShortest, "19"},       {Form::kLongest, "30"},
        {Form::kGcLowest, "35"},   {Form::kGcHighest, "65"}, {Form::kLongestRun, "4"},      {Form::kStructureMargin, "8"},
        {Form::kEndLowest, "-8"},  {Form::kEndHighest, "-4"}, {Form::kDimerCelsius, "40"},
    };
    for (const auto& [field, text] : typed)
        texts[field] = text;
    const Form::Gathered gathered = Form::Gather(texts, PTileRequest::MakeDefault());
    ASSERT_TRUE(gathered.request) << gathered.error;
    PTilePrimerCriteria expected;
    expected.tmLowest = 58.5f;
    expected.tmHighest = 64;
    expected.shortest = 19;
    expected.longest = 30;
    expected.gcLowest = 35;
    expected.gcHighest = 65;
    expected.longestRun = 4;
    expected.structureMargin = 8;
    expected.endStabilityLowest = -8;
    expected.endStabilityHighest = -4;
    expected.dimerCelsius = 40;
    EXPECT_EQ(gathered.request->primers, expected);
    EXPECT_EQ(Form::TextsOf(*gathered.request)[Form::kTmLowest], "58.5");
}

// A criterion that is no number names its field; one the criteria cannot serve with is refused
// with the criteria's own message; lengths on their limits, 10 and 60, are read.
TEST(TileCriteriaTest, ThePrimersCriteriaAreRefusedWithTheirOwnMessage)
{
    struct Case {
        std::vector<std::pair<Form::Field, const char*>> typed;
        const char* refusal;
    };
    const Case cases[] = {
        {{{Form::kShortest, "10"}, {Form::kLongest, "60"}}, ""},
        {{{Form::kShortest, "9"}}, "The primer lengths 9-36 must lie within 10-60 bases, the shorter first."},
        {{{Form::kLongest, "61"}}, "The primer lengths 18-61 must lie within 10-60 bases, the shorter first."},
        {{{Form::kShortest, "30"}, {Form::kLongest, "29"}},
         "The primer lengths 30-29 must lie within 10-60 bases, the shorter first."},
        {{{Form::kTmLowest, "63"}, {Form::kTmHighest, "60"}}, "The primer Tm window 63-60 \u00B0C is inverted."},
        {{{Form::kTmLowest, "63"}, {Form::kTmHighest, "63"}}, ""},
        {{{Form::kTmLowest, "sixty"}}, "The lowest primer Tm must be a number."},
        {{{Form::kShortest, "20.5"}}, "The shortest primer must be a whole number."},
        {{{Form::kLongestRun, "0"}}, "The longest run of one base must be at least 1."},
        {{{Form::kEndHighest, "0.5"}},
         "The 3' end stability -9 to 0.5 kcal/mol must be at most 0, the more stable first."},
        {{{Form::kDimerCelsius, "100"}}, ""},
        {{{Form::kDimerCelsius, "101"}}, "The dimer temperature of 101 \u00B0C must be 0 to 100."},
    };
    for (const Case& one : cases) {
        Form::Texts texts = DefaultTexts();
        for (const auto& [field, text] : one.typed)
            texts[field] = text;
        const Form::Gathered gathered = Form::Gather(texts, PTileRequest::MakeDefault());
        EXPECT_EQ(gathered.error, one.refusal);
        EXPECT_EQ(gathered.request.has_value(), *one.refusal == '\0') << one.refusal;
    }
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

// Gap labels 20 pixels wide: one starting exactly a label's width after a shown one is shown,
// one a pixel nearer is left out, and the next is judged against the labels shown, not the
// ones left out; a label left of a shown one is left out when it would reach it.
TEST(TileMapLayoutTest, GapLabelsThatWouldPrintOverAnotherAreLeftOut)
{
    EXPECT_EQ(PTileMapLayout::LabelsShown({0, 20, 39, 45, 60}, 20),
              (std::vector<bool>{true, true, false, true, false}));
    EXPECT_EQ(PTileMapLayout::LabelsShown({100, 81, 80}, 20), (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(PTileMapLayout::LabelsShown({}, 20).empty());
}

// Show takes exactly the bases asked for, at least the least stretch, inside the reference.
TEST(TileMapLayoutTest, ShowTakesTheStretchAskedFor)
{
    PTileMapLayout layout(10000, 500);
    layout.Show(2500, 5000);
    EXPECT_EQ(layout.GetFirst(), 2500);
    EXPECT_EQ(layout.GetSpan(), 2500);
    EXPECT_EQ(layout.XOf(2500), 0);
    EXPECT_EQ(layout.XOf(5000), 500);
    layout.Show(9990, 10000);
    EXPECT_EQ(layout.GetSpan(), PTileMapLayout::kLeastSpan);
    EXPECT_EQ(layout.GetFirst(), 10000 - PTileMapLayout::kLeastSpan);
}

// 50 lines a page, 12 of them the heading and the map: the first page has room for 36 rows
// under the table's title row and a blank line, each later page for 49.
TEST(TileReportTest, TheTableRunsOnFromTheFirstPageWithItsTitleOnEveryPage)
{
    const struct {
        std::size_t rows;
        std::size_t pages;
        std::vector<std::size_t> counts;
    } cases[] = {
        {0, 1, {0}},
        {36, 1, {36}},
        {37, 2, {36, 1}},
        {36 + 49, 2, {36, 49}},
        {36 + 49 + 1, 3, {36, 49, 1}},
    };
    for (const auto& c : cases) {
        const PTileReport report(12, c.rows, 50);
        ASSERT_EQ(report.PageCount(), c.pages) << c.rows;
        std::size_t next = 0;
        for (std::size_t page = 0; page < c.pages; ++page) {
            const PTileReport::Page part = report.PageAt(page);
            EXPECT_EQ(part.heading, page == 0) << c.rows;
            EXPECT_EQ(part.firstRow, next) << c.rows << " page " << page;
            EXPECT_EQ(part.rowCount, c.counts[page]) << c.rows << " page " << page;
            next += part.rowCount;
        }
        EXPECT_EQ(report.PageAt(c.pages).rowCount, 0u);
    }
    // A heading that fills the first page leaves the whole table to the pages after it.
    const PTileReport full(48, 10, 50);
    EXPECT_EQ(full.PageAt(0).rowCount, 0u);
    EXPECT_EQ(full.PageAt(1).rowCount, 10u);
    EXPECT_EQ(full.PageCount(), 2u);
}

PTileDesign DesignOf(std::size_t amplicons, int32_t length)
{
    PTileDesign design(PTileRequest::MakeDefault(), "ref", length);
    for (std::size_t number = 0; number < amplicons; ++number)
        design.AddAmplicon(PTileDesign::Amplicon{}, PTileDesign::Primer{}, PTileDesign::Primer{});
    return design;
}

// About 25 amplicons a strip, within the most asked for; the strips cover the reference end to end.
TEST(TileReportTest, TheMapIsPrintedInEqualStripsEndToEnd)
{
    using Stretch = PTileReport::Stretch;
    const auto ends = [](const std::vector<Stretch>& strips) {
        std::vector<std::pair<int32_t, int32_t>> pairs;
        for (const Stretch& strip : strips)
            pairs.emplace_back(strip.first, strip.end);
        return pairs;
    };
    using Ends = std::vector<std::pair<int32_t, int32_t>>;
    EXPECT_EQ(ends(PTileReport::Strips(DesignOf(0, 1000), 4)), (Ends{{0, 1000}}));
    EXPECT_EQ(ends(PTileReport::Strips(DesignOf(25, 1000), 4)), (Ends{{0, 1000}}));
    EXPECT_EQ(ends(PTileReport::Strips(DesignOf(26, 1000), 4)), (Ends{{0, 500}, {500, 1000}}));
    EXPECT_EQ(ends(PTileReport::Strips(DesignOf(75, 1000), 4)), (Ends{{0, 333}, {333, 666}, {666, 1000}}));
    EXPECT_EQ(PTileReport::Strips(DesignOf(500, 48502), 4).size(), 4u);
    EXPECT_EQ(PTileReport::Strips(DesignOf(500, 48502), 4).back().end, 48502);
    EXPECT_EQ(PTileReport::Strips(DesignOf(500, 48502), 0).size(), 1u);
}

// The criteria print on two lines, labelled as the window labels its fields, the primers' own on
// two more; a design saved before panels had criteria of their own says its primers came from
// the search criteria.
TEST(TileReportTest, TheCriteriaPrintAsTheWindowLabelsThem)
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
    const PTileDesign design(request, "ref", 1000);
    EXPECT_EQ(PTileReport::CriteriaLines(design),
              (std::vector<std::string>{
                  "Region: whole; Amplicon length: 400 \u00B1 40 bases; Least overlap: 60 bases; Pools: 2.",
                  "Variation threshold: 1 % of genomes; Max degeneracy: 4-fold; Dimer threshold: -9.5 kcal/mol; "
                  "Scheme name: lambda.",
                  "Primers: Tm 60-63 \u00B0C; length 18-36 bases; GC 30-70 %; longest run 5 bases.",
                  "Hairpins and self-dimers melt 10 \u00B0C below the Tm; 3' end dG -9 to -3 kcal/mol; every dG at "
                  "37 \u00B0C."}));
    request.primers.fromSearchCriteria = true;
    EXPECT_EQ(PTileReport::CriteriaLines(PTileDesign(request, "ref", 1000)).back(), "Primers: from the search criteria.");
}

} // namespace
