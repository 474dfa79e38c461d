/*
 * Calls the toolkit and class library functions and reads their effect back from Qt objects,
 * files, the text of a PDF or pixels. Timers and pending events are tested by running the event
 * loop for short, bounded waits. Modal boxes block their caller, so the answers to them are queued
 * as single-shot timers before the box is opened. Tests that need files work in a temporary folder
 * named after the test and the process, and remove it at the end. The save box tests take the
 * fixture's responder out to reach the real dialog and put it back afterwards.
 */
#include "GuiTest.h"

#include "platform/classlib/PWR_CController.h"
#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "platform/classlib/PWR_CModel.h"
#include "platform/classlib/PWR_CUnits.h"
#include "platform/classlib/PWR_PCWindow.h"
#include "platform/toolkit/XvtFont.h"
#include "platform/toolkit/XvtHelpFile.h"
#include "platform/toolkit/XvtHelpWindow.h"
#include "platform/toolkit/XvtPrintRecord.h"
#include "platform/toolkit/xvt_app.h"
#include "platform/toolkit/xvt_cb.h"
#include "platform/toolkit/xvt_dm.h"
#include "platform/toolkit/xvt_dwin.h"
#include "platform/toolkit/xvt_fsys.h"
#include "platform/toolkit/xvt_help.h"
#include "platform/toolkit/xvt_print.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <utility>
#include <vector>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The process id keeps parallel runs apart. An existing folder is accepted, so the same name gives
// the same folder within one run. The caller removes it.
fs::path TempFolder(const std::string& name)
{
    const fs::path folder = fs::temp_directory_path() / ("vantiro-" + name + "-" + std::to_string(getpid()));
    fs::create_directories(folder);
    return folder;
}

// Opens the help of a program folder whose help pages hold one paragraph each (name, text).
XVT_HELP_INFO OpenHelpWithPages(const fs::path& folder, const std::vector<std::pair<std::string, std::string>>& pages)
{
    fs::create_directories(folder / "help");
    // Each stream is a temporary that closes at the end of its statement, so the pages are on disk
    // before the help is opened.
    for (const auto& [name, text] : pages)
        std::ofstream(folder / "help" / (name + ".html")) << "<html><body><p>" << text << "</p></body></html>";
    FILE_SPEC spec;
    spec.dir.path = folder.string();
    // No file of this name is created here; it only tells the help which folder to look in, and
    // the pages come from the help folder inside it.
    spec.name = "VANTIRO5.HLP";
    return xvt_help_open_helpfile(&spec);
}

