/*
 * Runs pair searches on a 60-base template that allows a single primer pair and checks how
 * products found in a background sequence file change that pair. Helpers build FASTA text with
 * planted primer sites, and the fixture writes it to a temporary file, runs a fresh engine over it
 * and hands back the surviving pair. The searches of one test share the document, the progress
 * object and the loaded backgrounds, while the engine is replaced each time. The tests cover
 * counting with a lowered rating, dropping the pair, unusable backgrounds and an abort.
 */
#include "PDesignFixture.h"
#include "PSearchTextsForTest.h"

#include "background/PLoadedBackground.h"
#include "primer/PPair.h"
#include "search/PHeadlessSearchProgress.h"
#include "search/PSearchCriteria.h"
#include "search/PSearchEngine.h"
#include "support/TemporaryFolder.h"

#include <algorithm>
#include <string>

namespace {

// One candidate of 20 bases a strand on a 60-base template: a single pair, template bases
// 1-20 and 41-60.
const std::string kTemplate = RandomBases(60, 4);
// Both sites are cut from kTemplate, so they must stay below it: constants in one file are
// initialised in the order they are written.
const std::string kForward = kTemplate.substr(0, 20);
// This is the site as it reads on the forward strand, not the reverse primer itself, so Planted
// can insert it unchanged.
const std::string kReverseSite = kTemplate.substr(40, 20);

// Reverses first, then complements letter by letter. Whatever is not A, C or G becomes A, so the
// input must hold only A, C, G and T.
std::string ReverseComplement(const std::string& bases)
{
    std::string result(bases.rbegin(), bases.rend());
    for (char& base : result)
        base = base == 'A' ? 'T' : base == 'C' ? 'G' : base == 'G' ? 'C' : 'A';
    return result;
}

// The forward primer with its bases at the positions (from its 5' end) changed.
std::string Mismatched(std::initializer_list<int> positions)
{
    std::string site = kForward;
    // An A becomes C and any other base becomes A, so the new letter differs from the old one.
    // List a position once only: a C listed twice would turn into A and back into C. Positions run
    // from 0 to 19, where 19 is the 3' end.
    for (const int at : positions)
        site[std::size_t(at)] = site[std::size_t(at)] == 'A' ? 'C' : 'A';
    return site;
}

std::string Record(const std::string& name, const std::string& bases)
{
    return ">" + name + "\n" + bases + "\n";
}

// A product of 20 + 50 + 20 bases, unless one primer cannot anneal.
std::string Planted(const std::string& forwardSite, unsigned seed)
{
    // The forward site starts at offset 200 and the reverse site at 270, which gives the 90-base
    // product. The call uses seed, seed + 1 and seed + 2, so callers keep their seeds at least
    // three apart to get different filler.
    return RandomBases(200, seed) + forwardSite + RandomBases(50, seed + 1) + kReverseSite + RandomBases(200, seed + 2);
}

std::string HostWithTemplate()
{
    // Here the sites lie as in the template, so the product is the pair's own 60 bases and not one
    // of 90.
    return Record("plasmid", RandomBases(100, 11) + kTemplate + RandomBases(100, 12)) +
           Record("exact", Planted(kForward, 20)) +
           Record("minus", ReverseComplement(Planted(kForward, 30))) +
           Record("three_mismatches", Planted(Mismatched({0, 5, 10}), 40)) +
           Record("four_mismatches", Planted(Mismatched({0, 5, 10, 15}), 50)) +
           Record("last_base_mismatched", Planted(Mismatched({19}), 60)) +
           Record("second_last_mismatched", Planted(Mismatched({18}), 70));
}

// Builds manual criteria that let the fixture's one pair through, so that its fate depends on the
// background alone. An empty path leaves the default file list untouched.
std::unique_ptr<PSearchCriteria> PairCriteria(const std::string& background, int32_t action)
{
    auto criteria = std::make_unique<PSearchCriteria>(PSearchCriteria::MakeDefault());
    criteria->searchType = PSearchCriteria::kPairs;
    criteria->searchMode = PSearchCriteria::kManual;
    criteria->stringency = PSearchCriteria::kManualStringency;
    criteria->lengthTolerance = 0;
    // With the use flags cleared, no criterion is switched on that could reject the pair before
    // its products are looked at.
    std::fill(std::begin(criteria->useCriterion), std::end(criteria->useCriterion), int16_t{0});
    criteria->criterionMin[PSearchCriteria::kDimerHairpin] = 7;
    criteria->criterionMax[PSearchCriteria::kDimerHairpin] = 60;
    if (!background.empty())
        criteria->offTarget.files = {background};
    criteria->offTarget.action = action;
    return criteria;
}

}  // namespace

