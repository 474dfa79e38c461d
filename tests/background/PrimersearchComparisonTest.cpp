// The products compared with those of EMBOSS primersearch, an independent program run on the
// same files. It allows mismatches as a percentage of the primer (15 % of 20 bases: 3), has
// no 3'-end rule and no length limit, so where those decide it finds more than we do.

#include "background/PBackgroundIndex.h"
#include "background/PBackgroundReader.h"
#include "background/POffTargetFinder.h"
#include "background/PlantedCases.h"
#include "background/PrimersearchDifference.h"
#include "background/PrimersearchRun.h"
#include "store/PSilentProgress.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <numeric>
#include <set>

namespace {

using Row = PrimersearchRun::Row;

std::string Fasta(const PlantedCase& planted)
{
    std::string text;
    for (const auto& [name, bases] : planted.records)
        text += ">" + name + "\n" + bases + "\n";
    return text;
}

// Every planted case given to both as it stands: each product only one of them finds must be
// one primersearch finds for lack of one of our rules, shown on the product's bases.
TEST(PrimersearchComparison, SameProductsOrTheirsAloneForOneOfOurRules)
{
    std::array<int, 4> counts{};
    for (const PlantedCase& planted : PlantedCases::All()) {
        TemporaryFolder folder;
        std::string background = folder.PathOf("background.fa");
        TemporaryFolder::WriteAll(background, Fasta(planted));
        const POffTargetFinder::PrimerPair pair{PlantedCases::kForward, PlantedCases::kReverse};
        auto peer = PrimersearchRun::Of(background, {pair}, 15, folder.Folder().string());
        ASSERT_TRUE(peer.has_value());

        PBackgroundReader reader;
        PSilentProgress progress;
        ASSERT_EQ(reader.Read({background}, progress), PBackgroundReader::Outcome::kRead) << reader.Message();
        POffTargetFinder finder(reader.Index(), POffTargetLimits{});
        std::set<Row> ours = PrimersearchRun::RowsOf(finder.Find(pair.first, pair.second));
        const PrimersearchDifference::Records records(planted.records.begin(), planted.records.end());
        const int unexplained = counts[std::size_t(PrimersearchDifference::Kind::unexplained)];
        PrimersearchDifference::Count(ours, peer->front(), records, pair, PrimersearchDifference::kOurRules, counts);
        EXPECT_EQ(counts[std::size_t(PrimersearchDifference::Kind::unexplained)], unexplained)
            << planted.what << ": a product differs by no cause shown";
    }
    const int all = std::accumulate(counts.begin(), counts.end(), 0);
    for (std::size_t kind = 0; kind < counts.size(); ++kind)
        std::printf("%6.2f %%  %s\n", 100.0 * counts[kind] / all, PrimersearchDifference::kNames[kind]);
    EXPECT_GT(counts[std::size_t(PrimersearchDifference::Kind::same)], 0);
}

} // namespace