// Writes the text next to the PDF and reads it back. A failed command gives an empty string, which
// makes the caller's searches fail.
std::string RunPdfToText(const fs::path& pdf)
{
    const fs::path text = pdf.string() + ".txt";
    const std::string command = "pdftotext -layout '" + pdf.string() + "' '" + text.string() + "'";
    if (std::system(command.c_str()) != 0)
        return {};
    std::ifstream file(text);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// A report view that draws the page it is asked for, from its state.
class ReportView : public PWR_CView {
public:
    using PWR_CView::PWR_CView;
    // The page number comes from the view's state and not from a count of calls, so a page printed
    // in several bands draws the same text in each.
    void Draw(const PWR_CRect&) override
    {
        WINDOW win = GetXVTWindow();
        xvt_dwin_set_font(win, XvtFont("helvetica", XVT_FS_BOLD, 12));
        xvt_dwin_draw_text(win, 300, 400, "Report page " + std::to_string(page + 1));
    }
    int page = 0;
};

class ToolkitTest : public GuiTest {};

TEST_F(ToolkitTest, ViewPrintsThreePagesToAPdf)
{
    const fs::path pdf = TempFolder("print") / "report.pdf";
    XvtPrintRecord record;
    record.SetOutputFile(pdf.string());
    ASSERT_TRUE(xvt_print_is_valid(&record));
    long height = 0, width = 0, vertical = 0, horizontal = 0;
    // Fills in the page size and the resolution. The height is expected to exceed the width, which
    // means an upright page.
    ASSERT_TRUE(xvt_app_escape(XVT_ESC_GET_PRINTER_INFO, &record, &height, &width, &vertical, &horizontal));
    EXPECT_GT(height, width);
    EXPECT_GT(horizontal, 0);

    auto* window = new PWR_PCWindow(nullptr, PWR_CRect(0, 0, 200, 100), "Report", WSF_NONE, W_PLAIN);
    auto* view = new ReportView(window, PWR_CRect(0, 0, 200, 100));
    WINDOW printWindow = xvt_print_create_win(&record, "Report");
    ASSERT_NE(printWindow, nullptr);
    // DoPrintDraw is given no target, so the print window is set globally before the pages and
    // cleared again before it is destroyed.
    PWR_CGlobalClassLib::SetPrintWindow(printWindow);
    for (int page = 0; page < 3; ++page) {
        ASSERT_TRUE(xvt_print_open_page(&record));
        while (xvt_print_get_next_band()) {
            // The page is set before each drawing, since Draw reads nothing else to know which one
            // is wanted.
            view->page = page;
            view->DoPrintDraw(view->GetGlobalFrame());
        }
        ASSERT_TRUE(xvt_print_close_page(&record));
    }
    PWR_CGlobalClassLib::SetPrintWindow(nullptr);
    // The print job is ended before the PDF is read below.
    xvt_print_destroy_win(printWindow);
    delete window;

    const std::string text = RunPdfToText(pdf);
    const auto first = text.find("Report page 1");
    const auto second = text.find("Report page 2");
    const auto third = text.find("Report page 3");
    ASSERT_NE(first, std::string::npos) << text;
    ASSERT_NE(third, std::string::npos) << text;
    // A missing second page fails here as well: npos is larger than any position, so second <
    // third would be false.
    EXPECT_TRUE(first < second && second < third);
    // pdftotext ends each page with a form feed, so three of them also rule out an extra blank
    // page.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 3);
    fs::remove_all(pdf.parent_path());
}

TEST_F(ToolkitTest, PrinterMappingIsDotsPerInchOverAHundredAndNeverZero)
{
    EXPECT_FLOAT_EQ(PWR_CUnits::PrinterMappingFor(300), 3.0f);
    EXPECT_FLOAT_EQ(PWR_CUnits::PrinterMappingFor(600), 6.0f);
    EXPECT_FLOAT_EQ(PWR_CUnits::PrinterMappingFor(1200), 12.0f);
    // A printer that reports no resolution gets 1, so the mapping can still be divided by.
    EXPECT_FLOAT_EQ(PWR_CUnits::PrinterMappingFor(0), 1.0f);
    // The last two arguments are the printer mappings; zero and a negative value are both replaced
    // by 1.
    PWR_CUnits units(1.0f, 1.0f, 0.0f, -2.0f);
    EXPECT_FLOAT_EQ(units.GetPrinterHMapping(), 1.0f);
    EXPECT_FLOAT_EQ(units.GetPrinterVMapping(), 1.0f);
    units.SetPrinterMapping(3.0f, 6.0f);
    // The screen mapping of 1 is still in use although the printer mapping is set. The fraction is
    // cut off: 10.5 becomes 10.
    EXPECT_EQ(units.LogicalToPhysicalH(10.5f), 10);
    units.SetOutputDevice(PWR_CUnits::PRINTER);
    // 10.5 times 3 is 31.5, cut to 31. The vertical mapping is separate: 10 times 6 is 60, and 60
    // maps back to 10.
    EXPECT_EQ(units.LogicalToPhysicalH(10.5f), 31);
    EXPECT_EQ(units.LogicalToPhysicalV(10.0f), 60);
    EXPECT_FLOAT_EQ(units.PhysicalToLogicalV(60), 10.0f);
}

TEST_F(ToolkitTest, FontsMapToDejaVuAndSymbolLettersToUnicode)
{
    EXPECT_EQ(XvtFont("helvetica", XVT_FS_BOLD, 8).GetSystemFamily(), "DejaVu Sans");
    EXPECT_EQ(XvtFont("courier", XVT_FS_NONE, 8).GetSystemFamily(), "DejaVu Sans Mono");
    // D, G and m become the Greek letters and the space is kept. The same letters in another font
    // stay as they are.
    EXPECT_EQ(XvtFont("Symbol", XVT_FS_NONE, 8).MapText("DG m"), "ΔΓ µ");
    EXPECT_EQ(XvtFont("courier", XVT_FS_NONE, 8).MapText("DG"), "DG");
}

TEST_F(ToolkitTest, ChangePostedThroughAControllerReachesEveryDependent)
{
    // The return value says whether the change is accepted. This model refuses any change without
    // data.
    struct Model : PWR_CModel {
        bool Change(long code, void* data) override
        {
            lastCode = code;
            return data != nullptr;
        }
        long lastCode = 0;
    } model;
    struct Dependent : PWR_CNotifier {
        void DoUpdateModel(long controllerId, long code, const PWR_CModel* changed) override
        {
            seen.push_back({controllerId, code});
            lastModel = changed;
        }
        std::vector<std::array<long, 2>> seen;
        const PWR_CModel* lastModel = nullptr;
    };
    PWR_CController controller(&model);
    Dependent first;
    auto second = std::make_unique<Dependent>();
    controller.AddDependent(&first);
    controller.AddDependent(second.get());
    int data = 1;
    // The change is sent by the controller's id. The model is asked first, and after it accepts,
    // each dependent is told, the one that asked included.
    first.DoChangeModel(controller.GetId(), &first, 140, &data);
    EXPECT_EQ(model.lastCode, 140);
    EXPECT_EQ(first.seen, (std::vector<std::array<long, 2>>{{controller.GetId(), 140}}));
    EXPECT_EQ(second->seen.size(), 1u);
    EXPECT_EQ(first.lastModel, &model);
    EXPECT_EQ(controller.GetLastInstigator(), &first);

    // A dependent that is destroyed leaves the controller's list by itself, so the next change
    // does not reach a dead object.
    second.reset();
    EXPECT_EQ(controller.GetDependents().size(), 1u);
    first.DoChangeModel(controller.GetId(), &first, 7, nullptr);
    EXPECT_EQ(first.seen.size(), 1u) << "a refused change reaches nobody";
}

TEST_F(ToolkitTest, HelpShowsTheTopicPageOrSaysItIsMissing)
{
    const fs::path folder = TempFolder("help");
    fs::create_directories(folder / "help");
    // A topic is shown from the page named after its number, here 11.
    std::ofstream(folder / "help" / "11.html") << "<html><body><p>Preferences help</p></body></html>";
    FILE_SPEC spec;
    spec.dir.path = folder.string();
    spec.name = "VANTIRO5.HLP";
    XVT_HELP_INFO help = xvt_help_open_helpfile(&spec);
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(xvt_help_display_topic(help, 11));
    EXPECT_NE(help->GetShownText().find("Preferences help"), std::string::npos);
    // A missing page still counts as displayed, because the window shows a message in its place.
    // Only a null help makes the call fail.
    ASSERT_TRUE(xvt_help_display_topic(help, 99));
    EXPECT_EQ(help->GetShownText(), "Help topic 99 is not available.");
    xvt_help_close_helpfile(help);
    EXPECT_FALSE(xvt_help_display_topic(nullptr, 11));
    fs::remove_all(folder);
}

// Back and Forward walk the pages the user has seen; asked for while a modal dialog runs, the
// help stands over the dialog, and stays open when the dialog goes.
TEST_F(ToolkitTest, HelpComesInFrontOfADialogAndWalksBackAndForward)
{
    const fs::path folder = TempFolder("help-walk");
    XVT_HELP_INFO help = OpenHelpWithPages(folder, {{"11", "First page"}, {"12", "Second page"}});
    ASSERT_TRUE(xvt_help_display_topic(help, 11));
    XvtHelpWindow* window = help->GetWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->GetBackButton()->isEnabled());
    {
        QDialog dialog;
        dialog.setModal(true);
        dialog.show();
        ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
        ASSERT_TRUE(xvt_help_display_topic(help, 12));
        // Qt blocks input to windows outside a modal dialog's own family, so the help must become
        // the dialog's child to stay usable while it runs.
        EXPECT_EQ(window->parentWidget(), &dialog);
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(window->isWindow());
        // Hiding must hand the help window to another parent. The dialog is destroyed at the end
        // of this block and would delete its children with it.
        dialog.hide();
        EXPECT_NE(window->parentWidget(), &dialog);
        EXPECT_TRUE(window->isVisible());
    }
    ASSERT_EQ(help->GetWindow(), window);
    // The second page is the newest one seen, so there is nothing to go forward to.
    EXPECT_FALSE(window->GetForwardButton()->isEnabled());
    window->GetBackButton()->click();
    EXPECT_EQ(help->GetShownText(), "First page");
    EXPECT_FALSE(window->GetBackButton()->isEnabled());
    window->GetForwardButton()->click();
    EXPECT_EQ(help->GetShownText(), "Second page");
    xvt_help_close_helpfile(help);
    fs::remove_all(folder);
}

