#include "PlantedPrimers.h"
#include "panel/PTilePoolDimers.h"
#include "primer/PAnalysisSettings.h"
#include "primer/PCrossDimerSearch.h"
#include "store/PPreferences.h"
#include "store/PSequenceAlphabet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// A 20-mer and its reverse complement pair along their whole length, far more stable than
// -15 kcal/mol.
constexpr const char* kPrimer = "ACGTGCAGCTAGCCGATGCA";
constexpr float kThreshold = -15.0f;

class PTilePoolDimersTest : public ::testing::Test {
protected:
    PTilePoolDimersTest() : preferences(PPreferences::MakeDefaults()) { preferences.ApplyAnalysisConditions(); }

    PPreferences preferences;
};

// A primer in the pool keeps its complement out under the threshold; let in under a threshold
// no dimer reaches, the complement makes the pool's worst dimer with it, and the other pool
// stays clear of both.
TEST_F(PTilePoolDimersTest, APoolKeepsComplementsOutAndNamesItsWorst)
{
    PTilePoolDimers dimers(2, PAnalysisSettings::Current().GetConditions());
    const std::string complement = PSequenceAlphabet::ReverseComplement(kPrimer);
    ASSERT_TRUE(dimers.Fits(1, {kPrimer}, kThreshold));
    dimers.AddJudged({0});
    EXPECT_FALSE(dimers.Fits(1, {complement}, kThreshold));
    ASSERT_TRUE(dimers.Fits(1, {complement}, -100.0f));
    dimers.AddJudged({1});
    EXPECT_EQ(dimers.WorstOf(1).first, 1);
    EXPECT_EQ(dimers.WorstOf(1).second, 0);
    EXPECT_LT(dimers.WorstOf(1).freeEnergy, kThreshold);
    EXPECT_TRUE(dimers.Fits(2, {complement}, kThreshold));
    EXPECT_EQ(dimers.WorstOf(2).first, -1);
    EXPECT_EQ(dimers.WorstOf(2).freeEnergy, 0.0f);
}

// Two primers of a pool may form no dimer more stable than the threshold: a dimer exactly at it
// is let in, and one a float step more stable than a threshold is kept out, by a pool member
// and by another primer judged with it alike. The figure is the cross-dimer analysis's (the
// candidate on top); what is tested is where the threshold falls.
TEST_F(PTilePoolDimersTest, ADimerExactlyAtTheThresholdIsLetInAndOneStepOverIsNot)
{
    // Eight bases of the member's 3' end paired by the candidate's: a dimer well short of a full
    // duplex, stable enough for the pool to be filed by its stems.
    const std::string member = "TTGACCATGAGTCAGGTACA";
    const std::string candidate = "GCATTCGCAATGTACCTGAC";
    const AnalysisConditions conditions = PAnalysisSettings::Current().GetConditions();
    const std::optional<float> found = PCrossDimerSearch(candidate, member, 1, 0, conditions).MostStableEnergy();
    ASSERT_TRUE(found);
    const float onIt = *found;
    ASSERT_LT(onIt, -3.0f);
    const float stepOver = std::nextafter(onIt, 0.0f);
    for (const float threshold : {onIt, stepOver}) {
        const bool letIn = threshold == onIt;
        PTilePoolDimers dimers(1, conditions);
        ASSERT_TRUE(dimers.Fits(1, {member}, threshold));
        dimers.AddJudged({0});
        EXPECT_EQ(dimers.Fits(1, {candidate}, threshold), letIn) << threshold;
        EXPECT_EQ(dimers.Blockers(1, candidate, threshold), letIn ? std::vector<long>{} : std::vector<long>{0})
            << threshold;
        PTilePoolDimers together(1, conditions);
        EXPECT_EQ(together.Fits(1, {candidate, member}, threshold), letIn) << threshold;
    }
}

// The pool names the member that keeps a primer out, and once that member is withdrawn the
// primer fits; the members that stay, the pool's worst dimer among them, keep theirs out still.
TEST_F(PTilePoolDimersTest, AWithdrawnMemberNoLongerKeepsItsComplementOut)
{
    PTilePoolDimers dimers(1, PAnalysisSettings::Current().GetConditions());
    const std::string other = "TTGACCATGAGTCAGGTACA";
    ASSERT_TRUE(dimers.Fits(1, {other, PSequenceAlphabet::ReverseComplement(other)}, -100.0f));
    dimers.AddJudged({0, 1});
    ASSERT_TRUE(dimers.Fits(1, {kPrimer}, kThreshold));
    dimers.AddJudged({2});
    const std::string complement = PSequenceAlphabet::ReverseComplement(kPrimer);
    EXPECT_EQ(dimers.Blockers(1, complement, kThreshold), std::vector<long>{2});
    EXPECT_FALSE(dimers.Fits(1, {complement}, kThreshold));
    dimers.Withdraw(1, {2});
    EXPECT_TRUE(dimers.Blockers(1, complement, kThreshold).empty());
    EXPECT_TRUE(dimers.Fits(1, {complement}, kThreshold));
    // The pair joined together, the first on top.
    EXPECT_EQ(dimers.WorstOf(1).first, 0);
    EXPECT_EQ(dimers.WorstOf(1).second, 1);
}

