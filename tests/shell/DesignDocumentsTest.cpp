#include "ShellFixture.h"

#include "common/CommandIds.h"
#include "database/PPrimerDatabaseDoc.h"
#include "database/PPrimerDatabaseDocument.h"
#include "database/PPrimerDatabaseHost.h"
#include "database/PPrimerDatabaseWindow.h"
#include "primer/PCPrimer.h"
#include "primer/PPair.h"
#include "search/PPrimerDesignDocument.h"
#include "widgets/PMarkGrid.h"

namespace {

class DesignDocumentsTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        StartProgram();
    }

    PPrimerDesignDocument& OpenDesign()
    {
        app->DoMenuCommand(CommandIds::kPrimerDesignItem);
        PPrimerDesignDocument* design = app->GetPrimerDesignDocument();
        EXPECT_NE(design, nullptr);
        return *design;
    }

    PPrimerDatabaseDocument& OpenDatabase(PPrimerDesignDocument& design)
    {
        design.DoMenuCommand(CommandIds::kSaveToDatabaseItem);
        PPrimerDatabaseDocument* database = design.GetPrimerDatabase();
        EXPECT_NE(database, nullptr);
        EXPECT_NE(database->GetWindow(), nullptr);
        return *database;
    }
};

TEST_F(DesignDocumentsTest, TheNextDesignTakesOverThePrimerDatabasesAndShowsItsOwnPair)
{
    OpenDna(FixtureFolder(), {"genbank.seq"});
    PPrimerDatabaseDocument& database = OpenDatabase(OpenDesign());

    // Another sequence replaces the design; the databases go on to the next one.
    responder.AnswerPrompt("Ok");
    OpenDna(FixtureFolder(), {"pvtr12.gb"});
    ASSERT_EQ(app->GetPrimerDesignDocument(), nullptr);
    PPrimerDesignDocument& next = OpenDesign();
    ASSERT_EQ(next.GetPrimerDatabase(), &database);

    OpenDatabase(next);
    const PPair& pair = *next.GetDoc().GetCurrentPair();
    PPrimerDatabaseWindow& window = *database.GetWindow();
    ASSERT_EQ(window.GetPairGrid()->GetNumRows(), 3);
    const std::vector<PCPrimer> shown = window.GetHost().GetCurrentPairPrimers();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].GetSequence(), pair.GetSense()->GetSequence());
    EXPECT_EQ(shown[1].GetSequence(), pair.GetAntisense()->GetSequence());
}

}  // namespace
