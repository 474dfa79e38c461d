#include "PanelRun.h"
#include "panel/PTileAmpliconSearch.h"
#include "panel/PTileReference.h"
#include "panel/PTileRequest.h"
#include "primer/PAnalysisSettings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// The first pair found in lambda's first 2,000 bases from left primers at 0-36 reaching base 400,
// its end limited to before `endsBefore`.
std::optional<PTileAmpliconSearch::Found> FirstPair(const std::string& letters, int32_t endsBefore)
{
    PanelRun run;
    const PTileRequest request = PTileRequest::MakeDefault();
    const PTileReference reference("lambda", letters.substr(0, 2000));
    PTileAmpliconSearch search(request, reference, run.preferences, PAnalysisSettings::Current().GetConditions());
    PTileAmpliconSearch::Window window{0, 36, 400};
    window.endsBefore = endsBefore;
    return search.Find(window, 1).found;
}

}  // namespace

// A pair chosen again must end before the amplicon after it ends, or it would hold that one
// whole: a limit on the pair's own end drops it, one base past its end keeps it.
TEST(PTileAmpliconSearch, APairEndsBeforeTheWindowsLimit)
{
    const std::optional<std::string> genome = PanelRun::LambdaGenome();
    if (!genome)
        GTEST_SKIP() << PanelRun::kLambdaFile << " is missing: install Debian's bowtie2-examples";
    const std::optional<PTileAmpliconSearch::Found> unlimited = FirstPair(*genome, 2000);
    ASSERT_TRUE(unlimited);
    const int32_t end = unlimited->amplicon.end;
    const std::optional<PTileAmpliconSearch::Found> onePast = FirstPair(*genome, end + 1);
    ASSERT_TRUE(onePast);
    EXPECT_EQ(onePast->amplicon.start, unlimited->amplicon.start);
    EXPECT_EQ(onePast->amplicon.end, end);
    const std::optional<PTileAmpliconSearch::Found> onIt = FirstPair(*genome, end);
    EXPECT_TRUE(!onIt || onIt->amplicon.end < end) << "found one ending at " << onIt->amplicon.end;
}