// A primer that takes a withdrawn member's place is judged below the members placed after that
// place, as the multiplex set puts a pool in design order: the worst names the later member first.
TEST_F(PTilePoolDimersTest, AReplacingPrimerIsJudgedBelowTheMembersPlacedAfterIt)
{
    PTilePoolDimers dimers(1, PAnalysisSettings::Current().GetConditions());
    ASSERT_TRUE(dimers.Fits(1, {"AAAAAAAAAAAAAAAAAAAA", "TTGACCATGAGTCAGGTACA", kPrimer}, -100.0f));
    dimers.AddJudged({0, 1, 2});
    ASSERT_NE(dimers.WorstOf(1).first, 0);
    ASSERT_NE(dimers.WorstOf(1).second, 0);
    dimers.Withdraw(1, {0});
    ASSERT_TRUE(dimers.Fits(1, {PSequenceAlphabet::ReverseComplement(kPrimer)}, -100.0f));
    dimers.AddJudged({0});
    EXPECT_EQ(dimers.WorstOf(1).first, 2);
    EXPECT_EQ(dimers.WorstOf(1).second, 0);
}

// A pool restored to what it held before a primer joined keeps nothing of it: its complement
// fits again and the worst is none, while a primer that stayed still keeps its complement out.
TEST_F(PTilePoolDimersTest, ARestoredPoolIsAsItWasBeforeThePrimersJoined)
{
    PTilePoolDimers dimers(2, PAnalysisSettings::Current().GetConditions());
    const std::string complement = PSequenceAlphabet::ReverseComplement(kPrimer);
    const PTilePoolDimers::State empty = dimers.GetState();
    ASSERT_TRUE(dimers.Fits(1, {kPrimer}, kThreshold));
    dimers.AddJudged({0});
    // Judged once against the pool, so that the pool's rivals are filed with the primer.
    ASSERT_FALSE(dimers.Fits(1, {complement}, kThreshold));
    const PTilePoolDimers::State one = dimers.GetState();
    ASSERT_TRUE(dimers.Fits(1, {complement}, -100.0f));
    dimers.AddJudged({1});
    ASSERT_LT(dimers.WorstOf(1).freeEnergy, kThreshold);

    dimers.Restore(one);
    EXPECT_EQ(dimers.WorstOf(1).first, -1);
    EXPECT_EQ(dimers.WorstOf(1).freeEnergy, 0.0f);
    EXPECT_FALSE(dimers.Fits(1, {complement}, kThreshold));
    dimers.Restore(empty);
    EXPECT_TRUE(dimers.Fits(1, {complement}, kThreshold));
    EXPECT_EQ(dimers.WorstOf(1).first, -1);
    // Forward again, as when a withdrawn placement is put back.
    dimers.Restore(one);
    EXPECT_FALSE(dimers.Fits(1, {complement}, kThreshold));
}

// A pool whose worst dimer is stable enough to be filed by its stems (under the classic model):
// after a restore, a primer that dimers only with the withdrawn member fits again, the stems of
// the withdrawn member gone with it.
TEST_F(PTilePoolDimersTest, ARestoredPoolFilesNoStemOfAWithdrawnMember)
{
    ASSERT_EQ(PAnalysisSettings::Current().GetConditions().model, ThermodynamicModel::classic);
    PTilePoolDimers dimers(1, PAnalysisSettings::Current().GetConditions());
    // Four G·C pairs between the first's 5' end and the second's 3' end: a dimer well above the
    // threshold, yet stable enough for the pool to be filed by its stems.
    ASSERT_TRUE(dimers.Fits(1, {"CCCCACACACACACACACAC", "CTCTCTCTCTCTCTCTGGGG"}, kThreshold));
    dimers.AddJudged({0, 1});
    const float worst = dimers.WorstOf(1).freeEnergy;
    ASSERT_LT(worst, -3.0f);
    const PTilePoolDimers::State two = dimers.GetState();
    ASSERT_TRUE(dimers.Fits(1, {kPrimer}, kThreshold));
    dimers.AddJudged({2});
    ASSERT_EQ(dimers.WorstOf(1).freeEnergy, worst);
    const std::string complement = PSequenceAlphabet::ReverseComplement(kPrimer);
    ASSERT_FALSE(dimers.Fits(1, {complement}, kThreshold));

    dimers.Restore(two);
    EXPECT_TRUE(dimers.Fits(1, {complement}, kThreshold));
}

