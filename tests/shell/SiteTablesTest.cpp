/*
 * Checks how the enzyme and motif lists travel between their table files and the running program:
 * a start-up with one missing, a shut-down that writes an edited choice, and a shut-down whose
 * write fails. Failures are produced by swapping the safe writer's write call for one that reports
 * a full disk a set number of times. Restarts build a new application object on the same home
 * folder, so what it reads is what the previous one left there.
 */
#include "ShellFixture.h"

#include "common/CommandIds.h"
#include "enzyme/PEnzymeList.h"
#include "enzyme_gui/PSiteAnalysisDoc.h"
#include "platform/collect/RWCollection.h"
#include "platform/collect/RWSortedVector.h"
#include "platform/collect/SafeFileWriter.h"
#include "support/DefaultTables.h"

#include <cerrno>
#include <filesystem>
#include <unistd.h>

namespace {

// The text is the same whichever of the two tables is missing, so it names neither.
constexpr const char* kMissingTables =
    "Some of the required files have been missing or corrupted. Please reinstall the application.";

// The next `count` writes of the safe writer fail as on a full disk; later ones go through.
class FailingWrites {
public:
    // Keeps the call it replaces so that the destructor can restore it at the end of the block,
    // even when an assertion leaves early. The count is shared, so use one object at a time.
    explicit FailingWrites(int count) : previous(SafeFileWriter::ReplaceWriteCall(&Write)) { left = count; }
    ~FailingWrites() { SafeFileWriter::ReplaceWriteCall(previous); }
    FailingWrites(const FailingWrites&) = delete;
    FailingWrites& operator=(const FailingWrites&) = delete;

private:
    // Fails as the system call does, with -1 and errno set. With a count of 1 the first call fails
    // and the second reaches the disk.
    static ssize_t Write(int descriptor, const void* bytes, std::size_t count)
    {
        if (left > 0) {
            --left;
            errno = ENOSPC;
            return -1;
        }
        return ::write(descriptor, bytes, count);
    }

    static inline int left = 0;
    SafeFileWriter::WriteCall previous;
};

class SiteTablesTest : public ShellTest {
protected:
    PEnzymeList& Enzymes() { return app->GetSiteAnalysisDocument()->GetModel().GetEnzymes(); }

    // The user's choice of enzymes becomes empty, as a Filter that passes nothing leaves it.
    void ChooseNoEnzymes()
    {
        // Null stands in for the full list because changeSelection replaces only the choice.
        PEnzymeList carrier(nullptr, new RWSortedVector, 6);
        PSiteAnalysisDoc& doc = *app->GetSiteAnalysisDocument();
        doc.DoChangeModel(doc.GetEnzymeControllerId(), nullptr, PEnzymeList::changeSelection, &carrier);
        ASSERT_TRUE(Enzymes().GetSelectedItems()->isEmpty());
    }
};

TEST_F(SiteTablesTest, EitherListMissingAtStartUpEndsTheProgramWithTheFatalMessageAndWritesNothing)
{
    for (const char* table : {"data/ENZYME.TBL", "data/MOTIF.TBL"}) {
        SCOPED_TRACE(table);
        const std::string other = std::string(table) == "data/ENZYME.TBL" ? "data/MOTIF.TBL" : "data/ENZYME.TBL";
        // Kept to show that shutting down after a failed start-up does not rewrite the table that
        // was present.
        const std::string otherBytes = ReadWhole(Home(other));
        std::filesystem::remove(Home(table));
        responder.AnswerPrompt("OK");
        StartProgram();
        ASSERT_EQ(responder.GetFatalMessages().size(), 1u);
        EXPECT_EQ(responder.GetFatalMessages()[0], kMissingTables);
        EXPECT_EQ(app->GetSiteAnalysisDocument(), nullptr);
        EndProgram();
        EXPECT_FALSE(std::filesystem::exists(Home(table)));
        EXPECT_EQ(ReadWhole(Home(other)), otherBytes);
        EXPECT_EQ(StoredProcessId(), 0u);
        // The next round starts a new program on a fresh copy.
        responder.Reset();
        // Skipping the five characters of "data/" leaves the bare table name. Putting the table
        // back means the second round lacks only its own.
        DefaultTables::CopyTo(table + 5, Home("data"));
        app = std::make_unique<PMainApp>();
        app->SetSplashMilliseconds(0);
        app->OpenTaskWindow(CommandIds::kMainMenuBar, "Vantiro", "Vantiro");
    }
}

TEST_F(SiteTablesTest, ShutDownWritesTheEditedChoiceBack)
{
    StartProgram();
    ChooseNoEnzymes();
    // The tables are written within DoClose, which may refuse to close; the application object
    // ends only afterwards.
    ASSERT_TRUE(app->DoClose());
    EndProgram();
    app = std::make_unique<PMainApp>();
    app->SetSplashMilliseconds(0);
    app->OpenTaskWindow(CommandIds::kMainMenuBar, "Vantiro", "Vantiro");
    StartProgram();
    EXPECT_TRUE(Enzymes().GetSelectedItems()->isEmpty());
    // A full list that is still there shows that the empty choice was read back, not caused by a
    // table that failed to load.
    EXPECT_FALSE(Enzymes().GetAllItems()->isEmpty());
}

TEST_F(SiteTablesTest, AFailedWriteAtShutDownNamesTheFileKeepsItAndTheListsAndOffersToRetry)
{
    StartProgram();
    const std::string before = ReadWhole(Home("data/ENZYME.TBL"));
    ChooseNoEnzymes();
    {
        FailingWrites full(1);
        responder.AnswerPrompt("Cancel");
        EXPECT_FALSE(app->DoClose());
    }
    ASSERT_EQ(responder.GetPrompts().size(), 1u);
    const XvtPrompt& prompt = responder.GetPrompts()[0];
    EXPECT_NE(prompt.text.find(Home("data/ENZYME.TBL")), std::string::npos) << prompt.text;
    EXPECT_EQ(prompt.buttons[0], "Retry");
    // The failed write must leave the old bytes in place, not a shortened or empty table.
    EXPECT_EQ(ReadWhole(Home("data/ENZYME.TBL")), before);
    EXPECT_FALSE(app->IsShuttingDown());
    EXPECT_TRUE(Enzymes().GetSelectedItems()->isEmpty()) << "the edited lists are still held";

    // Retry after the disk has room again writes both and lets the program close.
    {
        FailingWrites full(1);
        responder.AnswerPrompt("Retry");
        // The first write fails and brings up the prompt; the count is then 0, so the attempt
        // after Retry goes through.
        EXPECT_TRUE(app->DoClose());
    }
    EXPECT_NE(ReadWhole(Home("data/ENZYME.TBL")), before);
}

} // namespace
