/*
 * Drives the search criteria dialog and the background dialog it opens through simulated clicks
 * and typing, then checks what reached the stored criteria table and the document. A test opens a
 * document, queues prompt answers and drivers for further windows on the responder, and calls Run,
 * which builds the dialog and hands it to the test's steps. Whatever a click will bring up has to
 * be queued before that click. Clicking image 900 accepts a window and 901 cancels it. The
 * background tests build on the same fixture, adding a host sequence file and a cache folder of
 * their own.
 */
#include "PSearchWindowFixture.h"

#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_NCheckBox.h"
#include "widgets/PNRadioButton.h"
#include "platform/classlib/PWR_PNLineText.h"
#include "search_gui/PBackgroundDialog.h"
#include "search_gui/PSearchCriteriaWindow.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_NListBox.h"
#include "support/TemporaryFolder.h"
#include "primer/PCPrimer.h"
#include "support/InjectedWriteFailure.h"
#include "widgets/PCRadioGroup.h"

#include <QString>

#include <cerrno>
#include <cstdlib>
#include <optional>

namespace {

using C = PSearchCriteria;
using CriteriaWindow = PSearchCriteriaWindow;

// Has to equal the command the dialog gives its parameters button, because ButtonWithCommand looks
// the button up by this number.
constexpr long kSearchParametersCommand = 270;

// Keeps the helpers shared by the criteria tests and, through inheritance, by the background
// tests. They act on controls as a user would, so the dialog's own reactions run too.
class SearchCriteriaWindowTest : public PSearchWindowFixture {
protected:
    // The driver is queued first and the constructor then brings the window up. Tests read the
    // table and document straight after Run, so the steps must be over when the constructor
    // returns; capturing steps by reference rests on the same order.
    void Run(std::function<void(CriteriaWindow&)> steps)
    {
        responder.DriveModal([&steps](PWR_CWindow& window) {
            // A cast to a reference throws if some other window comes up, so the steps cannot run
            // against the wrong dialog.
            auto& dialog = dynamic_cast<CriteriaWindow&>(window);
            EXPECT_EQ(dialog.GetTitle(), "Search Criteria");
            // Checked on each opening, before the steps touch anything, so a label that no longer
            // fits fails every test that uses Run.
            EXPECT_EQ(WindowProbe::ClippedTexts(dialog), std::vector<std::string>{});
            steps(dialog);
        });
        new CriteriaWindow(*document);
    }

