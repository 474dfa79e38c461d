#include "platform/collect/RWSortedVector.h"
#include "primer/PCPrimer.h"
#include "primer/PFalsePrimingScan.h"
#include "primer/PPrimerStrings.h"
#include "primer/PStructure.h"
#include "primer/PStructureSearch.h"

#include "PTestDesignDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

struct DrawnSite {
    float freeEnergy;
    std::string line1;
    std::string line2;
    std::string line3;
    std::string line4;
};

DrawnSite Drawn(const PStructure& site)
{
    return {site.GetFreeEnergy(), site.GetLine1().str(), site.GetLine2().str(), site.GetLine3().str(),
            site.GetLine4().str()};
}

// Each hit drawn on its own while the template lives, in the order of the
// primer's sorted list.
std::vector<DrawnSite> SitesOneByOne(const std::string& primer, int position, const PPrimerTemplate& primerTemplate,
                                     int firstBaseNumber)
{
    const PPrimerStrings strings(primer);
    const PStructureSearch search(strings, 298.15f);
    std::vector<DrawnSite> sites;
    for (const PFalsePrimingHit& hit :
         PFalsePrimingScan(strings, position, PFalsePrimingScan::Orientations::both).Find(primerTemplate))
        sites.push_back(Drawn(*search.MakeFalsePrimingSite(hit, primerTemplate, firstBaseNumber)));
    std::stable_sort(sites.begin(), sites.end(),
                     [](const DrawnSite& left, const DrawnSite& right) { return left.freeEnergy < right.freeEnergy; });
    return sites;
}

void ExpectSites(const PCPrimer& primer, const std::vector<DrawnSite>& expected)
{
    const RWSortedVector& sites = *primer.GetFalsePrimingSites();
    ASSERT_EQ(sites.entries(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const DrawnSite found = Drawn(*static_cast<const PStructure*>(sites.at(i)));
        EXPECT_EQ(found.freeEnergy, expected[i].freeEnergy);
        EXPECT_EQ(found.line1, expected[i].line1);
        EXPECT_EQ(found.line2, expected[i].line2);
        EXPECT_EQ(found.line3, expected[i].line3);
        EXPECT_EQ(found.line4, expected[i].line4);
    }
}

// A primer makes its site records when they are first asked for, and they
// share one drawing that draws their lines when those are first read: each
// must show its own site, after sorting, in copies made before and after
// the records, and after the document and its template are gone.
TEST(FalsePrimingDrawing, SitesDrawTheirOwnLinesAfterTheTemplateIsGone)
{
    std::mt19937 random(17);
    std::uniform_int_distribution<int> pick(0, 1);
    std::string text(3000, 'A');
    for (char& letter : text)
        letter = pick(random) ? 'A' : 'T';
    const std::string primer = text.substr(1200, 22);
    std::optional<PTestDesignDocument> document(std::in_place, text, -40);
    const std::vector<DrawnSite> expected = SitesOneByOne(primer, 1200, document->GetPrimerTemplate(), -40);
    ASSERT_GT(expected.size(), 50u);
    PCPrimer analyzed(RWCString(primer), 1200, 1, 0, 0);
    analyzed.Analyze(*document, 0);
    const PCPrimer copiedBeforeRecords = analyzed;
    document.reset();
    ExpectSites(analyzed, expected);
    const PCPrimer copiedAfterRecords = analyzed;
    ExpectSites(copiedBeforeRecords, expected);
    ExpectSites(copiedAfterRecords, expected);
}

TEST(FalsePrimingDrawing, ChangingADrawnLineLeavesTheOtherCopiesAlone)
{
    const std::string primer = "ACGTTGCAAGGCTTAGCATC";
    const PTestDesignDocument document("NNNN" + primer + "NNNNNN" + primer + "NNN");
    PCPrimer analyzed(RWCString(primer), 4, 1, 0, 0);
    analyzed.Analyze(document, 0);
    const PStructure& site = *static_cast<const PStructure*>(analyzed.GetFalsePrimingSites()->first());
    PStructure changed = site;
    changed.SetLine3("|x");
    EXPECT_EQ(changed.GetLine3(), "|x");
    EXPECT_EQ(changed.GetLine1(), site.GetLine1());
    EXPECT_EQ(site.GetLine3(), "          ||||||||||||||||||||");
}

}  // namespace
