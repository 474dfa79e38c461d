#include "support/TemporaryFolder.h"

#include "common/PSeqNumbering.h"
#include "enzyme/PEnzyme.h"
#include "enzyme/PSiteAnalysisModel.h"
#include "enzyme/PSiteMatcher.h"
#include "enzyme/PSiteSearch.h"
#include "enzyme/PSiteSearchProgress.h"
#include "mkdata/PEnzymeTableMaker.h"
#include "platform/collect/RWOrdered.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using Positions = std::vector<std::int32_t>;

// Records owned for one test.
class Items {
public:
    Items(std::initializer_list<std::pair<const char*, const char*>> namesAndSites)
    {
        for (const auto& [name, site] : namesAndSites) {
            auto* record = new PEnzyme(name, 0);
            record->SetSite(site);
            items_.append(record);
        }
    }
    ~Items() { items_.clearAndDestroy(); }
    Items(const Items&) = delete;
    Items& operator=(const Items&) = delete;

    const RWOrdered& Get() const { return items_; }

private:
    RWOrdered items_;
};

// A progress window whose user presses Cancel once the search has shown `cancelAt`.
class CancellingProgress : public PSiteSearchProgress {
public:
    explicit CancellingProgress(int cancelAt) : cancelAt_(cancelAt) {}
    bool IsRunning() override { return running_; }
    void SetValue(int value) override
    {
        values_.push_back(value);
        running_ = running_ && value < cancelAt_;
    }
    const std::vector<int>& GetValues() const { return values_; }

private:
    int cancelAt_;
    bool running_ = true;
    std::vector<int> values_;
};

std::string Fixture()
{
    std::string text = TemporaryFolder::ReadAll(VANTIRO_SOURCE_DIR "/tests/fixtures/enzyme/mcs.txt");
    text.pop_back();
    return text;
}

PSiteSearch::Result Search(const Items& items, std::string_view text, std::int32_t offset = 0,
                           PEnzymeList::Kind kind = PEnzymeList::enzymes, std::int32_t maxSites = 0,
                           bool cutFromStart = true)
{
    return PSiteSearch::Run(items.Get(), text, offset, kind, maxSites, cutFromStart, nullptr);
}

Positions StartsOf(const char* site, std::string_view text)
{
    const PSiteMatcher matcher({site});
    std::vector<PSiteMatcher::Matches> found(1);
    matcher.ScanGroups(0, matcher.GetGroupCount(), text, PSiteSearch::maxPositions, found);
    return found[0].starts;
}

} // namespace

// The fixture, 0-based: TT GAATTC A GGATCC AC AAGCTT G CCCGGG T CTGCAG GCGGCCGC AA, with the
// sites starting at 2, 9, 17, 24, 31 and 37.
TEST(SiteSearch, KnownEnzymesCutTheFixtureWhereTheirCutMarksSay)
{
    const Items items{{"EcoRI", "G^AATTC"}, {"BamHI", "G^GATCC"},  {"KpnI", "GGTAC^C"}, {"HindIII", "A^AGCTT"},
                      {"SmaI", "CCC^GGG"},  {"PstI", "CTGCA^G"}, {"NotI", "GC^GGCCGC"}};
    const PSiteSearch::Result result = Search(items, Fixture());
    const std::vector<PEnzymeSites> expected{{"EcoRI", "G^AATTC", {3}},    {"BamHI", "G^GATCC", {10}},
                                             {"HindIII", "A^AGCTT", {18}}, {"SmaI", "CCC^GGG", {27}},
                                             {"PstI", "CTGCA^G", {36}},    {"NotI", "GC^GGCCGC", {39}}};
    EXPECT_EQ(result.hits, expected);
    EXPECT_EQ(result.absent, std::vector<std::string>{"KpnI"});
    EXPECT_TRUE(result.outcome.complete);
    EXPECT_FALSE(result.outcome.capped);
}

TEST(SiteSearch, CountingTheCutFromTheEndUsesTheLettersAfterTheMark)
{
    const Items items{{"EcoRI", "G^AATTC"}, {"PstI", "CTGCA^G"}, {"NotI", "GC^GGCCGC"}};
    const PSiteSearch::Result result = Search(items, Fixture(), 0, PEnzymeList::enzymes, 0, false);
    ASSERT_EQ(result.hits.size(), 3u);
    EXPECT_EQ(result.hits[0].positions, Positions{2 + 5});
    EXPECT_EQ(result.hits[1].positions, Positions{31 + 1});
    EXPECT_EQ(result.hits[2].positions, Positions{37 + 6});
}

