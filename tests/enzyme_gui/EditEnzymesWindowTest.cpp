/*
 * Drives the enzyme and motif list editor and checks what it shows and what it stores. The fixture
 * builds one list of three enzymes and one of a single motif, each with a model and a controller,
 * plus a counter that records change notices. A test hands its steps to Edit, which queues them
 * and then opens the editor; within those steps, the answers to a nested dialog or prompt are
 * queued before the click that raises it. Changes stay in the window until OK, so the shown lines
 * are read during the edit and the list after it.
 */
#include "GuiTest.h"
#include "support/ButtonImages.h"

#include "enzyme_gui/PEditEnzymeDialog.h"
#include "enzyme_gui/PEditEnzymesWindow.h"
#include "enzyme/PEnzyme.h"
#include "enzyme_gui/PEnzymeEntryLineText.h"
#include "enzyme/PEnzymeList.h"
#include "enzyme_gui/PEnzymeListModel.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CController.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_NCheckBox.h"
#include "platform/classlib/PWR_NListBox.h"
#include "platform/classlib/PWR_NTextEdit.h"
#include "platform/collect/RWOrdered.h"
#include "platform/toolkit/xvt_cb.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

PEnzyme* Record(const char* name, const char* site, bool heat = false)
{
    // The second argument follows from the site: 1 when it has no '^', as in TATAAA, and 0 when it
    // has one, as in G^AATTC.
    auto* record = new PEnzyme(name, RWCString(site).first('^') == RW_NPOS ? 1 : 0);
    record->SetSite(site);
    record->SetHeatInactivated(heat ? 1 : 0);
    return record;
}

// The windows that depend on a list hear of its changes.
class NoticeCounter : public PWR_CNotifier {
public:
    // Keeps each code in order of arrival, so a test can check how many notices came as well as
    // which.
    void DoUpdateModel(long, long code, const PWR_CModel*) override { codes.push_back(code); }
    std::vector<long> codes;
};

class EditEnzymesWindowTest : public GuiTest {
protected:
    void SetUp() override
    {
        // EcoRI, BamHI, HindIII is not alphabetical, so the stored order can be told apart from
        // the sorted order the window shows.
        auto* all = new RWOrdered;
        all->append(Record("EcoRI", "G^AATTC", true));
        all->append(Record("BamHI", "G^GATCC"));
        all->append(Record("HindIII", "A^AGCTT"));
        auto* selected = new RWOrdered;
        // The selection holds the same EcoRI pointer as the full list, not a second record, so
        // deleting that enzyme has to take it out of both.
        selected->append(all->at(0));
        enzymes = std::make_unique<PEnzymeList>(PEnzymeList::enzymes, all, selected);
        auto* motifAll = new RWOrdered;
        motifAll->append(Record("TATA", "TATAAA"));
        motifs = std::make_unique<PEnzymeList>(PEnzymeList::motifs, motifAll, new RWOrdered);
        enzymeModel = std::make_unique<PEnzymeListModel>(*enzymes);
        motifModel = std::make_unique<PEnzymeListModel>(*motifs);
        enzymeController = std::make_unique<PWR_CController>(enzymeModel.get());
        motifController = std::make_unique<PWR_CController>(motifModel.get());
        // One counter listens to both controllers, so a notice sent through either lands in the
        // same vector.
        enzymeController->AddDependent(&notices);
        motifController->AddDependent(&notices);
    }

    // Opens the editor of the list and works it with the driver.
    void Edit(PEnzymeList& list, std::function<void(PEditEnzymesWindow&)> driver)
    {
        // The reference cast throws std::bad_cast if another kind of window opens, instead of
        // handing the driver a wrong object.
        responder.DriveModal([driver](PWR_CWindow& window) { driver(dynamic_cast<PEditEnzymesWindow&>(window)); });
        // The list is told by its address: the enzyme list gets the enzyme controller and anything
        // else the motif controller, so pass only one of the fixture's two lists.
        const long controller = &list == enzymes.get() ? enzymeController->GetId() : motifController->GetId();
        // Opened only after the driver is queued, so that the window finds it waiting.
        new PEditEnzymesWindow(nullptr, list, controller);
        WindowProbe::Settle();
    }