// The first place of the Help window in the screen's available area.
TEST(HelpWindowPlace, OpensOnTheRightAndHighWithoutLeavingTheArea)
{
    struct Case {
        QRect available;
        QRect expected;
    };
    // The first row keeps 40 pixels clear on the right, above and below: 1600 - 800 - 40 = 760 and
    // 1000 - 80 = 920. In the third, 480 - 80 would leave 400, but the height is 450, so the top
    // moves up to 30 and the bottom meets the edge at 480. The last area is smaller than that and
    // is filled whole.
    const Case cases[] = {
        {QRect(0, 0, 1600, 1000), QRect(760, 40, 800, 920)},
        {QRect(0, 30, 800, 600), QRect(160, 70, 600, 520)},
        {QRect(0, 0, 640, 480), QRect(0, 30, 600, 450)},
        {QRect(0, 0, 500, 400), QRect(0, 0, 500, 400)},
    };
    for (const Case& item : cases)
        EXPECT_EQ(XvtHelpWindow::FirstPlace(item.available), item.expected) << item.available.width();
}

TEST_F(ToolkitTest, HelpShowsItsContentsIndexAndUsingPages)
{
    const fs::path folder = TempFolder("help-pages");
    XVT_HELP_INFO help = OpenHelpWithPages(folder, {{"contents", "All the pages"}, {"index", "Words A to Z"}});
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(xvt_help_display_contents(help));
    EXPECT_EQ(help->GetShownText(), "All the pages");
    ASSERT_TRUE(xvt_help_display_index(help));
    EXPECT_EQ(help->GetShownText(), "Words A to Z");
    // No page of this name was written, so the message about a missing page is expected, still
    // with a true result.
    ASSERT_TRUE(xvt_help_display_using(help));
    EXPECT_EQ(help->GetShownText(), "The help page using is not available.");
    xvt_help_close_helpfile(help);
    // The three functions share one signature, so a loop can check that each refuses a null help.
    for (auto display : {&xvt_help_display_contents, &xvt_help_display_index, &xvt_help_display_using})
        EXPECT_FALSE(display(nullptr));
    fs::remove_all(folder);
}

