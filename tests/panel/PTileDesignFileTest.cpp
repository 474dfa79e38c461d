/*
 * Pins the text form of a panel design: Format writes a design and the path of its reference as
 * tab-separated lines, and Parse turns such lines back into a design or an error. Several cases
 * format what was parsed and ask for the same text again, so a value lost on either side shows as
 * a difference. Other texts are made by editing or extending kSampleText, and so count on its
 * exact spelling and line order. Write and Read take the same text through a file on disk.
 */
#include "PanelSample.h"
#include "panel/PTileDesignFile.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace {

const std::string kSampleText =
    "vantiro-tile\t1\n"
    "reference\tchr\t100\t/data/chr.fa\n"
    "scheme\ts\n"
    "amplicon\t60\t10\n"
    "overlap\t20\n"
    "pools\t2\n"
    "variation\t0.01\t5\t4\n"
    "dimer\t-15\n"
    "primers\t60\t63\t10\t20\t30\t70\t5\t10\t-9\t-3\t37\n"
    "criteria\t20\t2\t1\t1\t1\t1\t1\t1\t1\t1\n"
    "background\t0\t3\t2\t3000\n"
    "amplicon-at\t1\t0\t60\t0\n"
    "left\tACGTACGTAC\t0\t10\t61.5\t50\t-12.5\t1\t80\n"
    "right\tGGGGGCCCCC\t50\t60\t70.5\t100\t-20\t1\t70\n"
    "amplicon-at\t2\t40\t100\t0\n"
    "left\tTTTTTAAAAA\t40\t50\t52.5\t0\t-8\t1\t60\n"
    "right\tCCCCCGGGGG\t90\t100\t80.5\t100\t-21\t1\t75\n"
    "pool-dimer\t1\t0\t1\t-7.5\n"
    "pool-dimer\t2\t-1\t-1\t0\n"
    "cancelled\t0\n";

TEST(PTileDesignFile, WritesTheDesignAsVersionedLinesAndReadsItBack)
{
    EXPECT_EQ(PTileDesignFile::Format(SampleDesign(), "/data/chr.fa"), kSampleText);
    const PTileDesignFile::Loaded loaded = PTileDesignFile::Parse(kSampleText, "sample.tile");
    ASSERT_TRUE(loaded.design) << loaded.error;
    EXPECT_EQ(loaded.referencePath, "/data/chr.fa");
    const PTileDesign& design = *loaded.design;
    ASSERT_EQ(design.GetAmplicons().size(), 2u);
    // The text holds no primer names: this one is put together from the scheme s, the amplicon's
    // number 2 and the side. Index 3 is the fourth primer line, the second amplicon's right.
    EXPECT_EQ(design.GetPrimers()[3].name, "s_2_RIGHT");
    ASSERT_TRUE(design.GetPoolDimers()[0].first);
    EXPECT_FLOAT_EQ(design.GetPoolDimers()[0].freeEnergy, -7.5f);
    EXPECT_FALSE(design.GetPoolDimers()[1].first);
    EXPECT_EQ(PTileDesignFile::Format(design, loaded.referencePath), kSampleText);
}

// A rating the analysis withheld is written as the program shows it, and read back withheld;
// the others stay whole numbers, as in files written before.
TEST(PTileDesignFile, WritesAWithheldRatingAsShownAndReadsItBack)
{
    std::string text = kSampleText;
    const std::string rated = "left\tTTTTTAAAAA\t40\t50\t52.5\t0\t-8\t1\t60\n";
    // This is the third of the four primer lines, hence primers[2] below. The copy in `rated` must
    // match the sample exactly: were it not found, replace would throw std::out_of_range.
    text.replace(text.find(rated), rated.size(), "left\tTTTTTAAAAA\t40\t50\t52.5\t0\t-8\t1\t\u2013\n");
    const PTileDesignFile::Loaded loaded = PTileDesignFile::Parse(text, "withheld.tile");
    ASSERT_TRUE(loaded.design) << loaded.error;
    const std::vector<PTileDesign::Primer>& primers = loaded.design->GetPrimers();
    EXPECT_FALSE(primers[2].rating);
    EXPECT_EQ(primers[0].rating, 80);
    EXPECT_EQ(primers[3].rating, 75);
    EXPECT_EQ(PTileDesignFile::Format(*loaded.design, loaded.referencePath), text);
}

