/*
 * Checks the text with which a tiling request is refused, and the values it works out from its
 * settings. A table drives the first test: each row changes a default request, gives a reference
 * length and states the full refusal, empty where the request is accepted. Many limits are tried
 * from both sides, with the last value accepted and the first one refused. The second test covers
 * the regions a request falls back on and the range of amplicon lengths its tolerance allows.
 */
#include "panel/PTileRequest.h"

#include <gtest/gtest.h>

namespace {

// The default criteria ask for primers of 20 +/- 2 bases, so two primers take 44 bases.
TEST(PTileRequest, RefusesEachValueAtItsLimitNamingIt)
{
    // Regions count from 0 and leave out their end, while the messages count from 1 and include
    // it: {100, 459} holds 459 - 100 = 359 bases and is reported as 101-459. The default amplicon
    // of 400 bases with a tolerance of 40 may be as short as 360, so {100, 460} is just long
    // enough, and an overlap of 359 is the longest accepted.
    const struct {
        const char* name;
        // The lambdas in the rows capture nothing, which is what lets them convert to this plain
        // function pointer.
        void (*change)(PTileRequest&);
        // Most rows use 1000 bases, room enough for the default amplicon, so that the changed
        // value alone decides the outcome.
        int32_t referenceLength;
        const char* refusal;
    } cases[] = {
        {"defaults", [](PTileRequest&) {}, 48502, ""},
        {"empty", [](PTileRequest&) {}, 0, "The reference is empty."},
        {"two primers",
         [](PTileRequest& r) {
             // The longest primer is 36 bases by default, so two take 2 x 36 = 72 and this length
             // is the shortest accepted. With no tolerance the shortest amplicon is 72 as well,
             // and an overlap of 10 stays below it, so neither of those rules can refuse the
             // request first.
             r.ampliconLength = 72;
             r.ampliconTolerance = 0;
             r.overlap = 10;
         },
         1000, ""},
        {"under two primers",
         [](PTileRequest& r) {
             // One base under 2 x 36 = 72, with the other two settings as in the row before, so
             // only the amplicon length can be the reason.
             r.ampliconLength = 71;
             r.ampliconTolerance = 0;
             r.overlap = 10;
         },
         1000, "The amplicon of 71 bases is shorter than two primers (72 bases)."},
        {"one Tm", [](PTileRequest& r) { r.primers.tmLowest = r.primers.tmHighest = 61.5f; }, 1000, ""},
        {"inverted Tm", [](PTileRequest& r) { r.primers.tmLowest = 63.5f; }, 1000,
         "The primer Tm window 63.5-63 °C is inverted."},
        {"lengths 10-60", [](PTileRequest& r) { r.primers.shortest = 10; r.primers.longest = 60; r.ampliconLength = 400; },
         1000, ""},
        {"lengths from 9", [](PTileRequest& r) { r.primers.shortest = 9; }, 1000,
         "The primer lengths 9-36 must lie within 10-60 bases, the shorter first."},
        {"lengths to 61", [](PTileRequest& r) { r.primers.longest = 61; }, 1000,
         "The primer lengths 18-61 must lie within 10-60 bases, the shorter first."},
        {"inverted lengths", [](PTileRequest& r) { r.primers.shortest = 37; }, 1000,
         "The primer lengths 37-36 must lie within 10-60 bases, the shorter first."},
        {"GC 0-100", [](PTileRequest& r) { r.primers.gcLowest = 0; r.primers.gcHighest = 100; }, 1000, ""},
        {"GC past 100", [](PTileRequest& r) { r.primers.gcHighest = 101; }, 1000,
         "The primer GC window 30-101 % must lie within 0-100, the lower first."},
        {"runs of one", [](PTileRequest& r) { r.primers.longestRun = 1; }, 1000, ""},
        {"runs of none", [](PTileRequest& r) { r.primers.longestRun = 0; }, 1000,
         "The longest run of one base must be at least 1."},
        {"no margin", [](PTileRequest& r) { r.primers.structureMargin = 0; }, 1000, ""},
        {"a margin below 0", [](PTileRequest& r) { r.primers.structureMargin = -1; }, 1000,
         "The structure margin of -1 °C must be at least 0."},
        {"an end up to 0", [](PTileRequest& r) { r.primers.endStabilityHighest = 0; }, 1000, ""},
        {"an end past 0", [](PTileRequest& r) { r.primers.endStabilityHighest = 0.5f; }, 1000,
         "The 3' end stability -9 to 0.5 kcal/mol must be at most 0, the more stable first."},
        {"an inverted end", [](PTileRequest& r) { r.primers.endStabilityLowest = -2; }, 1000,
         "The 3' end stability -2 to -3 kcal/mol must be at most 0, the more stable first."},
        {"dimers at 100 °C", [](PTileRequest& r) { r.primers.dimerCelsius = 100; }, 1000, ""},
        {"dimers at 101 °C", [](PTileRequest& r) { r.primers.dimerCelsius = 101; }, 1000,
         "The dimer temperature of 101 °C must be 0 to 100."},
        {"one pool for regions", [](PTileRequest& r) { r.pools = 1; r.regions = {{0, 440}, {500, 1000}}; }, 1000, ""},
        {"one pool for the whole reference", [](PTileRequest& r) { r.pools = 1; }, 1000,
         "One pool cannot tile a whole reference, as neighbouring amplicons overlap; it is for separate regions. "
         "Give two pools or more, or the regions."},
        {"overlap under the shortest", [](PTileRequest& r) { r.overlap = 359; }, 1000, ""},
        {"overlap of the shortest", [](PTileRequest& r) { r.overlap = 360; }, 1000,
         "The overlap of 360 bases must be at least 0 and shorter than the amplicon (360 bases)."},
        {"region of the shortest", [](PTileRequest& r) { r.regions = {{100, 460}}; }, 1000, ""},
        {"region under the shortest", [](PTileRequest& r) { r.regions = {{100, 459}}; }, 1000,
         "The amplicon of at least 360 bases is longer than the region 101-459 of 359 bases."},
        {"whole reference under the shortest", [](PTileRequest&) {}, 359,
         "The amplicon of at least 360 bases is longer than the region 1-359 of 359 bases."},
        {"region past the end", [](PTileRequest& r) { r.regions = {{600, 1001}}; }, 1000,
         "The region 601-1001 does not lie within the reference of 1000 bases."},
        {"tolerance of the length", [](PTileRequest& r) { r.ampliconTolerance = 400; }, 1000,
         "The amplicon length's tolerance 400 must be at least 0 and below the length 400."},
        {"eight pools", [](PTileRequest& r) { r.pools = 8; }, 1000, ""},
        {"nine pools", [](PTileRequest& r) { r.pools = 9; }, 1000, "The number of pools 9 must be 1 to 8."},
        {"no pool", [](PTileRequest& r) { r.pools = 0; }, 1000, "The number of pools 0 must be 1 to 8."},
        {"threshold of one", [](PTileRequest& r) { r.variationThreshold = 1; }, 1000,
         "The variation threshold must be at least 0 and below 1."},
        {"3' end of the shortest primer", [](PTileRequest& r) { r.threePrimeBases = 18; }, 1000, ""},
        {"3' end past the shortest primer", [](PTileRequest& r) { r.threePrimeBases = 19; }, 1000,
         "The 3' end of 19 bases must be 0 to the shortest primer (18 bases)."},
        {"no degeneracy", [](PTileRequest& r) { r.maxDegeneracy = 0; }, 1000, "The most degeneracy must be at least 1."},
        {"scheme of two words", [](PTileRequest& r) { r.scheme = "my panel"; }, 1000,
         "The scheme name \"my panel\" must be one word."},
    };
    for (const auto& item : cases) {
        // A fresh default request for each row keeps one row's change from reaching the next.
        PTileRequest request = PTileRequest::MakeDefault();
        item.change(request);
        // The whole text is compared, so the numbers and their units are checked too. It also
        // fixes which rule speaks first: a reference of 0 bases is too short for an amplicon as
        // well, yet must be reported as empty.
        EXPECT_EQ(request.Refusal(item.referenceLength), item.refusal) << item.name;
    }
}

TEST(PTileRequest, CoversTheWholeReferenceUnlessGivenRegions)
{
    PTileRequest request = PTileRequest::MakeDefault();
    // With no regions given, one range from 0 to the reference's length stands in for them.
    EXPECT_EQ(request.RegionsOf(5000), (std::vector<PTileRequest::Range>{{0, 5000}}));
    request.regions = {{10, 900}, {2000, 3000}};
    // Given regions come back as they are, in the same order, and the stretches outside them are
    // not added.
    EXPECT_EQ(request.RegionsOf(5000), request.regions);
    // 400 - 40 = 360 and, below, 400 + 40 = 440: the tolerance applies to both sides of the
    // length, and the regions set above do not change it.
    EXPECT_EQ(request.ShortestAmplicon(), 360);
    EXPECT_EQ(request.LongestAmplicon(), 440);
}

}  // namespace