    // Queues the Add or Edit dialog's driver: it fills the fields and presses OK.
    void FillDialog(const std::string& title, const std::string& name, const std::string& site,
                    std::function<void(PEditEnzymeDialog&)> more = nullptr)
    {
        // Everything is captured by value, since this call has returned by the time the dialog
        // opens.
        responder.DriveModal([=](PWR_CWindow& window) {
            auto& dialog = dynamic_cast<PEditEnzymeDialog&>(window);
            EXPECT_EQ(dialog.GetTitle(), title);
            // Add offers the first free generated name.
            if (title.rfind("Add", 0) == 0) {
                EXPECT_EQ(dialog.GetNameField()->GetText(), "<new:0>");
            }
            // Typing adds to what a field already holds, so without clearing, the generated name
            // would stay mixed with the typed one.
            WindowProbe::ClearField(*dialog.GetNameField());
            WindowProbe::Type(*dialog.GetNameField(), name);
            WindowProbe::ClearField(*dialog.GetSiteField());
            WindowProbe::Type(*dialog.GetSiteField(), site);
            // The extra step runs before OK is pressed, while the heat box or the description can
            // still be set. An empty function is skipped.
            if (more)
                more(dialog);
            WindowProbe::ClickImage(dialog, kOkImage);
            // A refused entry would leave the dialog open, so this also shows that the name and
            // site were accepted.
            EXPECT_TRUE(dialog.IsClosed());
        });
    }

    // Reads the names in the order shown, which is sorted, whereas NamesOf reads a stored
    // collection in its own order.
    static Names Lines(PEditEnzymesWindow& window)
    {
        Names names;
        for (int line = 0; line < window.GetItemList()->GetCount(); ++line)
            names.push_back(window.GetItemList()->GetItem(line));
        return names;
    }

    static Names NamesOf(const RWCollection& items)
    {
        Names names;
        for (const RWCollectable* item : items)
            names.push_back(static_cast<const PEnzyme*>(item)->GetName().str());
        return names;
    }

    static const PEnzyme& Named(const PEnzymeList& list, const std::string& name)
    {
        for (const RWCollectable* item : *list.GetAllItems()) {
            if (static_cast<const PEnzyme*>(item)->GetName().str() == name)
                return *static_cast<const PEnzyme*>(item);
        }
        // ADD_FAILURE marks the test as failed but does not stop it, and a reference has to be
        // returned, so the first record is used. That needs a list with at least one record.
        ADD_FAILURE() << "no record " << name;
        return *static_cast<const PEnzyme*>(list.GetAllItems()->first());
    }

    // Members are destroyed in reverse order, so the controllers go before the models they were
    // given, and the models before the lists.
    std::unique_ptr<PEnzymeList> enzymes;
    std::unique_ptr<PEnzymeList> motifs;
    std::unique_ptr<PEnzymeListModel> enzymeModel;
    std::unique_ptr<PEnzymeListModel> motifModel;
    std::unique_ptr<PWR_CController> enzymeController;
    std::unique_ptr<PWR_CController> motifController;
    NoticeCounter notices;
};

TEST_F(EditEnzymesWindowTest, OpensOnTheFirstNameWithItsStrandsAndHeatText)
{
    Edit(*enzymes, [](PEditEnzymesWindow& window) {
        EXPECT_EQ(window.GetTitle(), "Edit Enzymes");
        // Sorting puts BamHI at position 0, so the click on position 1 below picks EcoRI.
        EXPECT_EQ(Lines(window), (Names{"BamHI", "EcoRI", "HindIII"}));
        EXPECT_EQ(window.GetItemList()->GetSelectPosition(), 0);
        EXPECT_EQ(window.GetNameText()->GetText(), "BamHI");
        EXPECT_EQ(window.GetHeatText()->GetText(), "");
        EXPECT_TRUE(window.GetDeleteButton()->IsEnabled());
        WindowProbe::ClickItem(*window.GetItemList(), 1);
        // G^AATTC is cut after base 1 of 6. The other strand is cut at the mirrored place, 6 - 1 =
        // 5 bases from the left, and a blank marks that spot in the top line. The bottom line is
        // the complement with the two marks exchanged.
        EXPECT_EQ(window.GetTopStrand()->GetText(), "5'..G^AATT C..3'");
        EXPECT_EQ(window.GetBottomStrand()->GetText(), "3'..C TTAA^G..5'");
        // The text ends in a blank because the degree sign and the C stand in a text of their own,
        // checked next.
        EXPECT_EQ(window.GetHeatText()->GetText(), "Heat inactivated by 20' at 65 ");
        EXPECT_EQ(window.GetDegreeText()->GetText(), "\u00B0C");
        EXPECT_TRUE(WindowProbe::ClippedTexts(window).empty());
        WindowProbe::ClickImage(window, kCancelImage);
    });
}