class OffTargetSearch : public PDesignFixture {
protected:
    void SetUp() override
    {
        // The base fixture has to be set up before Open creates the document.
        PDesignFixture::SetUp();
        PPrimerDesignDoc& doc = Open(kTemplate);
        // Each range is exactly 20 bases wide, so a 20-base primer has one possible start in it.
        // The product from 0 to 59 is 60 bases long and just reaches the upper limit set below.
        doc.SetSenseRange(0, 19);
        doc.SetAntisenseRange(40, 59);
        doc.SetProductRange(20, 60);
    }

    // Each call writes the same file. A path returned earlier in a test therefore leads to the
    // text of the latest call.
    std::string Background(const std::string& text)
    {
        const std::string path = folder.PathOf("background.fa");
        TemporaryFolder::WriteAll(path, text);
        return path;
    }

    // Replaces the engine, so anything needed from the previous search must be copied out before
    // the next call. The backgrounds are handed over before Run, which needs them.
    bool Search(std::unique_ptr<PSearchCriteria> criteria)
    {
        engine = std::make_unique<PSearchEngine>(*document, std::move(criteria), progress);
        engine->UseBackgrounds(backgrounds);
        return engine->Run();
    }

    // Returns null both when there is no pair list and when it holds any number of pairs other
    // than one, so a non-null check also proves that the pair is the only one.
    const PPair* OnlyPair() const
    {
        const auto& pairs = engine->GetResults().pairs;
        return pairs && pairs->entries() == 1 ? static_cast<const PPair*>(pairs->at(0)) : nullptr;
    }

    TemporaryFolder folder;
    // Needs folder in its initialiser, so it must be declared after it. Members are destroyed in
    // reverse order, which ends the engine first and removes the folder last.
    PLoadedBackground backgrounds{folder.Folder() / "cache"};
    PHeadlessSearchProgress progress;
    std::unique_ptr<PSearchEngine> engine;
};

// Counted: the exact site, the one on the minus strand, three mismatches away from the 3' end.
// Not: the pair's own product in the plasmid, four mismatches, a mismatch in the last two bases.
TEST_F(OffTargetSearch, RateDownCountsTheProductsBesidesTheTemplatesOwnAndLowersTheRating)
{
    ASSERT_TRUE(Search(PairCriteria("", POffTargetSettings::kOff)));
    ASSERT_NE(OnlyPair(), nullptr);
    // Kept as a number because the next search destroys the engine this pair was read from.
    const int unchecked = OnlyPair()->GetRating();
    // A count of -1 means that nothing was counted, as opposed to 0 for a background that was
    // checked and gave no product.
    EXPECT_EQ(OnlyPair()->GetOffTargetProducts(), -1);
    EXPECT_FALSE(engine->GetResults().offTargetsCounted);

    ASSERT_TRUE(Search(PairCriteria(Background(HostWithTemplate()), POffTargetSettings::kRateDown)));
    ASSERT_NE(OnlyPair(), nullptr);
    EXPECT_TRUE(engine->GetResults().offTargetsCounted);
    EXPECT_EQ(engine->GetResults().offTargetNote, "");
    EXPECT_EQ(OnlyPair()->GetOffTargetProducts(), 3);
    // The three products cost 30 points together and the rating stops at 0: 85 would become 55,
    // and 20 would become 0.
    EXPECT_EQ(OnlyPair()->GetRating(), std::max(0, unchecked - 30));
}

