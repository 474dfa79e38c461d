/*
 * Checks single enzyme and motif records: their defaults, copies, order by name, stored form and
 * valid sites. The last two tests cover the two strands of a site. ComplementSite returns the
 * lower strand and also pads the site passed to it, so that the two strings line up column by
 * column, and the overhangs are the letters between the two cuts.
 */
#include "enzyme/ComplementSite.h"
#include "enzyme/PEnzyme.h"
#include "platform/collect/RWpistream.h"
#include "platform/collect/RWpostream.h"

#include <gtest/gtest.h>

#include <sstream>

TEST(EnzymeTest, NewRecordsAreEnzymesOrMotifsByTheirSite)
{
    EXPECT_EQ(PEnzyme().GetSite(), RWCString("^AAAA"));
    // The second argument chooses the default site: 1 gives a motif without a cut mark, 0 an
    // enzyme with one.
    PEnzyme motif("TATA", 1);
    EXPECT_EQ(motif.GetSite(), RWCString("AAAA"));
    EXPECT_FALSE(motif.IsEnzymeSite());
    EXPECT_EQ(PEnzyme("EcoRI", 0).GetSite(), RWCString("^AAAA"));
    EXPECT_EQ(motif.GetDescription(), nullptr);
    EXPECT_EQ(motif.IsHeatInactivated(), 0);
}

TEST(EnzymeTest, CopiesOwnTheirDescription)
{
    PEnzyme original("Kozak", 1);
    const RWCString text("start codon");
    original.SetDescription(&text);
    auto* copy = static_cast<PEnzyme*>(original.copy());
    // Clearing the original first shows that the copy has a text of its own and does not share the
    // pointer.
    original.SetDescription(nullptr);
    ASSERT_NE(copy->GetDescription(), nullptr);
    EXPECT_EQ(*copy->GetDescription(), text);
    delete copy;
}

TEST(EnzymeTest, NamesAreComparedByTheirBytes)
{
    PEnzyme upper("EcoRI", 0);
    PEnzyme lower("ecoRI", 0);
    // Differs from upper in kind but not in name. The two still compare as equal, so the name
    // alone decides.
    PEnzyme same("EcoRI", 1);
    EXPECT_FALSE(upper.isEqual(&lower));
    EXPECT_TRUE(upper.isEqual(&same));
    EXPECT_EQ(upper.compareTo(&same), 0);
    EXPECT_EQ(upper.compareTo(&lower), -1);
    EXPECT_EQ(lower.compareTo(&upper), 1);
}

TEST(EnzymeTest, RecordsRestoreFromThePortableStreamWithOrWithoutDescription)
{
    PEnzyme withEmpty("GC-box", 1);
    withEmpty.SetSite("GGGCGG");
    const RWCString empty;
    // An empty description is not the same as none: after restoring, the first is an empty string
    // and the second a null pointer.
    withEmpty.SetDescription(&empty);
    PEnzyme without("EcoRI", 0);
    without.SetSite("G^AATTC");
    without.SetHeatInactivated(1);

    PEnzyme pasted("Kozak", 1);
    // The stored form is itself divided by line breaks, so breaks and tabs inside a text must not
    // be taken for its end.
    const RWCString lines("pasted\r\ntwo lines\tand a tab");
    pasted.SetDescription(&lines);

    std::ostringstream out;
    RWpostream output(out);
    withEmpty.saveGuts(output);
    without.saveGuts(output);
    pasted.saveGuts(output);
    EXPECT_NE(out.str().find("GGGCGG\n0\n1\n0\n"), std::string::npos) << out.str();

    std::istringstream in(out.str());
    RWpistream input(in);
    PEnzyme first;
    PEnzyme second;
    PEnzyme third;
    // The stream is read from front to back, so the records must be restored in the order in which
    // they were saved.
    first.restoreGuts(input);
    second.restoreGuts(input);
    third.restoreGuts(input);
    ASSERT_NE(third.GetDescription(), nullptr);
    EXPECT_EQ(*third.GetDescription(), lines);
    ASSERT_NE(first.GetDescription(), nullptr);
    EXPECT_TRUE(first.GetDescription()->isNull());
    EXPECT_EQ(second.GetDescription(), nullptr);
    EXPECT_EQ(second.GetSite(), RWCString("G^AATTC"));
    EXPECT_EQ(second.IsHeatInactivated(), 1);
}

TEST(EnzymeTest, ValidSitesAreIupacLettersAroundAtMostOneCut)
{
    for (const char* site : {"G^AATTC", "GAATTC", "^N", "ACGTBDHIKMNRSVYW", "NNNNNNNNNNNNNNNNNNN^"})
        EXPECT_TRUE(PEnzyme::IsValidSite(site)) << site;
    // A lone cut mark has no letters to stand among. U and lower-case letters are not accepted,
    // and the last case is too long.
    for (const char* site : {"", "^", "G^AA^TTC", "GAAUTC", "gaattc", "G AATTC", "NNNNNNNNNNNNNNNNNNNNN"})
        EXPECT_FALSE(PEnzyme::IsValidSite(site)) << site;
}

TEST(ComplementSiteTest, LinesBothStrandsUpAroundTheirCuts)
{
    struct Case {
        const char* site;
        const char* siteAfter;
        const char* complement;
    };
    // The lower strand is cut at the mirrored place. CC^TCAGC is cut two letters from the left, so
    // its complement GGAGTCG is cut two from the right, and each string gets a blank at the
    // other's mark: CC^TCA GC over GG AGT^CG. A second mark in the site is dropped, so G^AA^TTC
    // comes out like G^AATTC.
    for (const Case& c : {Case{"GAT^ATC", "GAT^ATC", "CTA^TAG"}, Case{"G^AATTC", "G^AATT C", "C TTAA^G"},
                          Case{"CTGCA^G", "C TGCA^G", "G^ACGT C"}, Case{"^GATC", "^GATC ", " CTAG^"},
                          Case{"GATC^", " GATC^", "^CTAG "}, Case{"G^AA^TTC", "G^AATT C", "C TTAA^G"},
                          Case{"CC^TCAGC", "CC^TCA GC", "GG AGT^CG"}, Case{"R^AATTY", "R^AATT Y", "Y TTAA^R"}}) {
        RWCString site = c.site;
        EXPECT_EQ(ComplementSite(site), RWCString(c.complement)) << c.site;
        EXPECT_EQ(site, RWCString(c.siteAfter)) << c.site;
    }
}

TEST(ComplementSiteTest, OverhangsOfTheTwoStrands)
{
    struct Case {
        const char* site;
        const char* threePrime;
        const char* fivePrime;
    };
    // If the upper cut lies left of the lower one, the letters between them are five-prime and
    // taken from the lower strand, so G^AATTC gives TTAA. If it lies to the right, they are
    // three-prime and taken from the upper strand, so CTGCA^G gives TGCA. With a cut in the middle
    // or no cut, both are empty.
    for (const Case& c : {Case{"G^AATTC", "", "TTAA"}, Case{"CTGCA^G", "TGCA", ""}, Case{"GAT^ATC", "", ""},
                          Case{"^GATC", "", "CTAG"}, Case{"GATC^", "GATC", ""}, Case{"GATC", "", ""}}) {
        PEnzyme enzyme("x", 0);
        enzyme.SetSite(c.site);
        EXPECT_EQ(enzyme.GetThreePrimeOverhang(), RWCString(c.threePrime)) << c.site;
        EXPECT_EQ(enzyme.GetFivePrimeOverhang(), RWCString(c.fivePrime)) << c.site;
    }
}