TEST(PTileDesignFile, KeepsGapsRegionsAndTheBackground)
{
    PTileDesign sample = SampleDesign();
    PTileRequest request = sample.GetRequest();
    request.regions = {{0, 100}};
    request.criteria.offTarget.action = POffTargetSettings::kDrop;
    request.criteria.offTarget.files = {"/g/host.fa"};
    // Only the request is taken from the sample. The design built on it holds no amplicons or pool
    // dimers, which is why the gap line below runs straight into the cancelled line.
    PTileDesign design(request, "chr", 100);
    design.AddGap({60, 100, PTileDesign::GapReason::kDimerConflicts});
    design.SetCancelled(true);
    const std::string text = PTileDesignFile::Format(design, "chr.fa");
    // The newlines at both ends make the search match a whole line, so a value added at its end
    // fails as well.
    EXPECT_NE(text.find("\nregion\t0\t100\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nbackground\t1\t3\t2\t3000\t/g/host.fa\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\ngap\t60\t100\tdimer\ncancelled\t1\n"), std::string::npos) << text;
    const PTileDesignFile::Loaded loaded = PTileDesignFile::Parse(text, "g.tile");
    ASSERT_TRUE(loaded.design) << loaded.error;
    EXPECT_EQ(PTileDesignFile::Format(*loaded.design, "chr.fa"), text);
}

// A name holding a tab goes last on a line of its own and reads to the line's end; files
// written before, with every name on its line, read as they did.
TEST(PTileDesignFile, KeepsNamesHoldingTabsOnLinesOfTheirOwn)
{
    PTileRequest request = SampleDesign().GetRequest();
    request.criteria.offTarget.files = {"/g/host.fa", "/g/a\tb.fa"};
    const PTileDesign design(request, "c\td", 100);
    const std::string text = PTileDesignFile::Format(design, "/data/c\td.gb");
    // The reference line keeps its three values by leaving the name empty. The path can hold its
    // tab there because it is the last value.
    EXPECT_EQ(text.substr(0, text.find("amplicon\t")), "vantiro-tile\t1\n"
                                                      "reference\t\t100\t/data/c\td.gb\n"
                                                      "reference-name\tc\td\n"
                                                      "scheme\ts\n");
    // One name with a tab moves the whole list off the background line, /g/host.fa included, and
    // the files keep their order.
    EXPECT_NE(text.find("\nbackground\t0\t3\t2\t3000\n"
                        "background-file\t/g/host.fa\n"
                        "background-file\t/g/a\tb.fa\n"
                        "cancelled\t0\n"),
              std::string::npos)
        << text;
    const PTileDesignFile::Loaded loaded = PTileDesignFile::Parse(text, "t.tile");
    ASSERT_TRUE(loaded.design) << loaded.error;
    EXPECT_EQ(loaded.referencePath, "/data/c\td.gb");
    EXPECT_EQ(loaded.design->GetReferenceName(), "c\td");
    EXPECT_EQ(loaded.design->GetRequest().criteria.offTarget.files,
              (std::vector<std::string>{"/g/host.fa", "/g/a\tb.fa"}));
    const struct {
        const char* line;
        const char* refusal;
    } bad[] = {
        {"background-file\t\n", "a background file has no name."},
        {"background-file\n", "a \"background-file\" line holds 0 values, not 1."},
        {"reference-name\n", "a \"reference-name\" line holds 0 values, not 1."},
    };
    for (const auto& item : bad)
        EXPECT_EQ(PTileDesignFile::Parse(text + item.line, "t.tile").error,
                  std::string("t.tile cannot be opened: line 16: ") + item.refusal);

    // When the files stand on the background line itself, a tab parts two names, so this one path
    // reads as the two files /g/a and b.fa.
    const std::string background = "background\t0\t3\t2\t3000";
    std::string before = kSampleText;
    before.replace(before.find(background), background.size(), background + "\t/g/a\tb.fa");
    const PTileDesignFile::Loaded old = PTileDesignFile::Parse(before, "old.tile");
    ASSERT_TRUE(old.design) << old.error;
    EXPECT_EQ(old.design->GetRequest().criteria.offTarget.files, (std::vector<std::string>{"/g/a", "b.fa"}));
    EXPECT_EQ(PTileDesignFile::Parse("vantiro-tile\t1\nreference\tchr\t100\n", "old.tile").error,
              "old.tile cannot be opened: line 2: a \"reference\" line holds 2 values, not 3.");
}

