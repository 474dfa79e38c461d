/*
 * Runs the maker of the default criteria table into a temporary folder and loads the result back
 * through PSearchCriteriaFile, so writer and reader are checked against each other. The empty
 * warning has to be checked as well as the values, because a failed load also yields defaults.
 */
#include "mkdata/PSearchCriteriaMaker.h"
#include "search/PSearchCriteriaFile.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(SearchCriteriaMaker, MakesTheDefaultTable)
{
    const TemporaryFolder temporary;
    const std::filesystem::path& folder = temporary.Folder();
    const PSearchCriteriaMaker maker;
    EXPECT_EQ(maker.GetFileName(), "SRCHCRIT.TBL");
    std::string error;
    ASSERT_TRUE(maker.Make(folder, folder / maker.GetFileName(), error)) << error;
    const PSearchCriteriaFile::Loaded loaded = PSearchCriteriaFile::Load((folder / maker.GetFileName()).string());
    EXPECT_EQ(loaded.warning, "");
    const PSearchCriteria defaults = PSearchCriteria::MakeDefault();
    EXPECT_EQ(loaded.criteria->searchType, defaults.searchType);
    EXPECT_EQ(loaded.criteria->primerLength, 20);
    EXPECT_EQ(loaded.criteria->criterionMax[PSearchCriteria::kGc], 60.0f);
}
