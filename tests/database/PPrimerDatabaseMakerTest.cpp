#include "support/TemporaryFolder.h"

#include "database/PPrimerDatabaseTable.h"
#include "mkdata/PPrimerDatabaseMaker.h"
#include "mkdata/PTableMakers.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(PrimerDatabaseMakerTest, MakesOneEmptyDatabaseAmongTheDefaultTables)
{
    const TemporaryFolder temporary;
    const PPrimerDatabaseMaker maker;
    EXPECT_EQ(maker.GetFileName(), "PRIMERDB.TBL");
    std::string error;
    const std::string path = temporary.PathOf("PRIMERDB.TBL");
    ASSERT_TRUE(maker.Make(temporary.Folder(), path, error)) << error;
    EXPECT_EQ(TemporaryFolder::ReadAll(path), "1\n0\n9\nMyPrimers\n");
    const PPrimerDatabaseTable::Loaded loaded = PPrimerDatabaseTable::Read(path);
    EXPECT_EQ(loaded.status, PPrimerDatabaseTable::Status::Read);

    const auto makers = AllTableMakers();
    EXPECT_TRUE(std::any_of(makers.begin(), makers.end(),
                            [](const auto& each) { return each->GetFileName() == "PRIMERDB.TBL"; }));
}