// A window that notes the timers that ticked for it.
class TimedWindow : public PWR_PCWindow {
public:
    TimedWindow() : PWR_PCWindow(nullptr, PWR_CRect(0, 0, 100, 100), "Timed", WSF_NONE, W_PLAIN) {}
    // Keeps the ids in the order of their ticks, so a test can tell which timer ticked and how
    // often.
    void DoTimer(long id) override { ticks.push_back(id); }
    std::vector<long> ticks;
};

TEST_F(ToolkitTest, TimerTicksReachTheWindowUntilDestroyed)
{
    auto* window = new TimedWindow;
    const long id = xvt_timer_create(window->GetPort(), 10);
    ASSERT_NE(id, 0);
    // Waiting runs the event loop, without which no tick would arrive. 60 milliseconds leave room
    // for several ticks of a 10 millisecond timer.
    xvt_app_wait(60);
    ASSERT_FALSE(window->ticks.empty());
    EXPECT_EQ(window->ticks.front(), id);
    xvt_timer_destroy(id);
    // The count is taken after the timer is destroyed, so any later growth would come from a tick
    // that should not happen.
    const std::size_t seen = window->ticks.size();
    xvt_app_wait(40);
    EXPECT_EQ(window->ticks.size(), seen);
    delete window;
}

// A timer of no window runs its action until destroyed, also when the action destroys it.
TEST_F(ToolkitTest, AnActionTimerRunsUntilDestroyed)
{
    // A missing action and an interval of zero are both refused with the id 0, which is no timer.
    EXPECT_EQ(xvt_timer_create_action(10, nullptr), 0);
    EXPECT_EQ(xvt_timer_create_action(0, [] {}), 0);
    int runs = 0;
    const long id = xvt_timer_create_action(10, [&runs] { ++runs; });
    ASSERT_NE(id, 0);
    // Ends as soon as two runs are seen, and gives up after 500 waits of 10 milliseconds, so a
    // slow machine has time and a broken timer cannot hang the test.
    for (int wait = 0; wait < 500 && runs < 2; ++wait)
        xvt_app_wait(10);
    ASSERT_GE(runs, 2);
    xvt_timer_destroy(id);
    const int seen = runs;
    xvt_app_wait(40);
    EXPECT_EQ(runs, seen);

    int once = 0;
    long self = 0;
    // The id is known only after the call returns, so it is captured by reference. The action runs
    // later, from the event loop, and finds it set.
    self = xvt_timer_create_action(10, [&once, &self] {
        ++once;
        xvt_timer_destroy(self);
    });
    for (int wait = 0; wait < 500 && once == 0; ++wait)
        xvt_app_wait(10);
    // Several more intervals pass here, so a timer that outlived its own action would raise the
    // count above one.
    xvt_app_wait(40);
    EXPECT_EQ(once, 1);
}