TEST_F(EditEnzymesWindowTest, AddEditAndDeleteAnEnzymeReachTheListOnlyOnOk)
{
    Edit(*enzymes, [this](PEditEnzymesWindow& window) {
        // Queued before the Add click, because that click opens the dialog this driver works.
        FillDialog("Add Enzyme", "Vant1", "GC^ATGC", [](PEditEnzymeDialog& dialog) {
            WindowProbe::ClickControl(*dialog.GetHeatBox());
            EXPECT_TRUE(WindowProbe::ClippedTexts(dialog).empty());
        });
        WindowProbe::ClickImage(window, kAddImage);
        EXPECT_EQ(Lines(window), (Names{"BamHI", "EcoRI", "HindIII", "Vant1"}));
        EXPECT_EQ(window.GetItemList()->GetSelectPosition(), 3);
        // A cut after 2 of 6 bases puts the blank after 6 - 2 = 4.
        EXPECT_EQ(window.GetTopStrand()->GetText(), "5'..GC^AT GC..3'");
        EXPECT_EQ(window.GetBottomStrand()->GetText(), "3'..CG TA^CG..5'");
        EXPECT_EQ(window.GetHeatText()->GetText(), "Heat inactivated by 20' at 65 ");

        // Editing only the site keeps the line; a new name moves it and keeps it selected.
        FillDialog("Edit Enzyme", "Vant1", "GCA^TGC");
        WindowProbe::ClickImage(window, kEditImage);
        // A cut after 3 of 6 bases is its own mirror image, so both marks fall together and only
        // the '^' is shown.
        EXPECT_EQ(window.GetTopStrand()->GetText(), "5'..GCA^TGC..3'");
        FillDialog("Edit Enzyme", "AVant", "GCA^TGC");
        WindowProbe::ClickImage(window, kEditImage);
        // AVant sorts before BamHI, so the renamed record goes from position 3 to 0 and the other
        // three move down by one.
        EXPECT_EQ(Lines(window), (Names{"AVant", "BamHI", "EcoRI", "HindIII"}));
        EXPECT_EQ(window.GetItemList()->GetSelectPosition(), 0);

        // Position 2 is EcoRI now that AVant stands at the top.
        WindowProbe::ClickItem(*window.GetItemList(), 2);
        responder.AnswerPrompt("DELETE");
        WindowProbe::ClickImage(window, kDeleteImage);
        EXPECT_EQ(responder.GetPrompts().back().text, "Are you sure you want to delete enzyme EcoRI?");
        EXPECT_EQ(responder.GetPrompts().back().buttons, (Names{"CANCEL", "DELETE"}));
        EXPECT_EQ(Lines(window), (Names{"AVant", "BamHI", "HindIII"}));
        // The record after the deleted one is shown.
        EXPECT_EQ(window.GetNameText()->GetText(), "HindIII");
        // The editor is still open, so the stored list keeps its first names and order and no
        // notice has gone out.
        EXPECT_EQ(NamesOf(*enzymes->GetAllItems()), (Names{"EcoRI", "BamHI", "HindIII"}));
        EXPECT_TRUE(notices.codes.empty());
        WindowProbe::ClickImage(window, kOkImage);
    });
    // After OK the stored records have the window's sorted order, not the order in which they were
    // first appended.
    EXPECT_EQ(NamesOf(*enzymes->GetAllItems()), (Names{"AVant", "BamHI", "HindIII"}));
    // The new record is selected for analysis; the deleted one left the selection.
    EXPECT_EQ(NamesOf(*enzymes->GetSelectedItems()), (Names{"AVant"}));
    const PEnzyme& added = Named(*enzymes, "AVant");
    EXPECT_EQ(added.GetSite(), RWCString("GCA^TGC"));
    // The heat box was clicked only in the Add dialog. Both edits retyped just the name and site,
    // so this shows that an edit keeps the fields it does not touch.
    EXPECT_EQ(added.IsHeatInactivated(), 1);
    // One notice covers the whole session, although it held an add, two edits and a delete.
    EXPECT_EQ(notices.codes, (std::vector<long>{PEnzymeList::changeAll}));
}