TEST(SiteSearch, PositionsCountFromTheOffsetOfTheText)
{
    const Items enzyme{{"EcoRI", "G^AATTC"}};
    const std::string text = "CCCCCGAATTCCC";
    EXPECT_EQ(Search(enzyme, text, 100).hits[0].positions, Positions{106});
    EXPECT_EQ(Search(enzyme, text, 100, PEnzymeList::enzymes, 0, false).hits[0].positions, Positions{110});
    const Items motif{{"Dam", "GATC"}};
    EXPECT_EQ(Search(motif, "GATCAA", 0, PEnzymeList::motifs).hits[0].positions, Positions{0});
    EXPECT_EQ(Search(motif, "AAGATC", 7, PEnzymeList::motifs).hits[0].positions, Positions{9});
}

TEST(SiteSearch, OverlappingOccurrencesAllCount)
{
    const Items items{{"Aa", "AA"}, {"Dam", "GATC"}};
    const PSiteSearch::Result result = Search(items, "AAAAGATCGATC", 0, PEnzymeList::motifs);
    ASSERT_EQ(result.hits.size(), 2u);
    EXPECT_EQ(result.hits[0].positions, (Positions{0, 1, 2}));
    EXPECT_EQ(result.hits[1].positions, (Positions{4, 8}));
}

