// The products compared with those of EMBOSS primersearch, an independent program run on the
// same files. It allows mismatches as a percentage of the primer (15 % of 20 bases: 3), has
// no 3'-end rule and no length limit, so where those decide it finds more than we do.

#include "background/PBackgroundIndex.h"
#include "background/PBackgroundReader.h"
#include "background/POffTargetFinder.h"
#include "background/PlantedCases.h"
#include "background/PrimersearchRun.h"
#include "store/PSilentProgress.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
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

TEST(PrimersearchComparison, SameProductsWhereTheRulesAgreeAndNeverOneItLacks)
{
    for (const PlantedCase& planted : PlantedCases::All()) {
        TemporaryFolder folder;
        std::string background = folder.PathOf("background.fa");
        TemporaryFolder::WriteAll(background, Fasta(planted));
        auto peer = PrimersearchRun::Of(background, {{PlantedCases::kForward, PlantedCases::kReverse}}, 15,
                                        folder.Folder().string());
        ASSERT_TRUE(peer.has_value());

        PBackgroundReader reader;
        PSilentProgress progress;
        ASSERT_EQ(reader.Read({background}, progress), PBackgroundReader::Outcome::kRead) << reader.Message();
        POffTargetFinder finder(reader.Index(), POffTargetLimits{});
        std::set<Row> ours = PrimersearchRun::RowsOf(finder.Find(PlantedCases::kForward, PlantedCases::kReverse));
        const std::set<Row>& theirs = peer->front();
        if (planted.peerAgrees) {
            EXPECT_EQ(ours, theirs) << planted.what;
        } else {
            EXPECT_TRUE(std::includes(theirs.begin(), theirs.end(), ours.begin(), ours.end())) << planted.what;
            EXPECT_GT(theirs.size(), ours.size()) << planted.what;
        }
    }
}

} // namespace