// A window's timers go with it; a timer of no window stays.
TEST_F(ToolkitTest, TheTimersOfAWindowGoWithoutTheTimersOfNone)
{
    auto* window = new TimedWindow;
    auto* other = new TimedWindow;
    ASSERT_NE(xvt_timer_create(window->GetPort(), 10), 0);
    ASSERT_NE(xvt_timer_create(other->GetPort(), 10), 0);
    int runs = 0;
    const long action = xvt_timer_create_action(10, [&runs] { ++runs; });
    // No event loop has run since the timers were created, so this window must end with no tick at
    // all.
    xvt_timer_destroy_all(window->GetPort());
    // Null names no window. It must not be read as all windows, nor as the timers that have none.
    xvt_timer_destroy_all(nullptr);
    for (int wait = 0; wait < 500 && (runs < 2 || other->ticks.size() < 2); ++wait)
        xvt_app_wait(10);
    EXPECT_GE(runs, 2);
    EXPECT_GE(other->ticks.size(), 2u);
    EXPECT_TRUE(window->ticks.empty());
    // The action holds a reference to the local count, so its timer has to go before the test
    // returns.
    xvt_timer_destroy(action);
    xvt_timer_destroy_all(other->GetPort());
    delete window;
    delete other;
}

TEST_F(ToolkitTest, PendingEventsRunOnceAndANestedCallReturnsAtOnce)
{
    int runs = 0;
    // The action runs inside the outer call and calls it again. The inner call must return at once
    // instead of handling events a second time.
    QTimer::singleShot(0, [&runs] {
        ++runs;
        xvt_app_process_pending_events();
    });
    xvt_app_process_pending_events();
    EXPECT_EQ(runs, 1);
}