TEST(PTileDesignFile, RefusesAnotherVersionOrABadLineWhole)
{
    const auto refusal = [](const std::string& text) { return PTileDesignFile::Parse(text, "x.tile").error; };
    EXPECT_EQ(refusal("vantiro-tile\t2\n"), "x.tile cannot be opened: it is not a panel design of version 1.");
    EXPECT_EQ(refusal(""), "x.tile cannot be opened: it is not a panel design of version 1.");
    std::string text = kSampleText;
    text.replace(text.find("amplicon-at\t2\t40"), 16, "amplicon-at\t2\tx40");
    EXPECT_EQ(refusal(text), "x.tile cannot be opened: line 15: \"x40\" is not a whole number.");
    EXPECT_EQ(refusal(kSampleText + "colour\tred\n"), "x.tile cannot be opened: line 21: \"colour\" is no line of a "
                                                      "panel design.");
    // The sample's four primers are 0 to 3, so 9 is out of range. The refusal concerns the design
    // as a whole and names no line.
    EXPECT_EQ(refusal(kSampleText + "pool-dimer\t1\t0\t9\t-1\n"),
              "x.tile cannot be opened: a pool's dimer names a primer the design does not hold.");
    // The overlap is held against the shortest amplicon, 60 - 10 = 50 bases by the amplicon line,
    // so 50 is the smallest overlap that is too long.
    std::string overlapping = kSampleText;
    overlapping.replace(overlapping.find("overlap\t20"), 10, "overlap\t50");
    EXPECT_EQ(refusal(overlapping), "x.tile cannot be opened: The overlap of 50 bases must be at least 0 and shorter "
                                    "than the amplicon (50 bases).");
}

// A design saved before panels had criteria of their own has no "primers" line and an amplicon
// line holding the pair search's stringency: it opens, its primers from the search criteria
// (whose lengths, 18 to 22 here, bound the amplicons), a degenerate primer's Tm of 0 read as none.
TEST(PTileDesignFile, OpensADesignSavedBeforePanelsHadCriteriaOfTheirOwn)
{
    const std::string old =
        "vantiro-tile\t1\n"
        "reference\tchr\t100\t/data/chr.fa\n"
        "scheme\ts\n"
        "amplicon\t60\t10\n"
        "overlap\t20\n"
        "pools\t1\n"
        "variation\t0.01\t5\t4\n"
        "dimer\t-15\n"
        "criteria\t20\t2\t1\t1\t1\t1\t1\t1\t1\t1\n"
        "background\t0\t3\t2\t3000\n"
        "amplicon-at\t1\t0\t60\t2\t0\n"
        "left\tACGTRCGTAC\t0\t10\t0\t50\t-12.5\t2\t–\n"
        "right\tGGGGGCCCCC\t50\t60\t70.5\t100\t-20\t1\t70\n"
        "cancelled\t0\n";
    const PTileDesignFile::Loaded loaded = PTileDesignFile::Parse(old, "old.tile");
    ASSERT_TRUE(loaded.design) << loaded.error;
    const PTileDesign& design = *loaded.design;
    EXPECT_TRUE(design.GetRequest().primers.fromSearchCriteria);
    // From the first two values of the criteria line: 20 + 2 = 22.
    EXPECT_EQ(design.GetRequest().LongestPrimer(), 22);
    ASSERT_EQ(design.GetAmplicons().size(), 1u);
    // The old amplicon-at line holds five values, 1, 0, 60, 2 and 0. A 2 here would mean that the
    // stringency had been read as the off-target count.
    EXPECT_EQ(design.GetAmplicons()[0].offTargets, 0);
    EXPECT_FALSE(design.GetPrimers()[0].tm);
    EXPECT_EQ(design.GetPrimers()[0].ShownTm(), "–");
    EXPECT_EQ(design.GetPrimers()[1].ShownTm(), "70.5");
    // Written again, it stays a design of the search criteria: no "primers" line.
    EXPECT_EQ(PTileDesignFile::Format(design, loaded.referencePath).find("\nprimers\t"), std::string::npos);
}

TEST(PTileDesignFile, SavesSafelyAndOpensAgain)
{
    TemporaryFolder folder;
    const std::string path = folder.PathOf("panel.tile");
    std::string error;
    ASSERT_TRUE(PTileDesignFile::Write(path, SampleDesign(), "/data/chr.fa", error)) << error;
    EXPECT_EQ(TemporaryFolder::ReadAll(path), kSampleText);
    const PTileDesignFile::Loaded loaded = PTileDesignFile::Read(path);
    ASSERT_TRUE(loaded.design) << loaded.error;
    EXPECT_EQ(loaded.design->GetPrimers().size(), 4u);
    // Write does not make the missing folder but returns false, and Read of a file that is not
    // there returns no design.
    EXPECT_FALSE(PTileDesignFile::Write(folder.PathOf("missing/panel.tile"), SampleDesign(), "", error));
    EXPECT_FALSE(PTileDesignFile::Read(folder.PathOf("missing.tile")).design);
}

}  // namespace
