/*
 * Takes a user-made enzyme through adding, searching, printing, editing and deleting on a sequence
 * where its site occurs at known bases, then checks what Cancel keeps and what it takes back.
 * Every modal window is worked by a driver queued on the responder before the click or command
 * that opens it. The drivers nest: the analysis window's driver queues the editor's, which queues
 * the entry dialog's. Rounds share the one site analysis document, so the lists and the sites
 * window left by one round are the starting point of the next.
 */
#include "ShellFixture.h"
#include "support/ButtonImages.h"
#include "support/PdfText.h"

#include "TemporaryFolder.h"
#include "store/PSequence.h"
#include "store/PSequenceDoc.h"
#include "common/CommandIds.h"
#include "enzyme_gui/PEditEnzymeDialog.h"
#include "enzyme_gui/PEditEnzymesWindow.h"
#include "enzyme/PEnzyme.h"
#include "enzyme_gui/PEnzymeEntryLineText.h"
#include "enzyme_gui/PPrintAnalysisDialog.h"
#include "enzyme_gui/PSiteAnalysisDoc.h"
#include "enzyme_gui/PSiteAnalysisWindow.h"
#include "enzyme_gui/PSitesWindow.h"
#include "platform/classlib/PWR_CMenuBar.h"
#include "platform/classlib/PWR_CTable.h"
#include "platform/classlib/PWR_NCheckBox.h"
#include "platform/classlib/PWR_NListBox.h"
#include "platform/toolkit/xvt_print_printers.h"
#include "print/PWR_CPrintMgr.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <regex>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// Compares whole entries, letter case included. Names in the list boxes have no leading space,
// unlike the cells of the sites table.
bool Holds(const Names& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The multiple cloning site of pMCS1; GGCCGC stands at bases 40 to 45.
class SiteEditorsTest : public ShellTest {
protected:
    // The order matters: the base set-up first, then start-up, and only a started program can open
    // the sequence through its menu.
    void SetUp() override
    {
        ShellTest::SetUp();
        StartProgram();
        OpenDna(std::string(VANTIRO_FIXTURES) + "/enzyme", {"mcs.gb"});
    }

    // Valid only after a start-up that succeeded; a failed one leaves no site analysis document.
    PSiteAnalysisDoc& Sites() const { return *app->GetSiteAnalysisDocument(); }

    // Restriction Enzymes from the menu; the driver works the analysis window.
    void Analyse(std::function<void(PSiteAnalysisWindow&)> driver)
    {
        // Queued before the command because a modal window keeps control until it closes. The
        // driver must therefore close it, and a window of another type makes the reference cast
        // throw.
        responder.DriveModal([driver](PWR_CWindow& window) { driver(dynamic_cast<PSiteAnalysisWindow&>(window)); });
        app->DoMenuCommand(CommandIds::kRestrictionEnzymesItem);
        WindowProbe::Settle();
    }

    // Queues the editor's driver, which queues the Add or Edit dialog's on its own.
    void QueueEditor(std::function<void(PEditEnzymesWindow&)> driver)
    {
        // The lambda holds its own copy of the driver, since this method returns before the editor
        // opens.
        responder.DriveModal([driver](PWR_CWindow& window) { driver(dynamic_cast<PEditEnzymesWindow&>(window)); });
    }

    // Serves Add and Edit alike: both fields are cleared before typing, so it makes no difference
    // whether the dialog opens empty or filled in. The caret in the site marks the cut.
    void QueueEntry(const std::string& name, const std::string& site)
    {
        responder.DriveModal([name, site](PWR_CWindow& window) {
            auto& dialog = dynamic_cast<PEditEnzymeDialog&>(window);
            WindowProbe::ClearField(*dialog.GetNameField());
            WindowProbe::Type(*dialog.GetNameField(), name);
            WindowProbe::ClearField(*dialog.GetSiteField());
            WindowProbe::Type(*dialog.GetSiteField(), site);
            WindowProbe::ClickImage(dialog, kOkImage);
        });
    }

    // An entry must equal the name exactly; when none does, the selection stays as it was.
    static void SelectLine(PWR_NListBox& list, const std::string& name)
    {
        for (int i = 0; i < list.GetCount(); ++i) {
            if (list.GetItem(i) == name)
                WindowProbe::ClickItem(list, i);
        }
    }

    // Only the name chosen, as the user does with Del and Add; then OK.
    static void SearchFor(PSiteAnalysisWindow& window, const std::string& name)
    {
        // Everything chosen is taken out first, so the search covers this one name whatever
        // earlier rounds left chosen.
        PWR_NListBox& chosen = *window.GetSelectedList();
        for (int i = 0; i < chosen.GetCount(); ++i)
            chosen.SelectItem(i);
        WindowProbe::ClickImage(window, kRemoveFromListImage);
        PWR_NListBox& all = *window.GetAllList();
        // Each line's state is set outright, so a line still selected from before is deselected
        // and Add brings over just the one name.
        for (int i = 0; i < all.GetCount(); ++i)
            all.SelectItem(i, all.GetItem(i) == name);
        WindowProbe::ClickImage(window, kAddToListImage);
        if (window.GetOccurrenceBox()->IsChecked())
            WindowProbe::ClickControl(*window.GetOccurrenceBox());
        // The occurrence limit is off by now, so the number of sites cannot drop the enzyme from
        // the results. This click runs the search and closes the window.
        WindowProbe::ClickImage(window, kOkImage);
    }
};

TEST_F(SiteEditorsTest, AnEnzymeOfOnesOwnIsFoundPrintedEditedAndDeleted)
{
    // Add from the analysis window's Edit: the new enzyme is listed and chosen at once.
    Analyse([this](PSiteAnalysisWindow& window) {
        QueueEditor([this](PEditEnzymesWindow& editor) {
            // Must be queued ahead of the click on Add, which opens the entry dialog and returns
            // only when that is closed.
            QueueEntry("Vant1", "GGCC^GC");
            WindowProbe::ClickImage(editor, kAddImage);
            WindowProbe::ClickImage(editor, kOkImage);
        });
        WindowProbe::ClickImage(window, kEditImage);
        // The click above returned after the editor had closed, so both lists already show its
        // outcome.
        EXPECT_TRUE(Holds(WindowProbe::ItemsOf(*window.GetAllList()), "Vant1"));
        EXPECT_TRUE(Holds(WindowProbe::ItemsOf(*window.GetSelectedList()), "Vant1"));
        SearchFor(window, "Vant1");
    });
    ASSERT_NE(Sites().GetSitesWindow(), nullptr);
    PWR_CTable& table = *Sites().GetSitesWindow()->GetTable();
    EXPECT_EQ(table.GetShownText(0, 1), " Vant1");
    // The table names the base right after the cut: the site starts at base 40, GGCC^GC cuts after
    // its fourth base, 43, and so 44 is shown.
    EXPECT_EQ(table.GetShownText(0, 4), " 44");

    // Print from the sites window's menu.
    if (!xvt_print_has_printer()) {
        PWR_CPrintMgr::ConstructPrintMgr()->SetProductName("Vantiro");
        const TemporaryFolder output;
        const std::string pdf = output.PathOf("sites.pdf");
        responder.DriveModal([](PWR_CWindow& window) {
            EXPECT_EQ(window.GetTitle(), "Print Restriction Enzyme Analysis");
            WindowProbe::ClickImage(window, kPrintImage);
        });
        // Both answers wait in the queue because the prompt and the file dialog come up while the
        // print command is still running.
        responder.AnswerPrompt("OK");
        responder.AnswerFile(pdf);
        ASSERT_TRUE(Sites().GetSitesWindow()->GetMenuBar()->IsEnabled(CommandIds::kPrintItem));
        Sites().GetSitesWindow()->DoMenuCommand(CommandIds::kPrintItem);
        WindowProbe::Settle();
        const std::string report = PdfText(pdf);
        // Spacing in the extracted text may vary, so the pattern fixes only the order of the
        // cells: row 1, name, site, one cut, base 44.
        EXPECT_TRUE(std::regex_search(report, std::regex(R"(\b1\s+Vant1\s+GGCC\^GC\s+1\s+44\.)"))) << report;
        EXPECT_NE(report.find("Sequence: pMCS1"), std::string::npos) << report;
    }

    // Editing the site replaces the list: the sites window of the old site closes.
    Analyse([this](PSiteAnalysisWindow& window) {
        QueueEditor([this](PEditEnzymesWindow& editor) {
            SelectLine(*editor.GetItemList(), "Vant1");
            QueueEntry("Vant1", "GG^CCGC");
            WindowProbe::ClickImage(editor, kEditImage);
            WindowProbe::ClickImage(editor, kOkImage);
        });
        WindowProbe::ClickImage(window, kEditImage);
        // Checked before any new search, which shows that the edit itself closed the window.
        EXPECT_EQ(Sites().GetSitesWindow(), nullptr);
        SearchFor(window, "Vant1");
    });
    ASSERT_NE(Sites().GetSitesWindow(), nullptr);
    EXPECT_EQ(Sites().GetSitesWindow()->GetTable()->GetShownText(0, 2), " GG^CCGC");
    // The same six bases match, but the cut now falls after the second of them, 41, so the table
    // names base 42 instead of 44.
    EXPECT_EQ(Sites().GetSitesWindow()->GetTable()->GetShownText(0, 4), " 42");

    // Deleting it: gone from both lists of the analysis window.
    Analyse([this](PSiteAnalysisWindow& window) {
        QueueEditor([this](PEditEnzymesWindow& editor) {
            SelectLine(*editor.GetItemList(), "Vant1");
            // Delete asks before it acts, so the answer has to be queued before the click.
            responder.AnswerPrompt("DELETE");
            WindowProbe::ClickImage(editor, kDeleteImage);
            WindowProbe::ClickImage(editor, kOkImage);
        });
        WindowProbe::ClickImage(window, kEditImage);
        EXPECT_FALSE(Holds(WindowProbe::ItemsOf(*window.GetAllList()), "Vant1"));
        EXPECT_FALSE(Holds(WindowProbe::ItemsOf(*window.GetSelectedList()), "Vant1"));
        // Cancel runs no search, so no new sites window takes the place of the closed one.
        WindowProbe::ClickImage(window, kCancelImage);
    });
    EXPECT_EQ(Sites().GetSitesWindow(), nullptr);
}

// OK in the editor and Cancel in the analysis window act on different things: the enzyme added
// stays in the full list, while the choice returns to what it was when the window opened.
TEST_F(SiteEditorsTest, CancelAfterEditKeepsTheEditsAndPutsTheChoiceBack)
{
    // Filled by reference inside the driver; this works because Analyse returns only after the
    // window has closed.
    Names chosenBefore;
    Analyse([this, &chosenBefore](PSiteAnalysisWindow& window) {
        chosenBefore = WindowProbe::ItemsOf(*window.GetSelectedList());
        ASSERT_FALSE(chosenBefore.empty());
        QueueEditor([this](PEditEnzymesWindow& editor) {
            QueueEntry("Vant1", "GGCC^GC");
            WindowProbe::ClickImage(editor, kAddImage);
            WindowProbe::ClickImage(editor, kOkImage);
        });
        WindowProbe::ClickImage(window, kEditImage);
        WindowProbe::ClickImage(window, kCancelImage);
    });
    const PEnzymeList& enzymes = Sites().GetModel().GetEnzymes();
    // An enzyme made from the name alone is enough for the look-ups, which find the stored one
    // without its site.
    const PEnzyme probe(RWCString("Vant1"), 0);
    EXPECT_TRUE(enzymes.GetAllItems()->contains(&probe));
    EXPECT_FALSE(enzymes.GetSelectedItems()->contains(&probe));
    EXPECT_EQ(enzymes.GetSelectedItems()->entries(), chosenBefore.size());
}

} // namespace