// The real save box, with no test responder: a name typed without a suffix gets the file type,
// and the box asks before it replaces the file of that name.
class SaveBoxTest : public ToolkitTest {
protected:
    void SetUp() override
    {
        ToolkitTest::SetUp();
        // Without a responder the toolkit opens its real dialogs, which the tests then operate
        // through Qt.
        XvtResponder::Install(nullptr);
        folder = TempFolder("save-box");
    }
    void TearDown() override
    {
        // The fixture's responder is back in place before the base fixture tears down.
        XvtResponder::Install(&responder);
        fs::remove_all(folder);
        ToolkitTest::TearDown();
    }

    // Types the name into the box once it is open and presses its Save button.
    static void TypeAndSave(const QString& name)
    {
        // Queued before the box exists and run by the box's own event loop, so this must be called
        // before the blocking call that opens the box.
        QTimer::singleShot(0, [name] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            // This is the name Qt gives the line edit inside its own file dialog.
            dialog->findChild<QLineEdit*>("fileNameEdit")->setText(name);
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->click();
        });
    }

    // Blocks until the box is closed. The folder and the type are set here; a proposed name is
    // left to the caller.
    FL_STATUS Ask(FILE_SPEC& spec)
    {
        spec.dir.path = folder.string();
        spec.type = "seq";
        return xvt_dm_post_file_save(&spec, "Save as:");
    }

    fs::path folder;
};

TEST_F(SaveBoxTest, ATypedNameGetsTheFileType)
{
    FILE_SPEC spec;
    // The proposed name must be replaced by the typed one, which comes back with the type added.
    spec.name = "NewSequence.seq";
    TypeAndSave("mine");
    ASSERT_EQ(Ask(spec), FL_OK);
    EXPECT_EQ(spec.name, "mine.seq");
    EXPECT_EQ(fs::path(spec.dir.path), folder);
}

TEST_F(SaveBoxTest, OnlyFilesOfTheTypeAreListed)
{
    QStringList filters;
    bool othersHidden = false;
    QTimer::singleShot(0, [&filters, &othersHidden] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        filters = dialog->nameFilters();
        auto* files = dialog->findChild<QFileSystemModel*>();
        // When name filters do not disable, the model hides the files that do not match instead of
        // showing them greyed.
        othersHidden = files != nullptr && !files->nameFilterDisables();
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    FILE_SPEC spec;
    EXPECT_EQ(Ask(spec), FL_CANCEL);
    EXPECT_EQ(filters, QStringList{"*.seq (*.seq)"});
    EXPECT_TRUE(othersHidden);
}

TEST_F(SaveBoxTest, ItAsksBeforeReplacingTheFileWithTheType)
{
    std::ofstream(folder / "mine.seq") << "kept";
    std::string asked;
    // The first action presses Save, and that click then waits in the question's event loop. The
    // second, 50 milliseconds later, therefore finds the question as the active modal widget.
    TypeAndSave("mine");
    // The question about replacing mine.seq: No keeps the box open, which is then cancelled.
    QTimer::singleShot(50, [&asked] {
        auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(question, nullptr);
        asked = question->text().toStdString();
        question->button(QMessageBox::No)->click();
        // The question closes only after this action returns, so cancelling the file box is queued
        // as a further step.
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
        });
    });
    FILE_SPEC spec;
    EXPECT_EQ(Ask(spec), FL_CANCEL);
    EXPECT_NE(asked.find("mine.seq"), std::string::npos) << asked;
}