TEST_F(EditEnzymesWindowTest, AddEditAndDeleteAMotifWithItsDescription)
{
    Edit(*motifs, [this](PEditEnzymesWindow& window) {
        EXPECT_EQ(window.GetTitle(), "Edit Motifs");
        const std::string description(75, 'd');
        FillDialog("Add Motif", "CAAT", "GGCCAATCT", [description](PEditEnzymeDialog& dialog) {
            // A limit of 90 is past the end, so substr returns all 75 letters.
            WindowProbe::Type(*dialog.GetDescriptionField(), description.substr(0, 90));
            EXPECT_TRUE(WindowProbe::ClippedTexts(dialog).empty());
        });
        WindowProbe::ClickImage(window, kAddImage);
        EXPECT_EQ(Lines(window), (Names{"CAAT", "TATA"}));
        EXPECT_EQ(window.GetMotifText()->GetText(), "GGCCAATCT");
        // The box breaks 75 letters into lines of 30, 30 and 15. The breaks belong to the display:
        // the stored description checked at the end is one unbroken string.
        EXPECT_EQ(window.GetDescriptionBox()->GetText(),
                  std::string(30, 'd') + "\n" + std::string(30, 'd') + "\n" + std::string(15, 'd'));
        // No step for the description is given, so it has to survive the change of site.
        FillDialog("Edit Motif", "CAAT", "GCCAAT");
        WindowProbe::ClickImage(window, kEditImage);
        EXPECT_EQ(window.GetMotifText()->GetText(), "GCCAAT");
        // CAAT sorts first, so position 1 is TATA. It may be deleted because CAAT remains.
        WindowProbe::ClickItem(*window.GetItemList(), 1);
        responder.AnswerPrompt("DELETE");
        WindowProbe::ClickImage(window, kDeleteImage);
        EXPECT_EQ(responder.GetPrompts().back().text, "Are you sure you want to delete motif TATA?");
        EXPECT_EQ(Lines(window), (Names{"CAAT"}));
        EXPECT_TRUE(WindowProbe::ClippedTexts(window).empty());
        WindowProbe::ClickImage(window, kOkImage);
    });
    EXPECT_EQ(NamesOf(*motifs->GetAllItems()), (Names{"CAAT"}));
    const PEnzyme& motif = Named(*motifs, "CAAT");
    EXPECT_EQ(motif.GetSite(), RWCString("GCCAAT"));
    // The pointer is read on the next line, so a null has to end the test here.
    ASSERT_NE(motif.GetDescription(), nullptr);
    EXPECT_EQ(motif.GetDescription()->str(), std::string(75, 'd'));
}

TEST_F(EditEnzymesWindowTest, CancelKeepsTheListAndAnsweringCancelKeepsTheRecord)
{
    Edit(*enzymes, [this](PEditEnzymesWindow& window) {
        responder.DriveModal([](PWR_CWindow& dialog) { WindowProbe::ClickImage(dialog, kCancelImage); });
        WindowProbe::ClickImage(window, kAddImage);
        EXPECT_EQ(Lines(window), (Names{"BamHI", "EcoRI", "HindIII"}));
        responder.AnswerPrompt("CANCEL");
        WindowProbe::ClickImage(window, kDeleteImage);
        EXPECT_EQ(Lines(window), (Names{"BamHI", "EcoRI", "HindIII"}));
        // This time the dialog is accepted and the window cancelled, so Vant1 has reached the
        // window but must not reach the list.
        FillDialog("Add Enzyme", "Vant1", "GC^ATGC");
        WindowProbe::ClickImage(window, kAddImage);
        WindowProbe::ClickImage(window, kCancelImage);
    });
    // The order matters as much as the names: a cancelled editor must not leave the list sorted.
    EXPECT_EQ(NamesOf(*enzymes->GetAllItems()), (Names{"EcoRI", "BamHI", "HindIII"}));
    EXPECT_TRUE(notices.codes.empty());
}