// A pool's stem index is kept as members leave and come back: through withdrawals, restores, a
// roll back and members leaving from a place, on seeded primers with planted complementary
// stretches, the pool names as blockers of each primer exactly the members, in the pool's order,
// whose dimer with it the cross-dimer search finds below the threshold, at thresholds each side
// of the one the members joined under.
TEST_F(PTilePoolDimersTest, AKeptStemIndexNamesTheBlockersTheFiguresGive)
{
    const AnalysisConditions conditions = PAnalysisSettings::Current().GetConditions();
    ASSERT_EQ(conditions.model, ThermodynamicModel::classic);
    constexpr float kBlocking = -10.0f;
    // The pair at places 0 and 1 stays the worst, so that every judgement asks the index filed
    // for the threshold and nothing files it again.
    std::vector<std::string> primers{kPrimer, PSequenceAlphabet::ReverseComplement(kPrimer)};
    for (const std::string& planted : PlantedPrimers{31337u, 70, 18, 5, 3, 5, 6}.Make())
        primers.push_back(planted);
    const PTilePoolDimers figures(1, conditions);
    PTilePoolDimers dimers(1, conditions);
    std::vector<long> members;
    const auto join = [&](long from, long to) {
        for (long index = from; index < to; ++index) {
            if (dimers.Fits(1, {primers[std::size_t(index)]}, members.empty() || index == 1 ? -100.0f : kBlocking)) {
                dimers.AddJudged({index});
                members.push_back(index);
            }
        }
    };
    // The looser threshold first, so that its index, filed for a stability below the others',
    // serves them all from then on.
    const auto expectTheFigures = [&](const char* step) {
        for (const float threshold : {kBlocking + 0.5f, kBlocking, kBlocking - 0.5f}) {
            int blocked = 0;
            for (const std::string& primer : primers) {
                std::vector<long> expected;
                for (const long member : members) {
                    if (figures.FreeEnergy(primer, primers[std::size_t(member)]) < threshold)
                        expected.push_back(member);
                }
                EXPECT_EQ(dimers.Blockers(1, primer, threshold), expected) << step << " " << threshold << " " << primer;
                blocked += expected.size() > 1;
            }
            EXPECT_GT(blocked, 5) << step << " " << threshold;
        }
    };
    join(0, 55);
    ASSERT_EQ(dimers.WorstOf(1).first, 1);
    ASSERT_GT(members.size(), 20u) << members.size();
    expectTheFigures("joined");
    const PTilePoolDimers::State state = dimers.GetState();
    const std::vector<long> held = members;
    for (const std::vector<long>& leaving : {std::vector<long>{members[5], members[20]}, std::vector<long>{members[12]}}) {
        dimers.Withdraw(1, leaving);
        std::erase_if(members, [&](long member) { return std::find(leaving.begin(), leaving.end(), member) != leaving.end(); });
    }
    expectTheFigures("withdrawn");
    join(55, 62);
    expectTheFigures("withdrawn and joined");
    dimers.Restore(state);
    members = held;
    expectTheFigures("restored");
    const PTilePoolDimers::Mark mark = dimers.GetMark();
    join(62, long(primers.size()));
    ASSERT_GT(members.size(), held.size());
    dimers.RollBackTo(mark);
    members = held;
    expectTheFigures("rolled back");
    ASSERT_TRUE(dimers.LeaveFrom(30));
    std::erase_if(members, [](long member) { return member >= 30; });
    expectTheFigures("left from a place");
    dimers.Restore(state);
    members = held;
    expectTheFigures("restored after leaving");
}