TEST(SiteSearch, DegenerateSiteLettersMatchTheirClassesOnOneStrand)
{
    struct Case {
        const char* site;
        const char* text;
        Positions starts;
    };
    const Case cases[] = {
        {"GTYRAC", "GTCAACGTTGACGTCGACGTAAAC", {0, 6, 12}},
        {"B", "ACGTB", {1, 2, 3, 4}},
        {"D", "ACGTD", {0, 2, 3, 4}},
        {"H", "ACGTH", {0, 1, 3, 4}},
        {"V", "ACGTV", {0, 1, 2, 4}},
        {"K", "ACGTK", {2, 3, 4}},
        {"M", "ACGTM", {0, 1, 4}},
        {"R", "AGRCTY", {0, 1, 2}},
        {"Y", "AGRCTY", {3, 4, 5}},
        {"S", "ATWSCG", {3, 4, 5}},
        {"W", "ATWSCG", {0, 1, 2}},
        {"N", "ACGTBDHIKMNRSVYW", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {"ANA", "ARAAIA", {0, 3}},
        {"I", "AINI", {1, 3}},
        // A plain letter of the site matches only itself, never an ambiguity letter.
        {"A", "NRWMDHV", {}},
        // Case counts; other characters match no class.
        {"N", "acgtX-*", {}},
        // One strand: the reverse complement of a site is not that site.
        {"TATAAT", "ATTATA", {}},
        {"GGTCTC", "GAGACC", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StartsOf(c.site, c.text), c.starts) << c.site << " in " << c.text;
}

TEST(SiteSearch, SitesLongerThanAWordAreMatchedToo)
{
    const std::string site(70, 'N');
    const std::string text = std::string(71, 'A') + "G";
    EXPECT_EQ(StartsOf(site.c_str(), text), (Positions{0, 1, 2}));
    EXPECT_EQ(StartsOf(("G" + std::string(69, 'N')).c_str(), text), Positions{});
}

TEST(SiteSearch, ItemsPackedTogetherKeepTheirOwnMatches)
{
    // Twenty-four sites of three letters fill a 64-bit word and spill into the next.
    std::vector<std::string> sites;
    for (const char* site : {"GAA", "AAG", "CCT", "TTC", "AGG", "GGA", "CTT", "AGC"})
        for (int copy = 0; copy < 3; ++copy)
            sites.push_back(site);
    const PSiteMatcher matcher(sites);
    EXPECT_EQ(matcher.GetGroupCount(), 2u);
    std::vector<PSiteMatcher::Matches> found(sites.size());
    matcher.ScanGroups(0, matcher.GetGroupCount(), "GAAGGAAGCTTC", PSiteSearch::maxPositions, found);
    const Positions expected[] = {{0, 4}, {1, 5}, {}, {9}, {2}, {3}, {8}, {6}};
    for (std::size_t i = 0; i < sites.size(); ++i)
        EXPECT_EQ(found[i].starts, expected[i / 3]) << sites[i];
}

TEST(SiteSearch, AnItemIsRecordedAtMostFiftyTimes)
{
    const Items items{{"A", "^A"}, {"C", "^C"}};
    const std::string text = std::string(60, 'A') + "CC";
    const PSiteSearch::Result result = Search(items, text);
    ASSERT_EQ(result.hits.size(), 2u);
    ASSERT_EQ(result.hits[0].positions.size(), 50u);
    EXPECT_EQ(result.hits[0].positions.front(), 0);
    EXPECT_EQ(result.hits[0].positions.back(), 49);
    EXPECT_EQ(result.hits[1].positions, (Positions{60, 61}));
    EXPECT_TRUE(result.outcome.capped);

    const Items fifty{{"A", "^A"}};
    EXPECT_FALSE(Search(fifty, std::string(50, 'A')).outcome.capped);
    EXPECT_TRUE(Search(fifty, std::string(51, 'A')).outcome.capped);
}

TEST(SiteSearch, AnItemFoundMoreOftenThanTheLimitIsInNeitherList)
{
    const Items items{{"One", "^GG"}, {"Three", "^TT"}, {"None", "^CC"}};
    const std::string text = "GGATTTT";
    const PSiteSearch::Result result = Search(items, text, 0, PEnzymeList::enzymes, 2);
    ASSERT_EQ(result.hits.size(), 1u);
    EXPECT_EQ(result.hits[0].itemName, "One");
    EXPECT_EQ(result.absent, std::vector<std::string>{"None"});
    // Beyond fifty the cap is the limit's business: no note is due.
    const Items many{{"A", "^A"}};
    const PSiteSearch::Result capped = Search(many, std::string(60, 'A'), 0, PEnzymeList::enzymes, 6);
    EXPECT_TRUE(capped.hits.empty());
    EXPECT_FALSE(capped.outcome.capped);
}

TEST(SiteSearch, ATextWithoutAnySiteListsEveryItemAsAbsent)
{
    const Items items{{"EcoRI", "G^AATTC"}, {"BamHI", "G^GATCC"}};
    const PSiteSearch::Result result = Search(items, "TTTTTTTT");
    EXPECT_TRUE(result.hits.empty());
    EXPECT_EQ(result.absent, (std::vector<std::string>{"EcoRI", "BamHI"}));
}

TEST(SiteSearch, AProgressIsShownForTextsLongerThanFourHundredBases)
{
    EXPECT_FALSE(PSiteSearch::ShowsProgress(400, true, 3));
    EXPECT_TRUE(PSiteSearch::ShowsProgress(401, true, 3));
    EXPECT_FALSE(PSiteSearch::ShowsProgress(401, false, 3));
    EXPECT_FALSE(PSiteSearch::ShowsProgress(401, true, 0));
}

// The first base is numbered -5, so the bases run -5 .. -1, 1, 2 ...: EcoRI's site GAATTC at
// 0-based 4..9 covers the bases -1 to 5 and its cut lies between -1 and 1.
TEST(SiteSearch, SitesAcrossTheFirstBaseNumberChangeSkipBaseZero)
{
    constexpr long firstBase = -5;
    const std::string sequence = "TTTTGAATTCTT";
    const Items items{{"EcoRI", "G^AATTC"}};
    EXPECT_EQ(PSeqNumbering::NumberOf(firstBase, 4), -1);
    EXPECT_EQ(PSeqNumbering::NumberOf(firstBase, 9), 5);

    const Positions whole = Search(items, sequence).hits[0].positions;
    ASSERT_EQ(whole, Positions{5});
    EXPECT_EQ(PSeqNumbering::NumberOf(firstBase, whole[0]), 1);

    // The user's range -3 .. 5 is the 0-based 2 .. 9.
    const long from = PSeqNumbering::PositionOf(firstBase, -3);
    const long to = PSeqNumbering::PositionOf(firstBase, 5);
    ASSERT_EQ(from, 2);
    ASSERT_EQ(to, 9);
    const std::string range = sequence.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from + 1));
    const Positions part = Search(items, range, static_cast<std::int32_t>(from)).hits[0].positions;
    EXPECT_EQ(part, whole);
    const Positions fromEnd = Search(items, range, static_cast<std::int32_t>(from), PEnzymeList::enzymes, 0, false)
                                  .hits[0]
                                  .positions;
    EXPECT_EQ(PSeqNumbering::NumberOf(firstBase, fromEnd[0]), 5);
}

class SiteSearchModelTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (auto kind : {PEnzymeList::enzymes, PEnzymeList::motifs}) {
            PEnzymeTableMaker maker(kind);
            std::string error;
            ASSERT_TRUE(maker.Make(VANTIRO_SOURCE_DIR "/res/data", folder_.PathOf(maker.GetFileName()), error))
                << error;
        }
        RWCString error;
        model_ = PSiteAnalysisModel::Open(folder_.PathOf(""), error);
        ASSERT_NE(model_, nullptr) << error;
    }

    // Replaces the enzyme list, as the editor's OK does, by records of these sites, all
    // selected.
    void ReplaceEnzymes(std::initializer_list<std::pair<const char*, const char*>> namesAndSites)
    {
        PEnzymeList edited(model_->GetEnzymes());
        edited.GetSelectedItems()->clear();
        edited.GetAllItems()->clearAndDestroy();
        for (const auto& [name, site] : namesAndSites) {
            auto* record = new PEnzyme(name, 0);
            record->SetSite(site);
            edited.GetAllItems()->insert(record);
            edited.GetSelectedItems()->insert(record);
        }
        model_->GetEnzymes().Change(PEnzymeList::changeAll, edited);
    }

    PSiteSearch::Outcome FindEnzymes(std::string_view text, PSiteSearchProgress* progress = nullptr)
    {
        return model_->FindSites(text, model_->GetHits(PEnzymeList::enzymes), model_->GetAbsent(PEnzymeList::enzymes),
                                 0, PEnzymeList::enzymes, 0, true, progress);
    }

    TemporaryFolder folder_;
    std::unique_ptr<PSiteAnalysisModel> model_;
};

TEST_F(SiteSearchModelTest, ResultsOutliveTheRecordsTheyCameFrom)
{
    ReplaceEnzymes({{"EcoRI", "G^AATTC"}, {"KpnI", "GGTAC^C"}});
    FindEnzymes(Fixture());
    ReplaceEnzymes({{"Other", "^ACGT"}});
    ReplaceEnzymes({{"Another", "^TTTT"}});
    const std::vector<PEnzymeSites> expected{{"EcoRI", "G^AATTC", {3}}};
    EXPECT_EQ(model_->GetHits(PEnzymeList::enzymes), expected);
    EXPECT_EQ(model_->GetAbsent(PEnzymeList::enzymes), std::vector<std::string>{"KpnI"});
}

TEST_F(SiteSearchModelTest, ACancelledSearchKeepsThePreviousResults)
{
    ReplaceEnzymes({{"EcoRI", "G^AATTC"}, {"KpnI", "GGTAC^C"}});
    ASSERT_TRUE(FindEnzymes(Fixture()).complete);
    const std::vector<PEnzymeSites> before = model_->GetHits(PEnzymeList::enzymes);

    // Thirty six-letter sites take more than one group, so a cancel lands between two.
    std::initializer_list<std::pair<const char*, const char*>> many = {
        {"E01", "G^AATTC"}, {"E02", "G^GATCC"}, {"E03", "A^AGCTT"}, {"E04", "CCC^GGG"}, {"E05", "CTGCA^G"},
        {"E06", "G^AATTC"}, {"E07", "G^GATCC"}, {"E08", "A^AGCTT"}, {"E09", "CCC^GGG"}, {"E10", "CTGCA^G"},
        {"E11", "G^AATTC"}, {"E12", "G^GATCC"}, {"E13", "A^AGCTT"}, {"E14", "CCC^GGG"}, {"E15", "CTGCA^G"},
        {"E16", "G^AATTC"}, {"E17", "G^GATCC"}, {"E18", "A^AGCTT"}, {"E19", "CCC^GGG"}, {"E20", "CTGCA^G"},
        {"E21", "G^AATTC"}, {"E22", "G^GATCC"}, {"E23", "A^AGCTT"}, {"E24", "CCC^GGG"}, {"E25", "CTGCA^G"},
        {"E26", "G^AATTC"}, {"E27", "G^GATCC"}, {"E28", "A^AGCTT"}, {"E29", "CCC^GGG"}, {"E30", "CTGCA^G"}};
    ReplaceEnzymes(many);
    std::string text;
    while (text.size() <= PSiteSearch::quickTextLength)
        text += Fixture();
    CancellingProgress cancelFirst(0);
    EXPECT_FALSE(FindEnzymes(text, &cancelFirst).complete);
    EXPECT_EQ(cancelFirst.GetValues().size(), 1u);
    EXPECT_EQ(model_->IsSearchComplete(), 0);
    EXPECT_EQ(model_->GetHits(PEnzymeList::enzymes), before);

    // A cancel while the last item is shown still drops the result.
    CancellingProgress cancelLast(29);
    EXPECT_FALSE(FindEnzymes(text, &cancelLast).complete);
    EXPECT_EQ(cancelLast.GetValues().back(), 29);
    EXPECT_EQ(model_->GetHits(PEnzymeList::enzymes), before);

    model_->SetSearchComplete(1);
    CancellingProgress never(30);
    EXPECT_TRUE(FindEnzymes(text, &never).complete);
    EXPECT_EQ(never.GetValues().back(), 29);
    EXPECT_EQ(model_->GetHits(PEnzymeList::enzymes).size(), 30u);
    EXPECT_EQ(model_->IsSearchComplete(), 1);
}

