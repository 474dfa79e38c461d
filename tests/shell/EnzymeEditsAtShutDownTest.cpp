/*
 * Edits the enzyme and motif lists through scripted dialogs, closes the program, and compares the
 * table files on disk with the lists held in memory. AddAndDelete makes the edits; Contents turns
 * a list, and Stored a file, into the same comparable rows. The expected rows are taken while the
 * program still runs, because the lists are reached through it, and the files are read once the
 * close has returned.
 */
#include "ShellFixture.h"
#include "support/ButtonImages.h"

#include "InjectedWriteFailure.h"
#include "common/CommandIds.h"
#include "enzyme_gui/PEditEnzymeDialog.h"
#include "enzyme_gui/PEditEnzymesWindow.h"
#include "enzyme/PEnzyme.h"
#include "enzyme_gui/PEnzymeEntryLineText.h"
#include "enzyme/PEnzymeList.h"
#include "enzyme/PEnzymeTableFile.h"
#include "enzyme_gui/PSiteAnalysisDoc.h"
#include "platform/classlib/PWR_NCheckBox.h"
#include "platform/classlib/PWR_NListBox.h"
#include "platform/collect/RWCollection.h"

#include <cerrno>
#include <string>
#include <vector>

namespace {

// A record as the user sees it, and whether it is chosen for analysis.
struct Shown {
    std::string name;
    std::string site;
    int heat;
    std::string description;
    bool selected;
    bool operator==(const Shown&) const = default;
};

// Rows keep the order of the list, so comparing two results also checks that the order survived
// the file.
std::vector<Shown> Contents(const PEnzymeList& list)
{
    std::vector<Shown> shown;
    for (const RWCollectable* item : *list.GetAllItems()) {
        const auto& record = static_cast<const PEnzyme&>(*item);
        // The prefix keeps a missing description apart from an empty one: none gives "-", an empty
        // one "+", and "of my own" gives "+of my own".
        shown.push_back({record.GetName().str(), record.GetSite().str(), record.IsHeatInactivated(),
                         record.GetDescription() ? "+" + record.GetDescription()->str() : "-",
                         list.GetSelectedItems()->contains(item)});
    }
    return shown;
}

class EnzymeEditsAtShutDownTest : public ShellTest {
protected:
    PSiteAnalysisDoc& SiteDoc() { return *app->GetSiteAnalysisDocument(); }

    // Through the editor: adds an enzyme of the user's own and deletes the first of the list.
    void AddAndDelete(PEnzymeList::Kind kind, const std::string& name, const std::string& site)
    {
        // Each handler is registered before the step that opens its window: this one before the
        // editor is created, the inner one before Add is clicked.
        responder.DriveModal([this, name, site](PWR_CWindow& window) {
            responder.DriveModal([name, site](PWR_CWindow& dialogWindow) {
                auto& dialog = dynamic_cast<PEditEnzymeDialog&>(dialogWindow);
                WindowProbe::ClearField(*dialog.GetNameField());
                WindowProbe::Type(*dialog.GetNameField(), name);
                WindowProbe::ClearField(*dialog.GetSiteField());
                WindowProbe::Type(*dialog.GetSiteField(), site);
                // The dialog has no description field for one kind of list, and then the heat box
                // is clicked instead. So Vant1 ends with heat 1 and "-", VantBox with heat 0 and
                // "+of my own".
                if (dialog.GetDescriptionField() != nullptr)
                    WindowProbe::Type(*dialog.GetDescriptionField(), "of my own");
                else
                    WindowProbe::ClickControl(*dialog.GetHeatBox());
                WindowProbe::ClickImage(dialog, kOkImage);
            });
            WindowProbe::ClickImage(window, kAddImage);
            auto& editor = dynamic_cast<PEditEnzymesWindow&>(window);
            WindowProbe::ClickItem(*editor.GetItemList(), 0);
            // The answer must be waiting before Delete is clicked, since the click raises the
            // prompt.
            responder.AnswerPrompt("DELETE");
            WindowProbe::ClickImage(window, kDeleteImage);
            WindowProbe::ClickImage(window, kOkImage);
        });
        new PEditEnzymesWindow(&SiteDoc(), SiteDoc().GetModel().GetList(kind), SiteDoc().GetController(kind).GetId());
        WindowProbe::Settle();
    }

    std::vector<Shown> Stored(PEnzymeList::Kind kind)
    {
        PEnzymeTableFile::Status status = PEnzymeTableFile::Status::Read;
        RWCString error;
        const auto list =
            PEnzymeTableFile::Read(RWCString(Home("data/") + PEnzymeTableFile::FileName(kind)), kind, status, error);
        // An unreadable table records a failure here and gives no rows, so the caller's comparison
        // goes on without a null list.
        EXPECT_NE(list, nullptr) << error;
        return list ? Contents(*list) : std::vector<Shown>();
    }
};

TEST_F(EnzymeEditsAtShutDownTest, EditedListsAreWrittenAtShutDownAndReadBackEqual)
{
    StartProgram();
    AddAndDelete(PEnzymeList::enzymes, "Vant1", "GC^ATGC");
    AddAndDelete(PEnzymeList::motifs, "VantBox", "TTGACA");
    const std::vector<Shown> enzymes = Contents(SiteDoc().GetModel().GetEnzymes());
    const std::vector<Shown> motifs = Contents(SiteDoc().GetModel().GetMotifs());
    // Checked before the close: if the editor had changed nothing, file and memory would still
    // agree and the comparisons below would prove nothing. The whole row must match, including
    // that a new record is chosen for analysis.
    EXPECT_NE(std::find(enzymes.begin(), enzymes.end(), Shown{"Vant1", "GC^ATGC", 1, "-", true}), enzymes.end());
    EXPECT_NE(std::find(motifs.begin(), motifs.end(), Shown{"VantBox", "TTGACA", 0, "+of my own", true}),
              motifs.end());
    ASSERT_TRUE(app->DoClose());
    EndProgram();
    EXPECT_EQ(Stored(PEnzymeList::enzymes), enzymes);
    EXPECT_EQ(Stored(PEnzymeList::motifs), motifs);
}

TEST_F(EnzymeEditsAtShutDownTest, AFailedWriteKeepsTheEditsAndARetryWritesThem)
{
    StartProgram();
    const std::vector<Shown> before = Stored(PEnzymeList::enzymes);
    AddAndDelete(PEnzymeList::enzymes, "Vant1", "GC^ATGC");
    const std::vector<Shown> edited = Contents(SiteDoc().GetModel().GetEnzymes());
    {
        // The failure lasts for this block only, so the later close can write. Cancel turns down
        // the retry, and DoClose then returns false with the program still open.
        const InjectedWriteFailure full(ENOSPC);
        responder.AnswerPrompt("Cancel");
        EXPECT_FALSE(app->DoClose());
    }
    ASSERT_FALSE(responder.GetPrompts().empty());
    // The last prompt is taken because deleting the enzyme raised one too.
    const XvtPrompt& offer = responder.GetPrompts().back();
    EXPECT_NE(offer.text.find(Home("data/ENZYME.TBL")), std::string::npos) << offer.text;
    EXPECT_EQ(offer.buttons.front(), "Retry");
    // The failed write must leave the old file whole, and the edits must still be in memory for
    // the next close to write.
    EXPECT_EQ(Stored(PEnzymeList::enzymes), before);
    EXPECT_EQ(Contents(SiteDoc().GetModel().GetEnzymes()), edited);

    ASSERT_TRUE(app->DoClose());
    EndProgram();
    EXPECT_EQ(Stored(PEnzymeList::enzymes), edited);
}

} // namespace