// The box for a file that text is appended to names an existing file without a question.
TEST_F(SaveBoxTest, TheAppendBoxTakesAnExistingFileWithoutAsking)
{
    std::ofstream(folder / "report.txt") << "kept";
    std::string asked;
    TypeAndSave("report.txt");
    QTimer::singleShot(50, [&asked] {
        // No question is expected. If one appears it is answered with Yes, so the test fails on
        // the noted text instead of hanging.
        if (auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            asked = question->text().toStdString();
            question->button(QMessageBox::Yes)->click();
        }
    });
    FILE_SPEC spec;
    spec.dir.path = folder.string();
    ASSERT_EQ(xvt_dm_post_file_append(&spec, "Enter a file to append text to:"), FL_OK);
    EXPECT_EQ(asked, "");
    EXPECT_EQ(spec.name, "report.txt");
    EXPECT_EQ(fs::path(spec.dir.path), folder);
}

TEST_F(ToolkitTest, ClipboardKeepsText)
{
    ASSERT_TRUE(xvt_cb_put_text("ACGT"));
    EXPECT_EQ(xvt_cb_get_text(), "ACGT");
}

TEST_F(ToolkitTest, FileSystemParsesJoinsAndLists)
{
    std::string volume, folder, leaf;
    ASSERT_TRUE(xvt_fsys_parse_pathname("/home/user/data/PREF.TBL", &volume, &folder, &leaf));
    // The root is the volume, and the folder carries no slash at either end. Joining the parts
    // gives the first path again.
    EXPECT_EQ(volume, "/");
    EXPECT_EQ(folder, "home/user/data");
    EXPECT_EQ(leaf, "PREF.TBL");
    std::string joined;
    ASSERT_TRUE(xvt_fsys_build_pathname(&joined, volume, folder, leaf));
    EXPECT_EQ(joined, "/home/user/data/PREF.TBL");

    const fs::path temp = TempFolder("fsys");
    std::ofstream(temp / "b.seq") << "x";
    std::ofstream(temp / "a.seq") << "x";
    std::ofstream(temp / "c.txt") << "x";
    fs::create_directories(temp / "sub");
    // Listing works on the current folder, so the old one is saved before the change and restored
    // before the temporary folder is removed.
    xvt_fsys_save_dir();
    const DIRECTORY dir{temp.string()};
    ASSERT_TRUE(xvt_fsys_set_dir(&dir));
    EXPECT_EQ(xvt_fsys_list_files("*.seq", false), (std::vector<std::string>{"a.seq", "b.seq"}));
    std::ofstream(temp / "GENE.SEQ") << "x";
    // The pattern ignores case, but the order does not: capitals come before small letters.
    EXPECT_EQ(xvt_fsys_list_files("*.seq", false), (std::vector<std::string>{"GENE.SEQ", "a.seq", "b.seq"}));
    EXPECT_TRUE(xvt_fsys_match_pattern("*.Seq", "gene.sEQ"));
    EXPECT_FALSE(xvt_fsys_match_pattern("*.seq", "gene.sq"));
    // Of the five entries only the folder is listed, and none of the four files.
    EXPECT_EQ(xvt_fsys_list_files("", true, false), (std::vector<std::string>{"sub"}));
    const FILE_SPEC spec{dir, "a.seq", "", {}};
    EXPECT_EQ(xvt_fsys_get_file_attr(&spec, XVT_FILE_ATTR_EXIST), 1);
    EXPECT_EQ(xvt_fsys_get_file_attr(&spec, XVT_FILE_ATTR_DIRECTORY), 0);
    EXPECT_TRUE(xvt_fsys_rem_file(&spec));
    EXPECT_EQ(xvt_fsys_get_file_attr(&spec, XVT_FILE_ATTR_EXIST), 0);
    xvt_fsys_restore_dir();
    DIRECTORY missing;
    // A folder that does not exist is reported by the result.
    EXPECT_FALSE(xvt_fsys_convert_str_to_dir((temp / "nothing").string(), &missing));
    fs::remove_all(temp);
}

