/*
 * Checks the two forms in which found products are given out: a report divided into pages, and
 * FASTA text. The report tests need only a count of products, while the FASTA tests build a small
 * index letter by letter and read the products' bases back from it. Positions in a product count
 * from 1 and include both ends.
 */
#include "background/PPcrReport.h"
#include "background/PProductFasta.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// One file: the heading is two primers, the file, the limits and the count, five lines; a blank
// and the title row follow. Ten lines a page leave 3 rows under the heading and 9 on later pages.
TEST(PcrReport, PagesHoldTheRowsThatFitAndNoMore)
{
    // The empty last member leaves the limits at their defaults, which the heading below spells
    // out as 3000 bases, 3 mismatches and 2 exact bases.
    const PPcrReport::Run run{"ACGT", "TTGA", {"genome.fa"}, {}};
    struct Case {
        std::size_t products;
        std::size_t pages;
    };
    // The counts lie on both sides of each page's end: 3 rows fill the first page and 3 + 9 = 12
    // the first two, so 4 and 13 each open another. No products still give one page, for the
    // heading.
    for (const Case& c : {Case{0, 1}, Case{3, 1}, Case{4, 2}, Case{12, 2}, Case{13, 3}}) {
        const PPcrReport report(run, c.products, 10);
        EXPECT_EQ(report.PageCount(), c.pages) << c.products;
        std::size_t listed = 0;
        for (std::size_t page = 0; page < report.PageCount(); ++page) {
            const PPcrReport::Page part = report.PageAt(page);
            EXPECT_EQ(part.heading, page == 0);
            // Each page starts at the row where the one before stopped, so no row is lost or
            // listed twice.
            EXPECT_EQ(part.firstRow, listed) << c.products << " page " << page;
            EXPECT_LE(part.rowCount, page == 0 ? 3u : 9u);
            listed += part.rowCount;
        }
        EXPECT_EQ(listed, c.products);
    }
    EXPECT_EQ(PPcrReport(run, 2, 10).Heading(),
              (std::vector<std::string>{"Forward primer: 5'-ACGT-3'", "Reverse primer: 5'-TTGA-3'", "Background: genome.fa",
                                        "Products up to 3000 bases, at most 3 mismatches a primer, the last 2 3' bases exact.",
                                        "2 products."}));
    EXPECT_EQ(PPcrReport::CountText(1), "1 product.");
    EXPECT_EQ(PPcrReport::CountText(0), "No products.");
}

// Records of 40 and 7 bases: the second record starts in the index's second 32-base window.
TEST(ProductFasta, ReadsEachProductAsTheForwardPrimerDoesWithUnknownBasesAsN)
{
    PBackgroundIndex index;
    index.BeginRecord("one");
    // Bases 11 to 24 are GGGGCCCCAT and then RNac: R and N both come back as N, and lower case as
    // upper.
    for (char base : std::string("ACGTACGTAC") + "GGGGCCCCAT" + "RNacgtTTTT" + "AAAAAAAAAA")
        index.AddLetter(base);
    index.BeginRecord("two");
    for (char base : std::string("CCCATGG"))
        index.AddLetter(base);
    index.EndRecord();
    const POffTargetProduct plus{"one", 11, 24, '+', 14, 0, 0};
    const POffTargetProduct minus{"one", 11, 24, '-', 14, 0, 0};
    const POffTargetProduct second{"two", 3, 7, '-', 5, 1, 2};
    EXPECT_EQ(PProductFasta::BasesOf(index, plus), "GGGGCCCCATNNAC");
    // On the minus strand the forward primer reads the other way, so the same 14 bases come back
    // as their reverse complement, with each N still an N.
    EXPECT_EQ(PProductFasta::BasesOf(index, minus), "GTNNATGGGGCCCC");
    EXPECT_EQ(PProductFasta::BasesOf(index, second), "CCATG");
    EXPECT_EQ(PProductFasta::BasesOf(index, POffTargetProduct{"three", 1, 2, '+', 2, 0, 0}), "");
    // Record two has 7 bases, so an end at 8 gives no bases at all rather than a shortened
    // product.
    EXPECT_EQ(PProductFasta::BasesOf(index, POffTargetProduct{"two", 3, 8, '+', 6, 0, 0}), "");
    std::ostringstream out;
    PProductFasta::Write(out, index, {second});
    EXPECT_EQ(out.str(), ">two:3-7 strand=- length=5\nCCATG\n");
}

TEST(ProductFasta, LongProductsBreakAfterSixtyLetters)
{
    PBackgroundIndex index;
    index.BeginRecord("r");
    for (int base = 0; base < 130; ++base)
        index.AddLetter("ACGT"[base % 4]);
    index.EndRecord();
    std::ostringstream out;
    // 121 letters make two full lines of 60 and a last line of one.
    PProductFasta::Write(out, index, {POffTargetProduct{"r", 1, 121, '+', 121, 0, 0}});
    std::string expected = ">r:1-121 strand=+ length=121\n";
    std::string letters;
    for (int base = 0; base < 121; ++base)
        letters += "ACGT"[base % 4];
    expected += letters.substr(0, 60) + "\n" + letters.substr(60, 60) + "\n" + letters.substr(120) + "\n";
    EXPECT_EQ(out.str(), expected);
}

} // namespace