    // Clicks the button instead of setting the group's value, because the tests depend on what the
    // dialog does in response, such as switching the pair types.
    static void Choose(PCRadioGroup* group, long buttonId) { WindowProbe::ClickControl(*group->GetButton(buttonId)); }
    static void Retype(PWR_PNLineText* field, const std::string& text)
    {
        // Clearing first makes the field end up with exactly the given text, whatever the dialog
        // had filled in.
        WindowProbe::ClearField(*field);
        WindowProbe::Type(*field, text);
    }
    static void TypeRange(CriteriaWindow& dialog, CriteriaWindow::Range first, const std::string& from,
                          const std::string& to)
    {
        Retype(dialog.GetRangeField(first), from);
        // Relies on the order of Range: the end of a range must directly follow its start. Passing
        // kSenseStart fills kSenseStart and kSenseEnd; passing an end would write into the next
        // range.
        Retype(dialog.GetRangeField(static_cast<CriteriaWindow::Range>(first + 1)), to);
    }
    // True only if all three types that need both strands to match are enabled. A false result
    // therefore means that at least one is disabled, not that all of them are.
    static bool PairTypesEnabled(const CriteriaWindow& dialog)
    {
        bool enabled = true;
        for (int type : {C::kCompatibleWithSense, C::kCompatibleWithAntisense, C::kPairs})
            enabled = enabled && dialog.GetSearchTypeGroup()->GetButton(dialog.GetSearchTypeButton(type))->IsEnabled();
        return enabled;
    }
    static bool IsSelected(const PCRadioGroup* group, long buttonId) { return group->GetSelectedButton() == buttonId; }
};

TEST_F(SearchCriteriaWindowTest, OkWritesTheEditedCriteriaToTheTableAndTheRangesToTheDocument)
{
    Open(RandomBases(600, 11));
    Run([this](CriteriaWindow& dialog) {
        // These are the values shown before any edit: length 20 +/- 2, a range covering the whole
        // sequence (1 to 600 for 600 bases), and products of 100 to 500.
        EXPECT_EQ(dialog.GetLengthField()->GetText(), "20");
        EXPECT_EQ(dialog.GetToleranceField()->GetText(), "2");
        EXPECT_EQ(dialog.GetRangeField(CriteriaWindow::kSenseStart)->GetText(), "1");
        EXPECT_EQ(dialog.GetRangeField(CriteriaWindow::kAntisenseEnd)->GetText(), "600");
        EXPECT_EQ(dialog.GetRangeField(CriteriaWindow::kProductMin)->GetText(), "100");
        EXPECT_EQ(dialog.GetRangeField(CriteriaWindow::kProductMax)->GetText(), "500");
        Choose(dialog.GetSearchForGroup(), dialog.GetSearchForButton(C::kHybridizationProbes));
        Retype(dialog.GetLengthField(), "24");
        Retype(dialog.GetToleranceField(), "3");
        Choose(dialog.GetSearchModeGroup(), dialog.GetSearchModeButton(C::kManual));
        TypeRange(dialog, CriteriaWindow::kSenseStart, "11", "300");
        TypeRange(dialog, CriteriaWindow::kProductMin, "150", "450");
        // Accepting the criteria starts a search, so the driver for its progress window must be
        // waiting before the click on 900. With 901 that window is closed without taking the
        // results, which this test does not need.
        FinishSearchWith(901);
        WindowProbe::ClickImage(dialog, 900);
        EXPECT_TRUE(dialog.IsClosed());
    });
    const C stored = ReadCriteria();
    EXPECT_EQ(stored.searchFor, C::kHybridizationProbes);
    // No step clicked a search type; kBoth is what choosing hybridization probes left selected.
    EXPECT_EQ(stored.searchType, C::kBoth);
    EXPECT_EQ(stored.searchMode, C::kManual);
    EXPECT_EQ(stored.primerLength, 24);
    EXPECT_EQ(stored.lengthTolerance, 3);
    // The fields number bases from 1 while the document counts from 0, so 11 and 300 are held as
    // 10 and 299. Product sizes are lengths, not positions, and are kept as typed.
    EXPECT_EQ(document->GetSenseFirst(), 10);
    EXPECT_EQ(document->GetSenseLast(), 299);
    EXPECT_EQ(document->GetProductMin(), 150);
    EXPECT_EQ(document->GetProductMax(), 450);

    // A second window on the same document shows that the fields are filled from what was stored,
    // including the disabled pair types that go with probes.
    Run([](CriteriaWindow& dialog) {
        EXPECT_TRUE(IsSelected(dialog.GetSearchForGroup(), dialog.GetSearchForButton(C::kHybridizationProbes)));
        EXPECT_TRUE(IsSelected(dialog.GetSearchTypeGroup(), dialog.GetSearchTypeButton(C::kBoth)));
        EXPECT_TRUE(IsSelected(dialog.GetSearchModeGroup(), dialog.GetSearchModeButton(C::kManual)));
        EXPECT_FALSE(PairTypesEnabled(dialog));
        EXPECT_EQ(dialog.GetLengthField()->GetText(), "24");
        EXPECT_EQ(dialog.GetToleranceField()->GetText(), "3");
        EXPECT_EQ(dialog.GetRangeField(CriteriaWindow::kSenseStart)->GetText(), "11");
        EXPECT_EQ(dialog.GetRangeField(CriteriaWindow::kSenseEnd)->GetText(), "300");
        WindowProbe::ClickImage(dialog, 901);
    });
}

TEST_F(SearchCriteriaWindowTest, CancelChangesNeitherTheTableNorTheDocument)
{
    Open(RandomBases(600, 11));
    // Comparing the table's bytes covers all stored criteria at once, so a criterion added later
    // needs no check of its own here.
    const std::string bytes = CriteriaBytes();
    Run([this](CriteriaWindow& dialog) {
        Retype(dialog.GetLengthField(), "30");
        Choose(dialog.GetSearchForGroup(), dialog.GetSearchForButton(C::kSequencingPrimers));
        TypeRange(dialog, CriteriaWindow::kSenseStart, "50", "200");
        // The inner window is accepted while the outer one is cancelled. Its change may therefore
        // reach only the criteria being edited, and must be dropped together with them.
        responder.DriveModal([](PWR_CWindow& window) {
            EXPECT_EQ(window.GetTitle(), "Automatic Search Parameters");
            // The criterion's number serves as the index of its check box, which relies on the
            // window listing its boxes in criterion order. A missing box makes at() throw.
            WindowProbe::ClickControl(*WindowProbe::FindAll<PWR_NCheckBox>(window).at(C::kDegeneracy));
            WindowProbe::ClickImage(window, 900);
        });
        WindowProbe::Click(*WindowProbe::ButtonWithCommand(dialog, kSearchParametersCommand));
        WindowProbe::ClickImage(dialog, 901);
    });
    EXPECT_EQ(CriteriaBytes(), bytes);
    // Still the whole sequence counted from 0, although 50 and 200 were typed.
    EXPECT_EQ(document->GetSenseFirst(), 0);
    EXPECT_EQ(document->GetSenseLast(), 599);
}

TEST_F(SearchCriteriaWindowTest, SearchParametersOpensTheWindowOfTheModeChosenNow)
{
    Open(RandomBases(600, 11));
    Run([this](CriteriaWindow& dialog) {
        // The mode is changed in the window but not yet stored, so the title expected below can
        // only come from the button selected at this moment.
        Choose(dialog.GetSearchModeGroup(), dialog.GetSearchModeButton(C::kManual));
        responder.DriveModal([](PWR_CWindow& window) {
            EXPECT_EQ(window.GetTitle(), "Manual Search Parameters");
            WindowProbe::ClickImage(window, 901);
        });
        WindowProbe::Click(*WindowProbe::ButtonWithCommand(dialog, kSearchParametersCommand));
        WindowProbe::ClickImage(dialog, 901);
    });
}

TEST_F(SearchCriteriaWindowTest, SearchForSwitchesThePairTypesAndThePresetBounds)
{
    Open(RandomBases(600, 11));
    Run([](CriteriaWindow& dialog) {
        EXPECT_TRUE(PairTypesEnabled(dialog));
        Choose(dialog.GetSearchForGroup(), dialog.GetSearchForButton(C::kSequencingPrimers));
        EXPECT_FALSE(PairTypesEnabled(dialog));
        // Sequencing primers do not come in pairs, so the selection has to leave the pair types as
        // they are disabled; it lands on kBoth. Going back to PCR primers selects kPairs again.
        EXPECT_TRUE(IsSelected(dialog.GetSearchTypeGroup(), dialog.GetSearchTypeButton(C::kBoth)));
        EXPECT_EQ(dialog.GetCriteria()->searchFor, C::kSequencingPrimers);
        // Sequencing primers at Very High: GC 50 to 100, Tm maximum 100.
        EXPECT_FLOAT_EQ(dialog.GetCriteria()->criterionMin[C::kGc], 50.0f);
        EXPECT_FLOAT_EQ(dialog.GetCriteria()->criterionMax[C::kTm], 100.0f);
        Choose(dialog.GetSearchForGroup(), dialog.GetSearchForButton(C::kPcrPrimers));
        EXPECT_TRUE(PairTypesEnabled(dialog));
        EXPECT_TRUE(IsSelected(dialog.GetSearchTypeGroup(), dialog.GetSearchTypeButton(C::kPairs)));
        EXPECT_FLOAT_EQ(dialog.GetCriteria()->criterionMin[C::kGc], 40.0f);
        // Under manual stringency the bounds belong to the user, and a change of purpose must not
        // load presets over them. The odd value 12 makes this visible, since the presets seen
        // above are 50 and 40.
        dialog.GetCriteria()->stringency = C::kManualStringency;
        dialog.GetCriteria()->criterionMin[C::kGc] = 12.0f;
        Choose(dialog.GetSearchForGroup(), dialog.GetSearchForButton(C::kHybridizationProbes));
        EXPECT_FLOAT_EQ(dialog.GetCriteria()->criterionMin[C::kGc], 12.0f);
        WindowProbe::ClickImage(dialog, 901);
    });
}

TEST_F(SearchCriteriaWindowTest, AShortSequenceFitsTheStoredLengthIntoIt)
{
    // The table holds lengths of 10 to 70 bases: 30 +/- 20 is the most a 12-base sequence can meet.
    C criteria = C::MakeDefault();
    criteria.primerLength = 30;
    criteria.lengthTolerance = 20;
    // Written before the dialog is built, because the dialog fills its fields from the stored
    // table.
    WriteCriteria(criteria);
    Open(RandomBases(12, 4));
    Run([](CriteriaWindow& dialog) {
        // Both stored numbers, 30 and 20, are larger than the 12 bases available, so the window
        // shows 10 and 12 in their place.
        EXPECT_EQ(dialog.GetLengthField()->GetText(), "10");
        EXPECT_EQ(dialog.GetToleranceField()->GetText(), "12");
        WindowProbe::ClickImage(dialog, 901);
    });
}

TEST_F(SearchCriteriaWindowTest, RefusalsKeepTheWindowOpenWithTheirMessage)
{
    // The first base is numbered -5 and numbering skips 0. Five bases take -5 to -1 and the other
    // 595 take 1 to 595, which is where the limits in the messages below come from.
    Open(RandomBases(600, 11), -5);
    // Each row breaks one rule and keeps the other fields valid. The length rule covers both ends
    // of the tolerance: 20 - 11 = 9 is under 10, 65 + 6 = 71 is over 70, and 10 - 11 falls below
    // zero. The product maximum of 90 is under the default minimum of 100.
    const struct {
        const char* length;
        const char* tolerance;
        const char* senseStart;
        const char* productMax;
        const char* message;
    } cases[] = {
        {"20", "11", "-5", "500", "The primer length should be between 10 and 70."},
        {"65", "6", "-5", "500", "The primer length should be between 10 and 70."},
        {"10", "11", "-5", "500", "The primer length should be between 10 and 70."},
        {"20", "2", "0", "500", "Sequence number 0 is not valid. Base numbering goes from -1 to 1."},
        {"20", "2", "-6", "500", "Please enter a number between -5 and 595."},
        {"20", "2", "-5", "90", "PCR product maximum must be greater than or equal to PCR product minimum."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        responder.AnswerPrompt("OK");
        // A new window for each row starts again from the stored values, so nothing typed for one
        // row carries over to the next.
        Run([&c](CriteriaWindow& dialog) {
            Retype(dialog.GetLengthField(), c.length);
            Retype(dialog.GetToleranceField(), c.tolerance);
            Retype(dialog.GetRangeField(CriteriaWindow::kSenseStart), c.senseStart);
            Retype(dialog.GetRangeField(CriteriaWindow::kProductMax), c.productMax);
            WindowProbe::ClickImage(dialog, 900);
            EXPECT_FALSE(dialog.IsClosed());
            // A refusal leaves the window up, so it has to be cancelled here to end the modal run.
            WindowProbe::ClickImage(dialog, 901);
        });
        // Stops the test before the first prompt is read from a list that may be empty. Exactly
        // one prompt also shows that a row sets off no second refusal.
        ASSERT_EQ(responder.GetPrompts().size(), 1u);
        EXPECT_EQ(responder.GetPrompts()[0].text, c.message);
        // Forgets the recorded prompt so that the count of one holds for the next row as well.
        responder.Reset();
    }
}

TEST_F(SearchCriteriaWindowTest, MoreThan30000CandidatesAsksAndCancelKeepsTheWindowOpen)
{
    // 7000 bases with lengths 18 to 22: 35000 sense candidates.
    Open(RandomBases(7000, 12));
    // Taken before the first attempt, to show below that answering Cancel to the question stores
    // nothing, not even the search type chosen in the window.
    const std::string bytes = CriteriaBytes();
    const std::string question = "More than 30000 possible primers. Optimal primer search will be exceedingly time "
                                 "consuming. Please reduce sequence primer search range.";
    responder.AnswerPrompt("Cancel");
    Run([](CriteriaWindow& dialog) {
        Choose(dialog.GetSearchTypeGroup(), dialog.GetSearchTypeButton(C::kSense));
        WindowProbe::ClickImage(dialog, 900);
        EXPECT_FALSE(dialog.IsClosed());
        WindowProbe::ClickImage(dialog, 901);
    });
    ASSERT_EQ(responder.GetPrompts().size(), 1u);
    EXPECT_EQ(responder.GetPrompts()[0].text, question);
    EXPECT_EQ(CriteriaBytes(), bytes);
    // Without this the prompt of the cancelled attempt would be counted again after the second
    // one.
    responder.Reset();

    responder.AnswerPrompt("Search");
    bool succeeded = false;
    Run([this, &succeeded](CriteriaWindow& dialog) {
        Choose(dialog.GetSearchTypeGroup(), dialog.GetSearchTypeButton(C::kSense));
        // Here the results are accepted with 900, because the last check reads them from the
        // document; succeeded reports how the search itself ended.
        FinishSearchWith(900, &succeeded);
        WindowProbe::ClickImage(dialog, 900);
    });
    ASSERT_EQ(responder.GetPrompts().size(), 1u);
    EXPECT_EQ(responder.GetPrompts()[0].text, question);
    EXPECT_EQ(ReadCriteria().searchType, C::kSense);
    EXPECT_TRUE(succeeded);
    EXPECT_GT(PSearchResults::Count(document->GetResults().sense), 0u);
}

TEST_F(SearchCriteriaWindowTest, ATableThatCannotBeWrittenIsReportedAndTheSearchUsesTheCriteriaAsSet)
{
    Open(RandomBases(600, 11));
    const std::string bytes = CriteriaBytes();
    responder.AnswerPrompt("OK");
    bool succeeded = false;
    {
        // The failure lasts for this block only, covering the click that saves the criteria. The
        // table is read back after the guard is gone.
        const InjectedWriteFailure diskFull(ENOSPC);
        Run([this, &succeeded](CriteriaWindow& dialog) {
            Choose(dialog.GetSearchTypeGroup(), dialog.GetSearchTypeButton(C::kSense));
            // Chosen to lie apart from the stored 20 +/- 2: 26 +/- 1 allows 25 to 27 bases, while
            // the stored values allow 18 to 22. The lengths found then tell which criteria the
            // search used.
            Retype(dialog.GetLengthField(), "26");
            Retype(dialog.GetToleranceField(), "1");
            FinishSearchWith(900, &succeeded);
            WindowProbe::ClickImage(dialog, 900);
        });
    }
    ASSERT_EQ(responder.GetPrompts().size(), 1u);
    EXPECT_EQ(responder.GetPrompts()[0].kind, XvtPromptKind::Error);
    // rfind with position 0 returns 0 only if the text begins with the given string. Whatever
    // follows the path in the message is left open.
    EXPECT_EQ(responder.GetPrompts()[0].text.rfind("The search criteria could not be saved to " + CriteriaPath(), 0), 0u)
        << responder.GetPrompts()[0].text;
    EXPECT_EQ(CriteriaBytes(), bytes);
    ASSERT_TRUE(succeeded);
    const auto& sense = document->GetResults().sense;
    ASSERT_GT(PSearchResults::Count(sense), 0u);
    // The cast below relies on the sense list holding PCPrimer items. Any length outside 25 to 27
    // would mean that the search fell back on the table.
    for (const RWCollectable* item : *sense) {
        const std::size_t length = static_cast<const PCPrimer*>(item)->GetSequence().length();
        EXPECT_GE(length, 25u);
        EXPECT_LE(length, 27u);
    }
}

// The cache of background indexes goes to a folder of the test's while it runs.
class CacheInFolder {
public:
    // Copies the old value before setting the new one, because setenv may invalidate the pointer
    // that getenv returned. The variable belongs to the whole process, so the object must exist
    // before anything looks up the cache folder.
    explicit CacheInFolder(const std::string& folder)
    {
        if (const char* kept = std::getenv("XDG_CACHE_HOME"))
            keptCache = kept;
        setenv("XDG_CACHE_HOME", folder.c_str(), 1);
    }
    // Puts back the earlier value, or removes the variable if there was none, so that later tests
    // see the environment as it was.
    ~CacheInFolder() { keptCache ? setenv("XDG_CACHE_HOME", keptCache->c_str(), 1) : unsetenv("XDG_CACHE_HOME"); }
    // A copy would restore the variable a second time, possibly while the other object still needs
    // its own folder.
    CacheInFolder(const CacheInFolder&) = delete;
    CacheInFolder& operator=(const CacheInFolder&) = delete;

private:
    // Empty means that the variable was not set, which differs from being set to an empty string.
    std::optional<std::string> keptCache;
};

using B = PBackgroundDialog;

// Gives each test a host sequence on disk and a private index cache, so that one test's indexes
// cannot serve another.
class BackgroundInCriteriaTest : public SearchCriteriaWindowTest {
protected:
    void SetUp() override
    {
        SearchCriteriaWindowTest::SetUp();
        TemporaryFolder::WriteAll(hostFile, ">host\n" + RandomBases(2000, 5) + "\n");
    }

    // Background... opens the dialog; the driver works it and closes it by its buttons.
    void OpenBackground(CriteriaWindow& criteria, std::function<void(B&)> steps)
    {
        // Queued before the click that opens the dialog. Callers read the summary line right after
        // this call, so the dialog must be finished when the click returns; steps is captured by
        // reference on that condition.
        responder.DriveModal([&steps](PWR_CWindow& window) {
            auto& dialog = dynamic_cast<B&>(window);
            EXPECT_EQ(dialog.GetTitle(), "Background Genome");
            EXPECT_EQ(WindowProbe::ClippedTexts(dialog), std::vector<std::string>{});
            steps(dialog);
        });
        WindowProbe::Click(*WindowProbe::ButtonWithCommand(criteria, B::kOpenCommand));
    }

    void AddHostAndDrop(B& dialog)
    {
        // The answer for the file box has to be waiting when the click on the add button brings
        // the box up.
        responder.AnswerFile(hostFile);
        WindowProbe::Click(*WindowProbe::ButtonWithCommand(dialog, B::kAddFilesCommand));
        Choose(dialog.GetActionGroup(), dialog.GetActionButton(POffTargetSettings::kDrop));
    }

    // Must stay the first of these members, since cache and hostFile take their paths from it as
    // they are initialised. Being destroyed last, it also outlives the environment setting that
    // points into it.
    TemporaryFolder work;
    CacheInFolder cache{work.PathOf("cache")};
    const std::string hostFile = work.PathOf("ecoli.fa");
};

TEST_F(BackgroundInCriteriaTest, OkKeepsTheChosenBackgroundInTheCriteriaAndTheTable)
{
    Open(RandomBases(600, 11));
    Run([this](CriteriaWindow& criteria) {
        EXPECT_EQ(criteria.GetBackgroundSummary()->GetText(), "Background: none");
        OpenBackground(criteria, [this](B& dialog) {
            EXPECT_EQ(dialog.GetField(B::kLongestProduct)->GetText(), "3000");
            EXPECT_EQ(dialog.GetField(B::kMismatches)->GetText(), "3");
            EXPECT_EQ(dialog.GetField(B::kExactBases)->GetText(), "2");
            AddHostAndDrop(dialog);
            // Only this number is changed, so the stored 3000 and 2 further down show that
            // untouched fields keep their values.
            Retype(dialog.GetField(B::kMismatches), "1");
            WindowProbe::ClickImage(dialog, 900);
            EXPECT_TRUE(dialog.IsClosed());
        });
        ASSERT_EQ(responder.GetFileRequests().size(), 1u);
        const XvtFileRequest& box = responder.GetFileRequests().front();
        EXPECT_EQ(box.kind, XvtFileDialogKind::OpenSeveral);
        ASSERT_EQ(box.types.size(), 2u);
        EXPECT_EQ(box.types[0].rfind("FASTA (", 0), 0u);
        EXPECT_EQ(box.types[1].rfind("GenBank (", 0), 0u);
        // The summary shows the bare file name, while the criteria keep the full path needed to
        // find the file again.
        EXPECT_EQ(criteria.GetBackgroundSummary()->GetText(), "Background: ecoli.fa, Drop");
        EXPECT_EQ(criteria.GetCriteria()->offTarget.files, std::vector<std::string>{hostFile});
        FinishSearchWith(901);
        WindowProbe::ClickImage(criteria, 900);
        EXPECT_TRUE(criteria.IsClosed());
    });
    const POffTargetSettings stored = ReadCriteria().offTarget;
    EXPECT_EQ(stored.files, std::vector<std::string>{hostFile});
    EXPECT_EQ(stored.action, POffTargetSettings::kDrop);
    EXPECT_EQ(stored.maxMismatches, 1);
    EXPECT_EQ(stored.maxProductLength, 3000);
    EXPECT_EQ(stored.threePrimeExact, 2);

    Run([this](CriteriaWindow& criteria) {
        EXPECT_EQ(criteria.GetBackgroundSummary()->GetText(), "Background: ecoli.fa, Drop");
        OpenBackground(criteria, [this](B& dialog) {
            ASSERT_EQ(dialog.GetFileList()->GetCount(), 1);
            EXPECT_EQ(dialog.GetFileList()->GetItem(0), hostFile);
            EXPECT_EQ(dialog.GetField(B::kMismatches)->GetText(), "1");
            // The remove button acts on the selected entry, so the selection has to come first.
            dialog.GetFileList()->SelectItem(0);
            WindowProbe::Click(*WindowProbe::ButtonWithCommand(dialog, B::kRemoveFilesCommand));
            EXPECT_EQ(dialog.GetFileList()->GetCount(), 0);
            WindowProbe::ClickImage(dialog, 900);
        });
        EXPECT_EQ(criteria.GetBackgroundSummary()->GetText(), "Background: none");
        WindowProbe::ClickImage(criteria, 901);
    });
}

// A name too long for the line loses letters from its middle, a letter of several bytes whole,
// and the line stays inside the dialog.
TEST_F(BackgroundInCriteriaTest, ALongFileNameIsCutInItsMiddleToFitTheDialog)
{
    // Each of these letters takes two bytes in UTF-8, so a cut made by counting bytes could fall
    // inside one of them.
    std::string accents;
    for (int letter = 0; letter < 10; ++letter)
        accents += "\u00e9";
    const std::string longName = work.PathOf("Esch" + accents + "richia_coli_str_K-12_MG1655_complete_genome.fa");
    TemporaryFolder::WriteAll(longName, ">host\n" + RandomBases(200, 5) + "\n");
    Open(RandomBases(600, 11));
    Run([&](CriteriaWindow& criteria) {
        OpenBackground(criteria, [&](B& dialog) {
            responder.AnswerFile(longName);
            WindowProbe::Click(*WindowProbe::ButtonWithCommand(dialog, B::kAddFilesCommand));
            // A second file makes the summary add "and 1 more", which takes room from the long
            // name and must itself survive the shortening.
            responder.AnswerFile(hostFile);
            WindowProbe::Click(*WindowProbe::ButtonWithCommand(dialog, B::kAddFilesCommand));
            Choose(dialog.GetActionGroup(), dialog.GetActionButton(POffTargetSettings::kRateDown));
            WindowProbe::ClickImage(dialog, 900);
        });
        const PWR_CText& line = *criteria.GetBackgroundSummary();
        const std::string text = line.GetText();
        EXPECT_EQ(text.rfind("Background: Esch", 0), 0u) << text;
        EXPECT_NE(text.find("..."), std::string::npos) << text;
        EXPECT_TRUE(text.ends_with("genome.fa and 1 more, Rate down")) << text;
        // Decoding replaces a broken byte sequence with a substitute character, so the round trip
        // returns the same bytes only if no letter was split.
        EXPECT_TRUE(QString::fromUtf8(text.c_str()).toUtf8().toStdString() == text) << "a letter was cut: " << text;
        EXPECT_LE(line.GetFrame().right, criteria.GetLocalFrame().right - 10);
        // Repeated here because Run checked the layout while the summary was still short.
        EXPECT_EQ(WindowProbe::ClippedTexts(criteria), std::vector<std::string>{});
        WindowProbe::ClickImage(criteria, 901);
    });
}

TEST_F(BackgroundInCriteriaTest, CancelAndEscLeaveTheBackgroundAsItWas)
{
    Open(RandomBases(600, 11));
    const std::string bytes = CriteriaBytes();
    Run([this](CriteriaWindow& criteria) {
        OpenBackground(criteria, [this](B& dialog) {
            AddHostAndDrop(dialog);
            WindowProbe::ClickImage(dialog, 901);
            EXPECT_TRUE(dialog.IsClosed());
        });
        OpenBackground(criteria, [this](B& dialog) {
            // An empty list on the second opening shows that the file added before Cancel was not
            // kept.
            EXPECT_EQ(dialog.GetFileList()->GetCount(), 0);
            AddHostAndDrop(dialog);
            WindowProbe::PressKey(dialog, "Esc");
            EXPECT_TRUE(dialog.IsClosed());
        });
        EXPECT_EQ(criteria.GetCriteria()->offTarget, POffTargetSettings{});
        EXPECT_EQ(criteria.GetBackgroundSummary()->GetText(), "Background: none");
        WindowProbe::ClickImage(criteria, 901);
    });
    EXPECT_EQ(CriteriaBytes(), bytes);
}

// Each number is taken on its limit and refused one beyond it, with the message of the other
// dialogs' number fields; a refusal keeps the dialog open and the criteria as they were.
TEST_F(BackgroundInCriteriaTest, ANumberBeyondItsLimitIsRefused)
{
    // The rows cover both ends of the product length and the upper end of the two counts. Each
    // number is named by its enum value, which is also used as an index below.
    const struct {
        B::Number number;
        const char* onLimit;
        const char* beyond;
        const char* message;
    } cases[] = {{B::kLongestProduct, "1000000000", "1000000001", "Please enter a number between 1 and 1000000000."},
                 {B::kLongestProduct, "1", "0", "Please enter a number between 1 and 1000000000."},
                 {B::kMismatches, "64", "65", "Please enter a number between 0 and 64."},
                 {B::kExactBases, "64", "65", "Please enter a number between 0 and 64."}};
    Open(RandomBases(600, 11));
    for (const auto& c : cases) {
        responder.Reset();
        responder.AnswerPrompt("OK");
        Run([this, &c](CriteriaWindow& criteria) {
            OpenBackground(criteria, [&c](B& dialog) {
                // The value beyond the limit goes first and the one on it second, in the same
                // dialog, so the row also shows that a refused entry can be corrected and
                // accepted.
                Retype(dialog.GetField(c.number), c.beyond);
                WindowProbe::ClickImage(dialog, 900);
                EXPECT_FALSE(dialog.IsClosed()) << c.beyond;
                Retype(dialog.GetField(c.number), c.onLimit);
                WindowProbe::ClickImage(dialog, 900);
                EXPECT_TRUE(dialog.IsClosed()) << c.onLimit;
            });
            // Two attempts but one prompt: the value on the limit must pass without a message.
            ASSERT_EQ(responder.GetPrompts().size(), 1u) << c.beyond;
            EXPECT_EQ(responder.GetPrompts()[0].text, c.message);
            const POffTargetSettings& kept = criteria.GetCriteria()->offTarget;
            // The order must match B::Number, because the enum value picks the entry: kMismatches
            // has to select maxMismatches, which should then hold 64.
            const int32_t held[] = {kept.maxProductLength, kept.maxMismatches, kept.threePrimeExact};
            EXPECT_EQ(held[c.number], std::atoi(c.onLimit));
            WindowProbe::ClickImage(criteria, 901);
        });
    }
}

} // namespace