TEST_F(EditEnzymesWindowTest, TheLastRecordIsNotDeleted)
{
    Edit(*motifs, [this](PEditEnzymesWindow& window) {
        // With a single motif in the list, Delete brings a message to acknowledge instead of the
        // question with CANCEL and DELETE.
        responder.AnswerPrompt("OK");
        WindowProbe::ClickImage(window, kDeleteImage);
        EXPECT_EQ(responder.GetPrompts().back().text, "The last item should not be deleted.");
        EXPECT_FALSE(window.GetDeleteButton()->IsEnabled());
        EXPECT_EQ(Lines(window), (Names{"TATA"}));
        WindowProbe::ClickImage(window, kOkImage);
    });
    EXPECT_EQ(NamesOf(*motifs->GetAllItems()), (Names{"TATA"}));
}

TEST_F(EditEnzymesWindowTest, RefusedEntriesKeepTheDialogOpenUntilMended)
{
    Edit(*enzymes, [this](PEditEnzymesWindow& window) {
        // This parameter hides the outer window of the same name, so inside this driver it means
        // the dialog.
        responder.DriveModal([this](PWR_CWindow& window) {
            auto& dialog = dynamic_cast<PEditEnzymeDialog&>(window);
            WindowProbe::ClearField(*dialog.GetNameField());
            WindowProbe::Type(*dialog.GetNameField(), "EcoRI");
            responder.AnswerPrompt("OK");
            WindowProbe::ClickImage(dialog, kOkImage);
            EXPECT_EQ(responder.GetPrompts().back().text, "Enzyme EcoRI already exists.");
            EXPECT_FALSE(dialog.IsClosed());
            // Blanks are not typed into a name; sites take one '^' and IUPAC letters only.
            WindowProbe::Type(*dialog.GetNameField(), " 2");
            // The blank is dropped and the 2 joins the EcoRI already in the field, which makes the
            // name unique.
            EXPECT_EQ(dialog.GetNameField()->GetText(), "EcoRI2");
            WindowProbe::ClearField(*dialog.GetSiteField());
            WindowProbe::Type(*dialog.GetSiteField(), "GA^T^Cx");
            // From GA^T^Cx the second '^' and the x are dropped, while the C typed between them is
            // kept.
            EXPECT_EQ(dialog.GetSiteField()->GetText(), "GA^TC");
            // A pasted second '^' is dropped.
            ASSERT_TRUE(xvt_cb_put_text("^AA\r\n"));
            WindowProbe::PressKey(*dialog.GetSiteField(), "Ctrl+V");
            // Only AA is left of the pasted text: its '^' and its line break are both dropped.
            EXPECT_EQ(dialog.GetSiteField()->GetText(), "GA^TCAA");
            WindowProbe::ClearField(*dialog.GetSiteField());
            // An enzyme site without '^' is refused, whereas the motif test has a plain GCCAAT
            // accepted.
            WindowProbe::Type(*dialog.GetSiteField(), "GATC");
            responder.AnswerPrompt("OK");
            WindowProbe::ClickImage(dialog, kOkImage);
            EXPECT_EQ(responder.GetPrompts().back().text, "Please designate the cut site by using ^ between bases.");
            EXPECT_FALSE(dialog.IsClosed());
            WindowProbe::ClearField(*dialog.GetSiteField());
            // Two answers are ready for this one press, and only the text of the last prompt is
            // checked.
            responder.AnswerPrompt("OK");
            responder.AnswerPrompt("OK");
            WindowProbe::ClickImage(dialog, kOkImage);
            ASSERT_GE(responder.GetPrompts().size(), 2u);
            EXPECT_EQ(responder.GetPrompts().back().text, "The recognition site must have at least one base.");
            EXPECT_FALSE(dialog.IsClosed());
            // A '^' ahead of the first base is accepted as a cut site.
            WindowProbe::Type(*dialog.GetSiteField(), "^GATC");
            WindowProbe::ClickImage(dialog, kOkImage);
            EXPECT_TRUE(dialog.IsClosed());
        });
        WindowProbe::ClickImage(window, kAddImage);
        EXPECT_EQ(Lines(window), (Names{"BamHI", "EcoRI", "EcoRI2", "HindIII"}));
        // A cut after 0 of 4 bases mirrors to one after 4, so the blank falls behind the last
        // base.
        EXPECT_EQ(window.GetTopStrand()->GetText(), "5'..^GATC ..3'");
        WindowProbe::ClickImage(window, kOkImage);
    });
    EXPECT_EQ(NamesOf(*enzymes->GetAllItems()), (Names{"BamHI", "EcoRI", "EcoRI2", "HindIII"}));
}

} // namespace