TEST_F(ToolkitTest, ViewsDrawFromTheirStateInThePaintEvent)
{
    // Takes its colour from a member at each drawing, so a changed colour shows with the next
    // paint.
    class Swatch : public PWR_CView {
    public:
        using PWR_CView::PWR_CView;
        void Draw(const PWR_CRect&) override
        {
            const CBRUSH brush{PAT_SOLID, color};
            const CPEN pen{1, PAT_HOLLOW, P_SOLID, color};
            xvt_dwin_set_cbrush(GetXVTWindow(), &brush);
            xvt_dwin_set_cpen(GetXVTWindow(), &pen);
            const RCT area = GetGlobalFrame().ToRCT();
            xvt_dwin_draw_rect(GetXVTWindow(), &area);
        }
        COLOR color = COLOR_BLUE;
    };
    auto* window = new PWR_PCWindow(nullptr, PWR_CRect(0, 0, 120, 80), "Swatch", WSF_NONE, W_PLAIN);
    auto* swatch = new Swatch(window, PWR_CRect(10, 10, 50, 50));
    // Drawing outside a paint event draws nothing by itself.
    swatch->Draw(swatch->GetGlobalFrame());
    QImage image = window->GetCanvas()->grab().toImage();
    EXPECT_EQ(image.pixelColor(30, 30), QColor(0, 0, 255));
    // This point lies outside the swatch, which ends at 50, and shows the window's own ground.
    EXPECT_EQ(image.pixelColor(100, 70), QColor(192, 192, 192));
    // Changing the colour draws nothing by itself; Invalidate asks for a new paint, and the grab
    // then shows it.
    swatch->color = XvtMakeColor(0, 128, 128);
    swatch->Invalidate();
    image = window->GetCanvas()->grab().toImage();
    EXPECT_EQ(image.pixelColor(30, 30), QColor(0, 128, 128));
    delete window;
}

TEST_F(ToolkitTest, CaretIsDrawnFromItsStateOverTheContents)
{
    auto* window = new PWR_PCWindow(nullptr, PWR_CRect(0, 0, 120, 80), "Caret", WSF_NONE, W_PLAIN);
    WINDOW port = window->GetPort();
    // The caret is 2 wide from x = 40, so the pixel at 40 is inside it and the one at 45 is
    // outside.
    xvt_win_set_caret_size(port, 2, 14);
    xvt_win_set_caret_pos(port, PNT{40, 20});
    EXPECT_NE(window->GetCanvas()->grab().toImage().pixelColor(40, 25), QColor(63, 63, 63)) << "hidden at first";
    xvt_win_set_caret_visible(port, true);
    QImage image = window->GetCanvas()->grab().toImage();
    EXPECT_EQ(image.pixelColor(40, 25), QColor(63, 63, 63));
    EXPECT_EQ(image.pixelColor(45, 25), QColor(192, 192, 192));
    // Hiding must bring the ground back, as the caret is drawn over the contents and leaves no
    // trace in them.
    xvt_win_set_caret_visible(port, false);
    EXPECT_EQ(window->GetCanvas()->grab().toImage().pixelColor(40, 25), QColor(192, 192, 192));
    delete window;
}

TEST_F(ToolkitTest, CursorsAreSetAndReadBackByNumber)
{
    auto* window = new PWR_PCWindow(nullptr, PWR_CRect(0, 0, 120, 80), "Cursor", WSF_NONE, W_PLAIN);
    WINDOW port = window->GetPort();
    EXPECT_EQ(xvt_win_get_cursor(port), CURSOR_ARROW);
    xvt_win_set_cursor(port, CURSOR_WAIT);
    EXPECT_EQ(xvt_win_get_cursor(port), CURSOR_WAIT);
    EXPECT_EQ(window->GetCanvas()->cursor().shape(), Qt::WaitCursor);
    // A number outside the named cursors is kept and read back unchanged.
    xvt_win_set_cursor(port, 20101);
    EXPECT_EQ(xvt_win_get_cursor(port), 20101);
    xvt_win_set_cursor(port, CURSOR_ARROW);
    // The arrow is set by removing the canvas's own cursor, so the widget then takes the cursor of
    // its parent.
    EXPECT_FALSE(window->GetCanvas()->testAttribute(Qt::WA_SetCursor));
    delete window;
}

} // namespace
