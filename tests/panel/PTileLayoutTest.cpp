#include "PanelRun.h"
#include "panel/PTileAmpliconSearch.h"
#include "panel/PTileLayout.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace {

// Every primer with its place and pool, every gap with its reason, each pool's worst dimer.
std::string Written(const PTileLayout& layout, const PTileAmpliconSearch& search)
{
    const PTileDesign& design = layout.Design();
    std::ostringstream text;
    for (const PTileDesign::Amplicon& amplicon : design.GetAmplicons()) {
        text << amplicon.number << ' ' << amplicon.pool << ' ' << amplicon.stringency << ' '
             << design.GetPrimers()[amplicon.left].sequence << '@' << amplicon.start << ' '
             << design.GetPrimers()[amplicon.right].sequence << '@' << amplicon.end << '\n';
    }
    for (const PTileDesign::Gap& gap : design.GetGaps())
        text << "gap " << gap.start << ' ' << gap.end << ' ' << PTileDesign::Gap::Describe(gap.reason) << '\n';
    for (int pool = 1; pool <= design.GetRequest().pools; ++pool) {
        const PTilePoolDimers::Worst& worst = search.Dimers().WorstOf(pool);
        text << "pool " << pool << ' ' << worst.first << ' ' << worst.second << ' ' << worst.freeEnergy << '\n';
    }
    return text.str();
}

// Bans one primer after another in one layout, each time laying out again from the Find the
// search names: the layout is the one a search given all those bans from the start lays out, and
// the amplicons before the banned primer's stay where they were.
TEST(PTileLayout, LaidOutAgainFromTheFirstChangedFindItIsTheLayoutMadeAfresh)
{
    const std::optional<std::string> genome = PanelRun::LambdaGenome();
    if (!genome)
        GTEST_SKIP() << PanelRun::kLambdaFile << " is missing: install Debian's bowtie2-examples";
    PTileRequest request = PTileRequest::MakeDefault();
    request.regions = {{0, 6000}, {9000, 13000}};
    const PTileReference reference("lambda", *genome);
    PanelRun run;
    const AnalysisConditions conditions = PAnalysisSettings::Current().GetConditions();
    PanelRun::Progress progress;
    PTileAmpliconSearch search(request, reference, run.preferences, conditions);
    PTileLayout layout(request, reference);
    ASSERT_TRUE(layout.Continue(search, progress));
    const std::size_t amplicons = layout.Design().GetAmplicons().size();
    ASSERT_GT(amplicons, 20u);
    std::set<std::string> banned;
    // A left primer early on, then right primers further along, in the second region and last.
    for (const std::size_t amplicon : {amplicons / 4, amplicons / 2, amplicons - 4, amplicons - 1}) {
        const PTileDesign before = layout.Design();
        const PTileDesign::Amplicon& target = before.GetAmplicons().at(amplicon);
        const std::string primer = before.GetPrimers()[amplicon == amplicons / 4 ? target.left : target.right].sequence;
        banned.insert(primer);
        const std::size_t find = search.Ban({primer});
        ASSERT_GT(find, 0u);
        layout.RewindTo(find, search);
        ASSERT_LE(layout.Design().GetAmplicons().size(), amplicon);
        ASSERT_TRUE(layout.Continue(search, progress));
        for (std::size_t kept = 0; kept < amplicon; ++kept) {
            EXPECT_EQ(layout.Design().GetAmplicons().at(kept).start, before.GetAmplicons()[kept].start) << kept;
            EXPECT_EQ(layout.Design().GetAmplicons().at(kept).end, before.GetAmplicons()[kept].end) << kept;
        }

        PTileAmpliconSearch afresh(request, reference, run.preferences, conditions);
        EXPECT_EQ(afresh.Ban(banned), 0u);
        PTileLayout made(request, reference);
        ASSERT_TRUE(made.Continue(afresh, progress));
        EXPECT_EQ(Written(layout, search), Written(made, afresh)) << "after banning " << primer;
    }
}

// A ban names the first Find that looked at the primer, even when a later one looked at it
// again, and a Find gone back over looks anew: the Finds before the one named found what they
// will find again.
TEST(PTileLayout, ABanNamesTheFirstFindThatLookedAtThePrimer)
{
    const std::optional<std::string> genome = PanelRun::LambdaGenome();
    if (!genome)
        GTEST_SKIP() << PanelRun::kLambdaFile << " is missing: install Debian's bowtie2-examples";
    const PTileRequest request = PTileRequest::MakeDefault();
    const PTileReference reference("lambda", *genome);
    PanelRun run;
    PTileAmpliconSearch search(request, reference, run.preferences, PAnalysisSettings::Current().GetConditions());
    const PTileAmpliconSearch::Window first{0, 40}, second{4000, 4040};
    const std::optional<PTileAmpliconSearch::Found> one = search.Find(first, 1).found;
    const std::optional<PTileAmpliconSearch::Found> other = search.Find(second, 1).found;
    ASSERT_TRUE(one && other);
    // Gone back to the first Find, the second window is looked at first, then the first again.
    search.RewindTo(0, 0);
    ASSERT_TRUE(search.Find(second, 1).found);
    ASSERT_TRUE(search.Find(first, 1).found);
    ASSERT_TRUE(search.Find(first, 1).found);
    EXPECT_EQ(search.Ban({other->right.sequence}), 0u);
    EXPECT_EQ(search.Ban({one->left.sequence}), 1u);
    EXPECT_EQ(search.Ban({"ACGTACGTACGTACGTACGT"}), 3u);
}

}  // namespace