namespace {

// The bases an IUPAC letter of a site stands for.
std::string_view BasesOf(char siteLetter)
{
    static const std::map<char, std::string_view> bases = {
        {'A', "A"},  {'C', "C"},  {'G', "G"},   {'T', "T"},   {'R', "AG"},  {'Y', "CT"},  {'S', "CG"},  {'W', "AT"},
        {'K', "GT"}, {'M', "AC"}, {'B', "CGT"}, {'D', "AGT"}, {'H', "ACT"}, {'V', "ACG"}, {'N', "ACGT"}};
    return bases.at(siteLetter);
}

// The cuts of a site in a text of plain bases, tried at every start letter by letter: the
// first fifty from the left, and whether there were more.
std::pair<Positions, bool> PlainCuts(const std::string& site, const std::string& text)
{
    std::string letters = site;
    std::erase(letters, '^');
    const auto cut = static_cast<std::int32_t>(site.find('^'));
    Positions cuts;
    for (std::size_t start = 0; start + letters.size() <= text.size(); ++start) {
        std::size_t k = 0;
        while (k < letters.size() && BasesOf(letters[k]).find(text[start + k]) != std::string_view::npos)
            ++k;
        if (k < letters.size())
            continue;
        if (cuts.size() == PSiteSearch::maxPositions)
            return {cuts, true};
        cuts.push_back(static_cast<std::int32_t>(start) + cut);
    }
    return {cuts, false};
}

} // namespace

// The shipped enzymes fill many groups of sites: four groups are scanned side by side, then
// the next four, and so on. Every enzyme cuts where a plain search finds its site.
TEST_F(SiteSearchModelTest, EveryShippedEnzymeCutsWhereAPlainSearchFindsItsSite)
{
    const RWCollection& enzymes = *model_->GetEnzymes().GetAllItems();
    std::vector<std::string> sites;
    for (const RWCollectable* item : enzymes) {
        std::string letters = static_cast<const PEnzyme*>(item)->GetSite().str();
        std::erase(letters, '^');
        sites.push_back(letters);
    }
    ASSERT_GT(PSiteMatcher(sites).GetGroupCount(), 2 * PSiteMatcher::groupsAtOnce);
    std::mt19937 random(42);
    std::string text;
    for (int i = 0; i < 6000; ++i)
        text += "ACGT"[random() % 4];

    std::vector<PEnzymeSites> expected;
    std::vector<std::string> absent;
    bool capped = false;
    for (const RWCollectable* item : enzymes) {
        const auto& enzyme = *static_cast<const PEnzyme*>(item);
        const auto [cuts, more] = PlainCuts(enzyme.GetSite().str(), text);
        capped = capped || more;
        if (cuts.empty())
            absent.push_back(enzyme.GetName().str());
        else
            expected.push_back({enzyme.GetName().str(), enzyme.GetSite().str(), cuts});
    }
    ASSERT_GT(expected.size(), 100u);
    const PSiteSearch::Result result =
        PSiteSearch::Run(enzymes, text, 0, PEnzymeList::enzymes, 0, true, nullptr);
    EXPECT_EQ(result.hits, expected);
    EXPECT_EQ(result.absent, absent);
    EXPECT_EQ(result.outcome.capped, capped);
}

TEST_F(SiteSearchModelTest, EachKindSearchesItsOwnSelectedItems)
{
    ReplaceEnzymes({{"BamHI", "G^GATCC"}});
    const std::string text = "AAGGATCCAA";
    FindEnzymes(text);
    EXPECT_EQ(model_->GetHits(PEnzymeList::enzymes), (std::vector<PEnzymeSites>{{"BamHI", "G^GATCC", {3}}}));
    model_->FindSites(text, model_->GetHits(PEnzymeList::motifs), model_->GetAbsent(PEnzymeList::motifs), 0,
                      PEnzymeList::motifs, 0, true, nullptr);
    const std::size_t selectedMotifs = model_->GetMotifs().GetSelectedItems()->entries();
    EXPECT_EQ(model_->GetAbsent(PEnzymeList::motifs).size(), selectedMotifs);
    EXPECT_EQ(model_->GetHits(PEnzymeList::enzymes).size(), 1u);
}