TEST_F(OffTargetSearch, ABackgroundHoldingOnlyTheTemplateGivesNoOffTargetProduct)
{
    const std::string background = Background(Record("plasmid", RandomBases(100, 11) + kTemplate) +
                                              Record("reversed", ReverseComplement(kTemplate)));
    ASSERT_TRUE(Search(PairCriteria(background, POffTargetSettings::kRateDown)));
    ASSERT_NE(OnlyPair(), nullptr);
    // The copy on the other strand of a second record is a second product of the same bases.
    EXPECT_EQ(OnlyPair()->GetOffTargetProducts(), 1);

    // With kDrop a single counted product would remove the pair, so its survival and the count of
    // 0 confirm each other.
    ASSERT_TRUE(Search(PairCriteria(Background(Record("plasmid", kTemplate)), POffTargetSettings::kDrop)));
    ASSERT_NE(OnlyPair(), nullptr);
    EXPECT_EQ(OnlyPair()->GetOffTargetProducts(), 0);
}

// The template only on the background's minus strand: its product there is the pair's own, in
// a record of its own or amid other bases, and nothing else is counted.
TEST_F(OffTargetSearch, TheTemplateOnlyOnTheMinusStrandIsThePairsOwnProduct)
{
    // Hides the fixture member of the same name in this body only. Search still uses the member.
    const std::string backgrounds[] = {
        Record("reversed", ReverseComplement(kTemplate)),
        Record("amid", RandomBases(150, 13) + ReverseComplement(kTemplate) + RandomBases(150, 14)),
    };
    for (const std::string& text : backgrounds) {
        // The text is written just before its own search, since both cases share one file.
        // Counting the minus-strand copy as off-target would drop the only pair and make Search
        // return false.
        ASSERT_TRUE(Search(PairCriteria(Background(text), POffTargetSettings::kDrop))) << text;
        ASSERT_NE(OnlyPair(), nullptr) << text;
        EXPECT_EQ(OnlyPair()->GetOffTargetProducts(), 0) << text;
    }
}

TEST_F(OffTargetSearch, DropLeavesNoPairThatMakesAnOffTargetProduct)
{
    // Run reports failure when dropping has emptied the pair list, with the same status text as a
    // search that found no primers.
    EXPECT_FALSE(Search(PairCriteria(Background(HostWithTemplate()), POffTargetSettings::kDrop)));
    EXPECT_EQ(PSearchResults::Count(engine->GetResults().pairs), 0u);
    EXPECT_EQ(progress.GetStatus(), "No primers found. Lower search stringency.");
}

TEST_F(OffTargetSearch, AnUnusableBackgroundIsNamedAndTheSearchGoesOnWithoutIt)
{
    const std::string notSequences = Background("Dear colleague,\nplease find the data attached.\n");
    const std::string missing = folder.PathOf("gone.fa");
    for (const std::string& background : {notSequences, Background(""), Background(Record("gap", "NNNNNNNNNN")), missing}) {
        // Even with kDrop the pair must survive, because a count of -1 is not taken for an
        // off-target product.
        ASSERT_TRUE(Search(PairCriteria(background, POffTargetSettings::kDrop))) << background;
        ASSERT_NE(OnlyPair(), nullptr);
        EXPECT_EQ(OnlyPair()->GetOffTargetProducts(), -1);
        EXPECT_FALSE(engine->GetResults().offTargetsCounted);
        // Finding the prefix at position 0 is a starts-with check. The reason that follows it is
        // left open.
        EXPECT_EQ(engine->GetResults().offTargetNote.rfind("The background was not used: ", 0), 0u)
            << engine->GetResults().offTargetNote;
    }
}

TEST_F(OffTargetSearch, AbortWhileTheBackgroundIsReadStopsTheSearch)
{
    // The request is made before the engine exists, so the search must not clear it when it
    // starts.
    progress.RequestAbort();
    EXPECT_FALSE(Search(PairCriteria(Background(HostWithTemplate()), POffTargetSettings::kRateDown)));
    // Run also returns false when no pair is left, so this flag is what tells an abort from an
    // empty result.
    EXPECT_TRUE(engine->WasAborted());
    EXPECT_EQ(progress.GetStatus(), "Search aborted.");
}