// Members leave by their places in the design, those from the place given on: a primer that
// dimers only with one of them fits again and the worst among those that stay is kept. Where a
// member that would leave is in the worst dimer, none leaves, as the worst among the others is
// not known.
TEST_F(PTilePoolDimersTest, MembersLeaveFromAPlaceOnlyWhereTheWorstStays)
{
    PTilePoolDimers dimers(1, PAnalysisSettings::Current().GetConditions());
    ASSERT_TRUE(dimers.Fits(1, {"CCCCACACACACACACACAC", "CTCTCTCTCTCTCTCTGGGG"}, kThreshold));
    dimers.AddJudged({0, 1});
    const float worst = dimers.WorstOf(1).freeEnergy;
    ASSERT_LT(worst, -3.0f);
    ASSERT_TRUE(dimers.Fits(1, {kPrimer}, kThreshold));
    dimers.AddJudged({2});
    const std::string complement = PSequenceAlphabet::ReverseComplement(kPrimer);
    ASSERT_FALSE(dimers.Fits(1, {complement}, kThreshold));

    EXPECT_TRUE(dimers.LeaveFrom(3));
    EXPECT_EQ(dimers.Blockers(1, complement, kThreshold), std::vector<long>{2});
    EXPECT_TRUE(dimers.LeaveFrom(2));
    EXPECT_TRUE(dimers.Blockers(1, complement, kThreshold).empty());
    EXPECT_TRUE(dimers.Fits(1, {complement}, kThreshold));
    EXPECT_EQ(dimers.WorstOf(1).first, 0);
    EXPECT_EQ(dimers.WorstOf(1).second, 1);
    EXPECT_EQ(dimers.WorstOf(1).freeEnergy, worst);

    // The complement joins as place 2 under a threshold it passes, with the primer at place 3.
    ASSERT_TRUE(dimers.Fits(1, {complement, kPrimer}, -100.0f));
    dimers.AddJudged({2, 3});
    ASSERT_EQ(dimers.WorstOf(1).first, 2);
    ASSERT_EQ(dimers.WorstOf(1).second, 3);
    EXPECT_FALSE(dimers.LeaveFrom(3));
    EXPECT_EQ(dimers.WorstOf(1).first, 2);
    EXPECT_EQ(dimers.Blockers(1, complement, kThreshold), std::vector<long>{3});
    EXPECT_TRUE(dimers.LeaveFrom(4));
    EXPECT_EQ(dimers.Blockers(1, complement, kThreshold), std::vector<long>{3});
}

// Under the unified model the members the alignment's bound clears are never judged: on seeded
// primers with planted complementary stretches, each verdict and each pool's worst are those of
// judging every member in turn by its aligned figure, at thresholds each side of the figures.
TEST_F(PTilePoolDimersTest, UnderTheUnifiedModelTheBoundChangesNoVerdictNorWorst)
{
    preferences.thermodynamicModel = PPreferences::kUnifiedModel;
    preferences.ApplyAnalysisConditions();
    const AnalysisConditions conditions = PAnalysisSettings::Current().GetConditions();
    ASSERT_EQ(conditions.model, ThermodynamicModel::unified);
    const std::vector<std::string> primers = PlantedPrimers{777u, 80, 18, 5, 4, 5, 10}.Make();
    const PTilePoolDimers figures(1, conditions);
    for (const float threshold : {-14.0f, -9.0f, -6.0f}) {
        PTilePoolDimers dimers(1, conditions);
        std::vector<std::size_t> pool;
        PTilePoolDimers::Worst worst;
        for (std::size_t candidate = 0; candidate < primers.size(); ++candidate) {
            // Every member in turn, the candidate on top; the first most stable stays the worst.
            bool fits = true;
            PTilePoolDimers::Worst expected = worst;
            for (const std::size_t member : pool) {
                const float energy = figures.FreeEnergy(primers[candidate], primers[member]);
                fits = fits && energy >= threshold;
                if (energy < expected.freeEnergy)
                    expected = {long(candidate), long(member), energy};
            }
            ASSERT_EQ(dimers.Fits(1, {primers[candidate]}, threshold), fits) << threshold << " " << candidate;
            if (!fits)
                continue;
            dimers.AddJudged({long(candidate)});
            pool.push_back(candidate);
            worst = expected;
            EXPECT_EQ(dimers.WorstOf(1).first, worst.first) << threshold << " " << candidate;
            EXPECT_EQ(dimers.WorstOf(1).second, worst.second) << threshold << " " << candidate;
            EXPECT_EQ(dimers.WorstOf(1).freeEnergy, worst.freeEnergy) << threshold << " " << candidate;
        }
        EXPECT_GT(pool.size(), 10u) << threshold;
        EXPECT_LT(pool.size(), primers.size()) << threshold;
    }
    // Primers that cannot pair form no dimer, a figure of 0: under a threshold above 0 that is
    // too stable, at 0 it is not.
    PTilePoolDimers dimers(1, conditions);
    ASSERT_TRUE(dimers.Fits(1, {"AAAAAAAAAAAAAAAAAAAA"}, 0.0f));
    dimers.AddJudged({0});
    EXPECT_TRUE(dimers.Fits(1, {"CCCCCCCCCCCCCCCCCCCC"}, 0.0f));
    EXPECT_FALSE(dimers.Fits(1, {"CCCCCCCCCCCCCCCCCCCC"}, 0.5f));
    preferences.thermodynamicModel = PPreferences::kClassicModel;
    preferences.ApplyAnalysisConditions();
}

}  // namespace
