#include "support/TemporaryFolder.h"

#include "enzyme/FirstBaseNumber.h"
#include "enzyme/PEnzyme.h"
#include "enzyme/PSiteAnalysisModel.h"
#include "mkdata/PEnzymeTableMaker.h"
#include "platform/collect/RWCollection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

class SiteAnalysisModelTest : public testing::Test {
protected:
    void MakeTables()
    {
        for (auto kind : {PEnzymeList::enzymes, PEnzymeList::motifs}) {
            PEnzymeTableMaker maker(kind);
            std::string error;
            ASSERT_TRUE(maker.Make(VANTIRO_SOURCE_DIR "/res/data", folder_.PathOf(maker.GetFileName()), error))
                << error;
        }
    }

    RWCString DataFolder() const { return folder_.PathOf("") ; }

    TemporaryFolder folder_;
};

} // namespace

TEST_F(SiteAnalysisModelTest, OpensBothListsAndWritesThemBack)
{
    MakeTables();
    RWCString error;
    auto model = PSiteAnalysisModel::Open(DataFolder(), error);
    ASSERT_NE(model, nullptr) << error;
    EXPECT_EQ(model->GetEnzymes().GetKind(), PEnzymeList::enzymes);
    EXPECT_EQ(model->GetMotifs().GetKind(), PEnzymeList::motifs);
    EXPECT_EQ(model->IsSearchComplete(), 1);
    EXPECT_EQ(model->GetSequenceLength(), 0);

    PEnzymeList edited(model->GetMotifs());
    edited.GetSelectedItems()->clear();
    model->GetMotifs().Change(PEnzymeList::changeAll, edited);
    ASSERT_TRUE(model->SaveTables(error)) << error;
    auto reopened = PSiteAnalysisModel::Open(DataFolder(), error);
    ASSERT_NE(reopened, nullptr) << error;
    EXPECT_TRUE(reopened->GetMotifs().GetSelectedItems()->isEmpty());
    EXPECT_EQ(reopened->GetEnzymes().GetAllItems()->entries(), model->GetEnzymes().GetAllItems()->entries());
}

TEST_F(SiteAnalysisModelTest, MissingOrDamagedListIsRefused)
{
    RWCString error;
    EXPECT_EQ(PSiteAnalysisModel::Open(DataFolder(), error), nullptr);
    EXPECT_TRUE(error.contains("ENZYME.TBL"));
    MakeTables();
    TemporaryFolder::WriteAll(folder_.PathOf("MOTIF.TBL"), "VNTC\n1\n");
    EXPECT_EQ(PSiteAnalysisModel::Open(DataFolder(), error), nullptr);
    EXPECT_TRUE(error.contains("MOTIF.TBL"));
}

TEST_F(SiteAnalysisModelTest, FailedSaveNamesTheTableAndLeavesIt)
{
    MakeTables();
    RWCString error;
    auto model = PSiteAnalysisModel::Open(DataFolder(), error);
    ASSERT_NE(model, nullptr) << error;
    std::filesystem::remove(folder_.PathOf("MOTIF.TBL"));
    std::filesystem::create_directory(folder_.PathOf("MOTIF.TBL"));
    const std::string enzymes = TemporaryFolder::ReadAll(folder_.PathOf("ENZYME.TBL"));
    EXPECT_FALSE(model->SaveTables(error));
    EXPECT_TRUE(error.contains("MOTIF.TBL"));
    EXPECT_TRUE(std::filesystem::is_directory(folder_.PathOf("MOTIF.TBL")));
    EXPECT_EQ(TemporaryFolder::ReadAll(folder_.PathOf("ENZYME.TBL")), enzymes);
}

TEST(FirstBaseNumberTest, ComesFromTheRegisteredSource)
{
    EXPECT_EQ(GetCurrentFirstBaseNumber(), 1);
    SetFirstBaseNumberSource([] { return std::int32_t{-10}; });
    EXPECT_EQ(GetCurrentFirstBaseNumber(), -10);
    SetFirstBaseNumberSource(nullptr);
    EXPECT_EQ(GetCurrentFirstBaseNumber(), 1);
}

// The sequence document's text changes, and may move, while the model is still asked about it.
TEST_F(SiteAnalysisModelTest, TheSequenceAnalysedStaysAsItWasHandedOver)
{
    MakeTables();
    RWCString error;
    auto model = PSiteAnalysisModel::Open(DataFolder(), error);
    ASSERT_NE(model, nullptr) << error;
    auto shown = std::make_unique<std::string>("TTGAATTCAG");
    model->SetSequence(*shown);
    shown->assign(4096, 'C');
    shown.reset();
    EXPECT_EQ(std::string(model->GetSequenceText(), static_cast<std::size_t>(model->GetSequenceLength())),
              "TTGAATTCAG");
}
