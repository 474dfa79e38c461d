/*
 * Drives the program's Preferences, Background, Rating Parameters, Degenerate Bases, About and
 * paste dialogs as a user would, and checks what they show, refuse and store. For a modal dialog,
 * a test first hands the responder a handler, then opens the dialog by a menu command or by
 * constructing it; the handler works on the window and closes it, and the checks after the opening
 * call rely on that having happened. Results are read from the current preferences, the analysis
 * conditions, the preferences table on disk, the prompts the responder collected, or a recording
 * paste target. The PasteTurn tests stand apart: they call a static function and need no running
 * program.
 */
#include "ShellFixture.h"

#include <algorithm>

#include "shell/PAboutWindow.h"
#include "platform/classlib/PWR_NTextEdit.h"
#include "shell/PDegenerateBasesWindow.h"
#include "shell/PPasteDialog.h"
#include "store/PPasteTarget.h"
#include "store/PPreferences.h"
#include "store/PPreferencesFile.h"
#include "shell/PPreferencesDialog.h"
#include "shell/PRatingParametersWindow.h"
#include "search_gui/PBackgroundDialog.h"
#include "support/ButtonImages.h"
#include "support/TemporaryFolder.h"
#include "store/PSequence.h"
#include "store/PSequenceDoc.h"
#include "store/PSequenceWindow.h"
#include "common/CommandIds.h"
#include "platform/classlib/PWR_CWindow.h"
#include "platform/classlib/PWR_CMenuBar.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_NListButton.h"
#include "platform/classlib/PWR_PNLineText.h"
#include "platform/classlib/PWR_PShadowRect.h"
#include "primer/PAnalysisSettings.h"

#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>
#include "widgets/PCRadioGroup.h"
#include "widgets/PNRadioButton.h"

namespace {

// Fixture for the tests that need the running program. Each test starts it afresh in SetUp; a test
// that wants to read the preferences table as left at the end calls EndProgram itself.
class DialogsTest : public ShellTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because StartProgram builds on what ShellTest prepares; the
        // tests then use app and responder without any further preparation.
        ShellTest::SetUp();
        StartProgram();
    }
};

using Field = PPreferencesDialog::Field;

// One visit to the dialog covers both outcomes: the first OK is refused and leaves the window
// open, so the same handler can correct the entry and press OK again.
TEST_F(DialogsTest, PreferencesRefuseAnOutOfRangeEntryAndStoreGoodOnes)
{
    // The answer has to be waiting before the dialog opens, since the prompt comes up while the
    // handler below is still inside DoCommand.
    responder.AnswerPrompt("OK");
    responder.DriveModal([](PWR_CWindow& window) {
        // The cast is to a reference, so a window of another type throws std::bad_cast instead of
        // being used as a Preferences dialog.
        auto& dialog = dynamic_cast<PPreferencesDialog&>(window);
        // 9 lies one below the lowest accepted length of 10, so the first OK must prompt, stay
        // open and put the focus back into this field.
        dialog.GetField(Field::PrimerLength)->SetText("9");
        dialog.DoCommand(CommandIds::kOkCommand);
        EXPECT_FALSE(dialog.IsClosed());
        EXPECT_TRUE(dialog.GetField(Field::PrimerLength)->HasKeyFocus());
        dialog.GetField(Field::PrimerLength)->SetText("30");
        // Zero monovalent ions leave the magnesium term alone in the total: 0.0 + 4 x sqrt(1000 x
        // 0.1) = 4 x 10 = 40.0 mM, which the analysis conditions hold as 0.04 M.
        dialog.GetField(Field::Monovalent)->SetText("0.0");
        dialog.GetField(Field::Magnesium)->SetText("0.1");
        dialog.DoCommand(CommandIds::kOkCommand);
    });
    app->DoMenuCommand(CommandIds::kPreferencesItem);
    // An ASSERT, not an EXPECT, because the next line indexes the first prompt and must not run on
    // an empty list. The count also shows that the second OK raised no prompt.
    ASSERT_EQ(responder.GetPrompts().size(), 1u);
    EXPECT_EQ(responder.GetPrompts()[0].text, "Please enter a number between 10 and 70.");
    const PPreferences& preferences = *PPreferences::GetCurrent();
    EXPECT_EQ(preferences.defaultPrimerLength, 30);
    EXPECT_NEAR(preferences.totalNaEquivalent, 40.0f, 1e-4f);
    EXPECT_NEAR(PAnalysisSettings::Current().GetConditions().monovalentIonMolar, 0.04f, 1e-6f);
}

// Runs each bad entry through its own dialog: OK must prompt with that field's own range, keep the
// window open and focus the field. An empty entry is refused with the same message as a number out
// of range.
TEST_F(DialogsTest, PreferencesRefuseAnEntryOutsideItsRangeOrEmptyAtOk)
{
    // The numeric entries lie just past their upper limits, 71 against 70, 1001 against 1000 and
    // 100.1 against 100.0, so a limit that moved by one step would show.
    const struct {
        Field field;
        const char* text;
        const char* message;
    } cases[] = {{Field::PrimerLength, "71", "Please enter a number between 10 and 70."},
                 {Field::PrimerLength, "", "Please enter a number between 10 and 70."},
                 {Field::MaxPairs, "1001", "Please enter a number between 10 and 1000."},
                 {Field::Magnesium, "", "Please enter a number between 0.1 and 100.0."},
                 {Field::Temperature, "100.1", "Please enter a number between 0.0 and 100.0."},
                 {Field::Dntp, "100.1", "Please enter a number between 0.0 and 100.0."}};
    for (const auto& c : cases) {
        const int before = PPreferences::GetCurrent()->defaultPrimerLength;
        responder.AnswerPrompt("OK");
        responder.DriveModal([&c](PWR_CWindow& window) {
            auto& dialog = dynamic_cast<PPreferencesDialog&>(window);
            // A valid length goes in first, so that in the rows for other fields there is a good
            // change waiting beside the bad one. The check after the dialog shows that a refused
            // OK does not store the good half. In the PrimerLength rows the next line overwrites
            // it.
            dialog.GetField(Field::PrimerLength)->SetText("33");
            dialog.GetField(c.field)->SetText(c.text);
            WindowProbe::ClickImage(dialog, kOkImage);
            EXPECT_FALSE(dialog.IsClosed()) << c.text;
            EXPECT_TRUE(dialog.GetField(c.field)->HasKeyFocus()) << c.text;
            // The refused OK left the dialog open, so Cancel has to end it before the menu command
            // can return.
            WindowProbe::ClickImage(dialog, kCancelImage);
        });
        app->DoMenuCommand(CommandIds::kPreferencesItem);
        ASSERT_EQ(responder.GetPrompts().size(), 1u) << c.text;
        EXPECT_EQ(responder.GetPrompts()[0].text, c.message);
        EXPECT_EQ(PPreferences::GetCurrent()->defaultPrimerLength, before) << c.text;
        // Clears the collected prompts, without which the second case would count two prompts and
        // fail the size check above.
        responder.Reset();
    }
}

TEST_F(DialogsTest, PreferencesOkButtonStoresAndCancelButtonDoesNot)
{
    const int before = PPreferences::GetCurrent()->defaultPrimerLength;
    // If the stored length were already 40, the check after Cancel could not tell a dropped change
    // from a stored one.
    ASSERT_NE(before, 40);
    responder.DriveModal([](PWR_CWindow& window) {
        dynamic_cast<PPreferencesDialog&>(window).GetField(Field::PrimerLength)->SetText("40");
        WindowProbe::ClickImage(window, kCancelImage);
        EXPECT_TRUE(window.IsClosed());
    });
    app->DoMenuCommand(CommandIds::kPreferencesItem);
    EXPECT_EQ(PPreferences::GetCurrent()->defaultPrimerLength, before);
    // The same entry as before, this time closed by OK, so the button alone makes the difference
    // between the two results.
    responder.DriveModal([](PWR_CWindow& window) {
        dynamic_cast<PPreferencesDialog&>(window).GetField(Field::PrimerLength)->SetText("40");
        WindowProbe::ClickImage(window, kOkImage);
        EXPECT_TRUE(window.IsClosed());
    });
    app->DoMenuCommand(CommandIds::kPreferencesItem);
    EXPECT_EQ(PPreferences::GetCurrent()->defaultPrimerLength, 40);
}

// The Defaults command only fills the dialog here; the OK that follows carries the values into the
// preferences and on into the analysis conditions.
TEST_F(DialogsTest, DefaultsAndOkSetTheAnalysisConditions)
{
    responder.DriveModal([](PWR_CWindow& window) {
        window.DoCommand(CommandIds::kDefaultsCommand);
        window.DoCommand(CommandIds::kOkCommand);
    });
    app->DoMenuCommand(CommandIds::kPreferencesItem);
    const PPreferences& preferences = *PPreferences::GetCurrent();
    EXPECT_EQ(preferences.defaultPrimerLength, 25);
    EXPECT_EQ(preferences.maxPairsSearched, 100);
    // 204.919 comes from 50 + 4 x sqrt(1000 x 1.5) = 50 + 154.919, in mM. The conditions below
    // hold the same figure in mol/l, 0.204919, and the temperature in kelvin, 298.15 for 25
    // degrees Celsius.
    EXPECT_NEAR(preferences.totalNaEquivalent, 204.919f, 1e-3f);
    const auto conditions = PAnalysisSettings::Current().GetConditions();
    EXPECT_NEAR(conditions.nucleicAcidMolar, 2.5e-10f, 1e-15f);
    EXPECT_NEAR(conditions.monovalentIonMolar, 0.204919f, 1e-6f);
    EXPECT_NEAR(conditions.freeEnergyKelvin, 298.15f, 1e-3f);
}

// Follows the three choices through four places: the preferences, the analysis conditions, a
// dialog opened again, and the table read back after the program has ended.
TEST_F(DialogsTest, TheModelTheSaltCorrectionAndDntpAreStoredAndShownAgain)
{
    // Kept as a copy, because the settings reached through Current() are changed by the OK below
    // and are put back at the end of the test.
    const AnalysisConditions before = PAnalysisSettings::Current().GetConditions();
    responder.DriveModal([](PWR_CWindow& window) {
        auto& dialog = dynamic_cast<PPreferencesDialog&>(window);
        EXPECT_EQ(dialog.GetModelList()->GetSelectedItem(), "Classic");
        // List entries are chosen by index from zero: 1 is the second model, Unified, and 2 the
        // third salt correction, Owczarzy 2008.
        dialog.GetModelList()->Choose(1);
        dialog.GetSaltList()->Choose(2);
        dialog.GetField(Field::Dntp)->SetText("100.0");
        WindowProbe::ClickImage(dialog, kOkImage);
    });
    app->DoMenuCommand(CommandIds::kPreferencesItem);
    const PPreferences& preferences = *PPreferences::GetCurrent();
    EXPECT_EQ(preferences.thermodynamicModel, PPreferences::kUnifiedModel);
    EXPECT_EQ(preferences.saltCorrection, PPreferences::kSaltOwczarzy2008);
    EXPECT_EQ(preferences.dntpConcentration, 100.0f);
    const AnalysisConditions& conditions = PAnalysisSettings::Current().GetConditions();
    EXPECT_EQ(conditions.model, ThermodynamicModel::unified);
    EXPECT_EQ(conditions.saltCorrection, SaltCorrection::owczarzy2008);
    // The dialog and the preferences hold dNTP in mM and the conditions in mol/l, so 100.0 becomes
    // 0.1.
    EXPECT_DOUBLE_EQ(conditions.dntpMolar, 0.1);
    responder.DriveModal([](PWR_CWindow& window) {
        auto& dialog = dynamic_cast<PPreferencesDialog&>(window);
        EXPECT_EQ(dialog.GetModelList()->GetSelectedItem(), "Unified");
        EXPECT_EQ(dialog.GetSaltList()->GetSelectedItem(), "Owczarzy 2008 (Mg\u00B2\u207A, dNTP)");
        // The field formats the stored number itself with two decimals, so the typed "100.0" comes
        // back as "100.00".
        EXPECT_EQ(dialog.GetField(Field::Dntp)->GetText(), "100.00");
        WindowProbe::ClickImage(dialog, kCancelImage);
    });
    app->DoMenuCommand(CommandIds::kPreferencesItem);
    // The program must have ended before the table is read here, so that the check covers what its
    // end leaves on disk and not only what OK wrote.
    EndProgram();
    const auto stored = PPreferencesFile::Restore(PreferencesPath());
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->thermodynamicModel, PPreferences::kUnifiedModel);
    EXPECT_EQ(stored->saltCorrection, PPreferences::kSaltOwczarzy2008);
    EXPECT_EQ(stored->dntpConcentration, 100.0f);
    PAnalysisSettings::Current().SetConditions(before);
}

// A background chosen under a Preferences that is then cancelled is forgotten; chosen under one
// closed by OK it becomes the default of new criteria and is kept in the preferences table.
TEST_F(DialogsTest, PreferencesKeepTheBackgroundChosenThereOnlyOnOk)
{
    TemporaryFolder work;
    const std::string host = work.PathOf("host.gb");
    TemporaryFolder::WriteAll(host, "LOCUS       host 8 bp DNA\nORIGIN\n        1 acgtacgt\n//\n");
    // A copy of the default as it stood at the start, which the cancelled round is compared with.
    const POffTargetSettings before = PPreferences::GetCurrent()->offTargetDefault;
    // Cancel goes first on purpose: the second round again expects "Background: none" on opening,
    // which holds only if the cancelled round left nothing behind.
    for (const long closing : {kCancelImage, kOkImage}) {
        // Answers the file chooser that the Add files button opens inside the background dialog.
        responder.AnswerFile(host);
        responder.DriveModal([this, closing](PWR_CWindow& window) {
            auto& preferences = dynamic_cast<PPreferencesDialog&>(window);
            EXPECT_EQ(preferences.GetBackgroundSummary()->GetText(), "Background: none");
            // Set from within the outer handler, just before the click that opens the inner
            // dialog, so that this handler meets the background dialog and not the Preferences
            // window.
            responder.DriveModal([](PWR_CWindow& inner) {
                auto& dialog = dynamic_cast<PBackgroundDialog&>(inner);
                EXPECT_EQ(WindowProbe::ClippedTexts(dialog), std::vector<std::string>{});
                WindowProbe::Click(*WindowProbe::ButtonWithCommand(dialog, PBackgroundDialog::kAddFilesCommand));
                WindowProbe::ClickControl(*dialog.GetActionGroup()->GetButton(
                    dialog.GetActionButton(POffTargetSettings::kRateDown)));
                WindowProbe::ClickImage(dialog, kOkImage);
            });
            // The summary on the next line is read straight after this click, so the inner dialog
            // must have been worked through and closed by then. It shows the file's name without
            // its folder.
            WindowProbe::Click(*WindowProbe::ButtonWithCommand(preferences, PBackgroundDialog::kOpenCommand));
            EXPECT_EQ(preferences.GetBackgroundSummary()->GetText(), "Background: host.gb, Rate down");
            WindowProbe::ClickImage(preferences, closing);
        });
        app->DoMenuCommand(CommandIds::kPreferencesItem);
        if (closing == kCancelImage) {
            EXPECT_EQ(PPreferences::GetCurrent()->offTargetDefault, before);
        }
    }
    // Built from a default object with just the file and the action set, so the comparison also
    // fails if any other compared setting was changed on the way.
    POffTargetSettings chosen;
    chosen.files = {host};
    chosen.action = POffTargetSettings::kRateDown;
    EXPECT_EQ(PPreferences::GetCurrent()->offTargetDefault, chosen);
    EndProgram();
    const auto stored = PPreferencesFile::Restore(PreferencesPath());
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->offTargetDefault, chosen);
}

// Written at OK, not only at the end: a program that loses its display must start again with
// what the user chose. The guard's process id stays in the table meanwhile.
TEST_F(DialogsTest, OkWritesThePreferencesTableAtOnceAsDoesTheRatingParametersOk)
{
    responder.DriveModal([](PWR_CWindow& window) {
        auto& dialog = dynamic_cast<PPreferencesDialog&>(window);
        dialog.GetField(Field::PrimerLength)->SetText("40");
        dialog.GetField(Field::Monovalent)->SetText("35.0");
        dialog.GetModelList()->Choose(1);
        WindowProbe::ClickImage(dialog, kOkImage);
    });
    app->DoMenuCommand(CommandIds::kPreferencesItem);
    // Read while the program is still running, with no EndProgram before it, so the table can only
    // have been written by the OK.
    auto stored = PPreferencesFile::Restore(PreferencesPath());
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->defaultPrimerLength, 40);
    EXPECT_EQ(stored->monovalentIonConcentration, 35.0f);
    EXPECT_EQ(stored->thermodynamicModel, PPreferences::kUnifiedModel);
    // The table keeps the id of the running process until the program ends; a write at OK that
    // dropped it would lose the guard's mark.
    EXPECT_EQ(stored->runningProcessId, static_cast<unsigned>(getpid()));

    // Two handlers are queued for one menu command. The first meets Preferences and presses the
    // button that leads to the rating parameters; the second meets the window that button opens.
    responder.DriveModal([](PWR_CWindow& preferences) {
        WindowProbe::Click(*WindowProbe::ButtonWithCommand(preferences, CommandIds::kRatingParametersCommand));
        WindowProbe::ClickImage(preferences, kCancelImage);
    });
    responder.DriveModal([](PWR_CWindow& window) {
        auto& weights = dynamic_cast<PRatingParametersWindow&>(window);
        weights.GetField(PRatingParametersWindow::Weight::Hairpin)->SetText("1.9");
        WindowProbe::ClickImage(weights, kOkImage);
    });
    app->DoMenuCommand(CommandIds::kPreferencesItem);
    stored = PPreferencesFile::Restore(PreferencesPath());
    ASSERT_NE(stored, nullptr);
    // The weight is on disk although the Preferences window it was reached from was cancelled: the
    // rating window's OK stores on its own. The length of 40 from the first visit must survive
    // this second write.
    EXPECT_EQ(stored->ratingWeights[PPreferences::kHairpinWeightSlot], 1.9f);
    EXPECT_EQ(stored->defaultPrimerLength, 40);
    EXPECT_TRUE(responder.GetPrompts().empty());
}

// A table that cannot be replaced (here a folder stands at its name) is named with the cause;
// the change stays in force.
TEST_F(DialogsTest, AFailedWriteAtOkNamesTheTableAndKeepsTheChange)
{
    // The table's bytes are kept so that they can be written back at the end, once the folder
    // standing in its place has been removed.
    const std::string saved = ReadWhole(PreferencesPath());
    std::filesystem::remove(PreferencesPath());
    std::filesystem::create_directory(PreferencesPath());
    responder.AnswerPrompt("OK");
    responder.DriveModal([](PWR_CWindow& window) {
        auto& dialog = dynamic_cast<PPreferencesDialog&>(window);
        dialog.GetField(Field::PrimerLength)->SetText("40");
        WindowProbe::ClickImage(dialog, kOkImage);
        // Unlike a refused entry, a failed write does not hold the dialog open: the change has
        // been taken over, and the prompt only tells that it was not saved.
        EXPECT_TRUE(dialog.IsClosed());
    });
    app->DoMenuCommand(CommandIds::kPreferencesItem);
    ASSERT_EQ(responder.GetPrompts().size(), 1u);
    const std::string& message = responder.GetPrompts()[0].text;
    // rfind with position 0 can match nowhere but at the start, so this checks the prefix. The
    // text after the colon is the system's cause, which differs between systems and is therefore
    // not compared.
    EXPECT_EQ(message.rfind("Unable to write file " + PreferencesPath() + ": ", 0), 0u) << message;
    EXPECT_NE(message.find("The preferences stay in force until the program ends, but the next start reads the "
                           "earlier ones."),
              std::string::npos)
        << message;
    EXPECT_EQ(PPreferences::GetCurrent()->defaultPrimerLength, 40);
    // The folder is empty, so remove can delete it, and the name is free again for the file
    // written next.
    std::filesystem::remove(PreferencesPath());
    std::ofstream(PreferencesPath(), std::ios::binary) << saved;
}

TEST_F(DialogsTest, TheTotalFollowsTypingAndCancelChangesNothing)
{
    // A copy is needed: a reference to the current preferences would be compared with itself and
    // hide a change.
    const PPreferences before = *PPreferences::GetCurrent();
    responder.DriveModal([](PWR_CWindow& window) {
        auto& dialog = dynamic_cast<PPreferencesDialog&>(window);
        dialog.GetField(Field::Monovalent)->SetText("50.0");
        // Clearing, focusing and then typing sends real key input to the field, where SetText
        // would replace the text in one go. That way the total is shown to follow keystrokes.
        WindowProbe::ClearField(*dialog.GetField(Field::Magnesium));
        dialog.GetField(Field::Magnesium)->SetKeyFocus();
        WindowProbe::Type(*dialog.GetField(Field::Magnesium), "2");
        // 50 + 4 x sqrt(1000 x 2) = 50 + 178.885 = 228.885, shown with one decimal as 228.9.
        EXPECT_EQ(dialog.GetTotalText()->GetText(), "228.9");
        dialog.DoCommand(CommandIds::kCancelCommand);
    });
    app->DoMenuCommand(CommandIds::kPreferencesItem);
    EXPECT_EQ(PPreferences::GetCurrent()->freeMgConcentration, before.freeMgConcentration);
    EXPECT_EQ(PPreferences::GetCurrent()->totalNaEquivalent, before.totalNaEquivalent);
}

// The ions are named with their charges raised, as the user reads them, and each list is wide
// enough, by its font, for every entry to show whole beside its arrow.
TEST_F(DialogsTest, PreferencesNameTheIonsAndShowEveryListEntryWhole)
{
    responder.DriveModal([](PWR_CWindow& window) {
        auto& dialog = dynamic_cast<PPreferencesDialog&>(window);
        std::vector<std::string> labels;
        for (PWR_CText* text : WindowProbe::FindAll<PWR_CText>(dialog))
            labels.push_back(text->GetText());
        EXPECT_NE(std::find(labels.begin(), labels.end(), "Free Mg\u00B2\u207A Concentration: "), labels.end());
        std::vector<std::string> salts;
        for (int i = 0; i < dialog.GetSaltList()->GetCount(); ++i)
            salts.push_back(dialog.GetSaltList()->GetItem(i));
        EXPECT_EQ(salts, (std::vector<std::string>{"SantaLucia 1998 + von Ahsen", "Owczarzy 2004 + von Ahsen",
                                                   "Owczarzy 2008 (Mg\u00B2\u207A, dNTP)"}));
        const int dialogWidth = dialog.GetFrameWidget()->width();
        for (PWR_NListButton* list : {dialog.GetModelList(), dialog.GetSaltList()}) {
            auto* combo = qobject_cast<QComboBox*>(list->GetWidget());
            ASSERT_NE(combo, nullptr);
            // Maps the list's right edge into the dialog's coordinates; a list widened to fit its
            // entries must still end inside the frame.
            EXPECT_LE(combo->mapTo(dialog.GetFrameWidget(), QPoint(combo->width(), 0)).x(), dialogWidth);
            for (int i = 0; i < combo->count(); ++i) {
                const QString item = combo->itemText(i);
                QStyleOptionComboBox option;
                option.initFrom(combo);
                option.currentText = item;
                const QFontMetrics metrics = combo->fontMetrics();
                // The style adds its frame and arrow to the bare text size, so the needed width is
                // right for whichever style and font the test runs under.
                const QSize needed = combo->style()->sizeFromContents(
                    QStyle::CT_ComboBox, &option, QSize(metrics.horizontalAdvance(item), metrics.height()), combo);
                EXPECT_GE(combo->width(), needed.width()) << item.toStdString();
            }
        }
        // Labels spell the ions out in words and charges; square brackets in any of them fail the
        // test.
        for (const std::string& label : labels)
            EXPECT_EQ(label.find_first_of("[]"), std::string::npos) << label;
        WindowProbe::ClickImage(dialog, kCancelImage);
    });
    app->DoMenuCommand(CommandIds::kPreferencesItem);
}

// The figure under the ion fields is the one the chosen model's Tm reads, named by its formula:
// classic 50 + 4 sqrt(1000 x 1.5) = 204.9; von Ahsen 50 + 120 sqrt(1.5) = 197.0 and, with 0.6 mM
// dNTP, 50 + 120 sqrt(0.9) = 163.8; Owczarzy 2008 reads the free Mg2+, 1.5 - 0.6 = 0.9.
TEST_F(DialogsTest, TheIonFigureIsTheOneTheChosenModelReads)
{
    const std::string classic = "Total Na\u207A Equivalent (classic): ";
    const std::string vonAhsen = "Na\u207A Equivalent (von Ahsen 2001): ";
    const std::string freeMagnesium = "Free Mg\u00B2\u207A - dNTP (Owczarzy 2008): ";
    // Each choice names the papers of the figure it reads.
    const char* const choices[] = {"SantaLucia 1998 + von Ahsen", "Owczarzy 2004 + von Ahsen",
                                   "Owczarzy 2008 (Mg\u00B2\u207A, dNTP)"};
    // Model and salt are list indexes. With the classic model the salt choice and dNTP leave the
    // figure alone, as the second row shows. In the rows with 0.5 mM magnesium, 0.6 mM dNTP
    // exceeds it; the difference stops at zero, giving 20.0 (the monovalent ions alone) and 0.0
    // instead of a negative number.
    const struct {
        int model;
        int salt;
        const char* monovalent;
        const char* magnesium;
        const char* dntp;
        // A reference to one of the three strings above, which outlive this table.
        const std::string& label;
        const char* figure;
    } cases[] = {
        {0, 0, "50.0", "1.5", "0.00", classic, "204.9"},
        {0, 2, "50.0", "1.5", "0.60", classic, "204.9"},
        {1, 0, "50.0", "1.5", "0.00", vonAhsen, "197.0"},
        {1, 1, "50.0", "1.5", "0.60", vonAhsen, "163.8"},
        {1, 0, "20.0", "0.5", "0.60", vonAhsen, "20.0"},
        {1, 2, "50.0", "1.5", "0.60", freeMagnesium, "0.9"},
        {1, 2, "50.0", "0.5", "0.60", freeMagnesium, "0.0"},
    };
    for (const auto& c : cases) {
        responder.DriveModal([&c, &choices](PWR_CWindow& window) {
            auto& dialog = dynamic_cast<PPreferencesDialog&>(window);
            dialog.GetField(Field::Monovalent)->SetText(c.monovalent);
            dialog.GetField(Field::Magnesium)->SetText(c.magnesium);
            dialog.GetField(Field::Dntp)->SetText(c.dntp);
            // The salt correction is chosen before the model, and the check on the selected item
            // shows that choosing a model afterwards leaves the salt entry and its wording as they
            // were.
            dialog.GetSaltList()->Choose(c.salt);
            dialog.GetModelList()->Choose(c.model);
            EXPECT_EQ(dialog.GetTotalLabel()->GetText(), c.label) << c.model << c.salt << c.dntp;
            EXPECT_EQ(dialog.GetTotalText()->GetText(), c.figure) << c.model << c.salt << c.dntp;
            EXPECT_EQ(dialog.GetSaltList()->GetSelectedItem(), choices[c.salt]);
            // Cancelling keeps each row independent: nothing chosen here reaches the preferences
            // the next row opens with.
            WindowProbe::ClickImage(dialog, kCancelImage);
        });
        app->DoMenuCommand(CommandIds::kPreferencesItem);
    }
    // Typing follows too, in the dNTP field as in the ion fields.
    responder.DriveModal([&vonAhsen](PWR_CWindow& window) {
        auto& dialog = dynamic_cast<PPreferencesDialog&>(window);
        dialog.GetModelList()->Choose(1);
        EXPECT_EQ(dialog.GetTotalLabel()->GetText(), vonAhsen);
        // The monovalent field is not touched, so 163.8 also depends on its opening at 50: 50 +
        // 120 x sqrt(1.5 - 0.6) = 163.8.
        dialog.GetField(Field::Magnesium)->SetText("1.5");
        WindowProbe::ClearField(*dialog.GetField(Field::Dntp));
        dialog.GetField(Field::Dntp)->SetKeyFocus();
        WindowProbe::Type(*dialog.GetField(Field::Dntp), "0.6");
        EXPECT_EQ(dialog.GetTotalText()->GetText(), "163.8");
        WindowProbe::ClickImage(dialog, kCancelImage);
    });
    app->DoMenuCommand(CommandIds::kPreferencesItem);
}

TEST_F(DialogsTest, DegenerateBasesShowsTheHeaderAndTwelveSymbolsWithTheirMeanings)
{
    app->DoMenuCommand(CommandIds::kDegenerateBasesItem);
    ASSERT_NE(app->GetDegenerateBasesWindow(), nullptr);
    // Column by column, as the cells are made: the headings, the symbols, the meanings.
    const std::vector<std::string> expected = {
        "Symbol", "Definition", "B", "D", "H", "I", "K", "M", "N", "R", "S", "V", "W", "Y",
        "not A", "not C", "not G", "Inosine", "G or T/ U", "A or C", "A, C, G or T/ U", "A or G", "C or G",
        "not T/ U", "A or T", "C or T/ U"};
    std::vector<std::string> shown;
    for (const PWR_CText* text : WindowProbe::FindAll<PWR_CText>(*app->GetDegenerateBasesWindow()))
        shown.push_back(text->GetText());
    // The whole list is compared in order, so a symbol paired with the wrong meaning fails as
    // surely as a missing one.
    EXPECT_EQ(shown, expected);
    WindowProbe::ClickImage(*app->GetDegenerateBasesWindow(), kOkImage);
    // The window leaves the application after its closing has been processed, so the pointer is
    // tested only once events have settled.
    WindowProbe::Settle();
    EXPECT_EQ(app->GetDegenerateBasesWindow(), nullptr);
}

TEST_F(DialogsTest, DegenerateBasesOpensOnceAndAgainAfterClosing)
{
    app->DoMenuCommand(CommandIds::kDegenerateBasesItem);
    PDegenerateBasesWindow* first = app->GetDegenerateBasesWindow();
    ASSERT_NE(first, nullptr);
    app->DoMenuCommand(CommandIds::kDegenerateBasesItem);
    // A second command while the window is open must bring back the same object, not make another.
    EXPECT_EQ(app->GetDegenerateBasesWindow(), first);
    const auto texts = WindowProbe::FindAll<PWR_CText>(*first);
    // Two headings, twelve symbols and twelve meanings make 26 texts. Index 2 is the first symbol
    // and index 25 the meaning of the last one.
    ASSERT_EQ(texts.size(), 26u);
    EXPECT_EQ(texts[2]->GetText(), "B");
    EXPECT_EQ(texts[25]->GetText(), "C or T/ U");
    first->DoCommand(CommandIds::kOkCommand);
    WindowProbe::Settle();
    EXPECT_EQ(app->GetDegenerateBasesWindow(), nullptr);
    app->DoMenuCommand(CommandIds::kDegenerateBasesItem);
    EXPECT_NE(app->GetDegenerateBasesWindow(), nullptr);
}

// Every window is listed, numbered from one; the active one is checked, however it came to the
// front.
TEST_F(DialogsTest, TheWindowMenuListsEveryWindowAndChecksTheActiveOne)
{
    app->DoMenuCommand(CommandIds::kNewDnaItem);
    app->DoMenuCommand(CommandIds::kDegenerateBasesItem);
    // Each entry's caption, with "*" before the checked one.
    const auto entries = [this] {
        std::vector<std::string> captions;
        // Walks the whole range of ids set aside for window entries and skips those the menu does
        // not hold at the moment, so the result has one caption per listed window.
        for (long item = CommandIds::kWindowFirstItem; item <= CommandIds::kWindowLastItem; ++item) {
            if (MenuBar().HasItem(item))
                captions.push_back((MenuBar().IsChecked(item) ? "*" : "") + MenuBar().GetCaption(item));
        }
        return captions;
    };
    app->GetDegenerateBasesWindow()->BringToFront();
    WindowProbe::Settle();
    EXPECT_EQ(entries(), (std::vector<std::string>{"1 Tarvelyn - NewSequence", "*2 Degenerate bases"}));
    // The window comes forward without the menu here, which shows that the check mark follows
    // activation itself and not just a menu choice.
    dynamic_cast<PWR_CWindow*>(Doc().GetWindow())->BringToFront();
    WindowProbe::Settle();
    EXPECT_EQ(entries(), (std::vector<std::string>{"*1 Tarvelyn - NewSequence", "2 Degenerate bases"}));
    EXPECT_TRUE(MenuBar().IsEnabled(CommandIds::kWindowMenu));
    // Choosing the other entry brings its window to the front, and the check follows.
    for (long item = CommandIds::kWindowFirstItem; item <= CommandIds::kWindowLastItem; ++item) {
        // Finds the entry by its caption, so the test does not depend on which id the second
        // window was given.
        if (MenuBar().HasItem(item) && MenuBar().GetCaption(item) == "2 Degenerate bases")
            app->DoMenuCommand(item);
    }
    WindowProbe::Settle();
    EXPECT_EQ(entries(), (std::vector<std::string>{"1 Tarvelyn - NewSequence", "*2 Degenerate bases"}));
}

TEST_F(DialogsTest, TheWindowMenuIsDisabledWhileNoWindowIsOpen)
{
    app->DoMenuCommand(CommandIds::kNewDnaItem);
    dynamic_cast<PWR_CWindow*>(Doc().GetWindow())->Close();
    WindowProbe::Settle();
    // The enabled state is brought up to date by RefreshMenus, so it is called after each change
    // in the open windows and before the state is read.
    app->RefreshMenus();
    EXPECT_FALSE(MenuBar().IsEnabled(CommandIds::kWindowMenu));
    app->DoMenuCommand(CommandIds::kDegenerateBasesItem);
    app->RefreshMenus();
    EXPECT_TRUE(MenuBar().IsEnabled(CommandIds::kWindowMenu));
}

// Uses the About window as the modal one. A window command given meanwhile must open nothing, and
// commands that mean nothing to the window, NULLcmd and MODELcmd, must not close it.
TEST_F(DialogsTest, WindowCommandsWaitWhileAModalWindowIsInFront)
{
    responder.DriveModal([this](PWR_CWindow& window) {
        app->DoMenuCommand(CommandIds::kDegenerateBasesItem);
        EXPECT_EQ(app->GetDegenerateBasesWindow(), nullptr);
        window.DoCommand(NULLcmd);
        window.DoCommand(MODELcmd);
        EXPECT_FALSE(window.IsClosed());
        const auto texts = WindowProbe::FindAll<PWR_CText>(window);
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts[0]->GetText(), "Version 5.00");
        window.DoCommand(CommandIds::kOkCommand);
    });
    app->DoMenuCommand(CommandIds::kAboutItem);
}

// Its lines sit in disabled boxes, but they are to be read: black, not grey.
TEST_F(DialogsTest, AboutDrawsItsLinesInBlack)
{
    responder.DriveModal([](PWR_CWindow& window) {
        const auto boxes = WindowProbe::FindAll<PWR_NTextEdit>(window);
        ASSERT_EQ(boxes.size(), 2u);
        // The darkest colour found in a box stands for its text: greyed lines would give a value
        // above zero.
        for (PWR_NTextEdit* box : boxes)
            EXPECT_EQ(WindowProbe::DarkestColour(*box), 0x000000u) << box->GetText();
        WindowProbe::ClickImage(window, kOkImage);
    });
    app->DoMenuCommand(CommandIds::kAboutItem);
}

TEST_F(DialogsTest, AboutClosesByItsButtonByEnterAndByEsc)
{
    for (const std::string key : {"", "Return", "Enter", "Esc"}) {
        responder.DriveModal([key](PWR_CWindow& window) {
            // With no key named the button is clicked; otherwise the key goes to whatever holds
            // the focus within the window, as a real key press would.
            if (key.empty())
                WindowProbe::ClickImage(window, kOkImage);
            else
                WindowProbe::PressKey(*window.GetDeepKeyFocus(), key);
            EXPECT_TRUE(window.IsClosed()) << key;
        });
        app->DoMenuCommand(CommandIds::kAboutItem);
    }
}

TEST_F(DialogsTest, EveryDialogShowsItsTitleAndItsTextsWhole)
{
    // Shared by the modal windows below: it compares the clipped texts with an empty list, so a
    // failure prints the texts that were cut off, and then closes the window so the opening call
    // can return.
    const auto checkAndClose = [](PWR_CWindow& window) {
        EXPECT_EQ(WindowProbe::ClippedTexts(window), std::vector<std::string>{}) << window.GetTitle();
        window.Close();
    };
    // Each entry opens one modal window. The paste dialog is built directly and without a target,
    // since this test closes it without looking at any text handed over.
    const std::vector<std::function<void()>> openers = {
        [this] { app->DoMenuCommand(CommandIds::kPreferencesItem); },
        [this] { app->DoMenuCommand(CommandIds::kAboutItem); },
        [this] { app->DoMenuCommand(CommandIds::kOpenDnaItem); },
        [this] { app->DoMenuCommand(CommandIds::kOpenProteinItem); },
        [] { new PPasteDialog(nullptr, nullptr, "ACGT"); },
    };
    for (const auto& open : openers) {
        responder.DriveModal(checkAndClose);
        open();
    }
    // The import window, from a file of no known layout.
    ChooseFiles(FixtureFolder(), {"unknown.txt"});
    responder.DriveModal(checkAndClose);
    app->DoMenuCommand(CommandIds::kOpenDnaItem);
    // This window is not modal, so no handler is set: it is still open after the command and can
    // be examined directly.
    app->DoMenuCommand(CommandIds::kDegenerateBasesItem);
    ASSERT_NE(app->GetDegenerateBasesWindow(), nullptr);
    EXPECT_EQ(WindowProbe::ClippedTexts(*app->GetDegenerateBasesWindow()), std::vector<std::string>{});
}

// Works through DNA, the third argument being false. ACGGT reversed is TGGCA, complemented TGCCA,
// and both together ACCGT. Case is kept, a gap stays a gap, a letter that is no base, such as X,
// becomes N, and empty text stays empty.
TEST(PasteTurn, TurnsTheTextByTheChoice)
{
    using Choice = PPasteDialog::Choice;
    const struct {
        const char* text;
        Choice choice;
        const char* turned;
    } cases[] = {{"ACGGT", Choice::AsIs, "ACGGT"},         {"ACGGT", Choice::Reversed, "TGGCA"},
                 {"ACGGT", Choice::Complemented, "TGCCA"}, {"ACGGT", Choice::ReverseComplemented, "ACCGT"},
                 {"acgt", Choice::Complemented, "tgca"},   {"AC-GT", Choice::Complemented, "TG-CA"},
                 {"AXG", Choice::Complemented, "TNC"},     {"", Choice::ReverseComplemented, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(PPasteDialog::Turn(c.text, c.choice, false), c.turned) << c.text;
}

// While the analysis condition is RNA, U pairs with A and T is no longer a base.
TEST(PasteTurn, ComplementsRnaWithU)
{
    using Choice = PPasteDialog::Choice;
    // T turns into N here, so ACGT gives UGCN. Ambiguity codes swap with the code for the
    // complementary set: B with V, D with H, K with M, R with Y, while N, S and W map to
    // themselves. Reversing alone changes no letter.
    const struct {
        const char* text;
        Choice choice;
        const char* turned;
    } cases[] = {{"ACGU", Choice::Complemented, "UGCA"},        {"ACGGU", Choice::ReverseComplemented, "ACCGU"},
                 {"ACGT", Choice::Complemented, "UGCN"},        {"AC-GU", Choice::Complemented, "UG-CA"},
                 {"BDHKMNRSVYW", Choice::Complemented, "VHDMKNYSBRW"}, {"acgu", Choice::Complemented, "ugca"},
                 {"ACGU", Choice::Reversed, "UGCA"}};
    for (const auto& c : cases)
        EXPECT_EQ(PPasteDialog::Turn(c.text, c.choice, true), c.turned) << c.text;
}

// Paste target that keeps every text it is handed, in order, so a test can check the number of
// calls as well as their contents.
class PasteRecorder : public PPasteTarget {
public:
    void SetPasteText(const std::string& text) override { received.push_back(text); }
    std::vector<std::string> received;
};

// A cancelled dialog still calls its target, with empty text, so the target receives exactly one
// text per dialog.
TEST_F(DialogsTest, PasteHandsTheTurnedTextOrNothingToItsTarget)
{
    PasteRecorder target;
    responder.DriveModal([](PWR_CWindow& window) {
        auto& dialog = dynamic_cast<PPasteDialog&>(window);
        dialog.GetChoices()->SetSelectedButton(std::string("Reverse Complemented"));
        // Confirms with the Enter key sent to the dialog itself, where the next test clicks the
        // button images.
        dialog.DoKey(PWR_CKey(K_ENTER, K_ENTER));
    });
    // Constructing the dialog is enough to run it; the handler must therefore be set beforehand,
    // and target must outlive the call.
    new PPasteDialog(nullptr, &target, "ACGGT");
    responder.DriveModal([](PWR_CWindow& window) { window.DoCommand(CommandIds::kCancelCommand); });
    new PPasteDialog(nullptr, &target, "ACGGT");
    EXPECT_EQ(target.received, (std::vector<std::string>{"ACCGT", ""}));
}

TEST_F(DialogsTest, PasteOkAndCancelButtonsHandTheirTextOver)
{
    PasteRecorder target;
    responder.DriveModal([](PWR_CWindow& window) {
        dynamic_cast<PPasteDialog&>(window).GetChoices()->SetSelectedButton(std::string("Reversed"));
        WindowProbe::ClickImage(window, kOkImage);
    });
    new PPasteDialog(nullptr, &target, "ACGGT");
    responder.DriveModal([](PWR_CWindow& window) { WindowProbe::ClickImage(window, kCancelImage); });
    new PPasteDialog(nullptr, &target, "ACGGT");
    EXPECT_EQ(target.received, (std::vector<std::string>{"TGGCA", ""}));
}

TEST_F(DialogsTest, PasteComplementsWithUWhileTheConditionIsRna)
{
    PAnalysisSettings& settings = PAnalysisSettings::Current();
    const AnalysisConditions before = settings.GetConditions();
    // Starts from the current conditions and changes just the one flag, so the other conditions
    // stay as they were.
    AnalysisConditions rna = before;
    rna.dna = false;
    settings.SetConditions(rna);
    PasteRecorder target;
    responder.DriveModal([](PWR_CWindow& window) {
        dynamic_cast<PPasteDialog&>(window).GetChoices()->SetSelectedButton(std::string("Complemented"));
        WindowProbe::ClickImage(window, kOkImage);
    });
    // A, C, G and U become U, G, C and A, and the T, which is no base in RNA, becomes N: ACGUT
    // gives UGCAN.
    new PPasteDialog(nullptr, &target, "ACGUT");
    // The settings are shared beyond this dialog, so they are put back as soon as it has closed,
    // before the result is checked.
    settings.SetConditions(before);
    EXPECT_EQ(target.received, (std::vector<std::string>{"UGCAN"}));
}

// The opener left header lines out of the text; the dialog says how many characters, inside its
// frame.
TEST_F(DialogsTest, PasteTellsHowManyHeaderCharactersWereLeftOut)
{
    PasteRecorder target;
    std::vector<std::string> shown;
    // Stays false unless the line is found and lies inside the frame, so a missing line or a
    // missing frame fails the check too.
    bool inside = false;
    responder.DriveModal([&shown, &inside](PWR_CWindow& window) {
        const auto frames = WindowProbe::FindAll<PWR_PShadowRect>(window);
        for (PWR_CText* text : WindowProbe::FindAll<PWR_CText>(window)) {
            shown.push_back(text->GetText());
            // The overlap of two rectangles equals the smaller one only when that lies wholly
            // within the other, so any part of the line outside the frame makes this false. The
            // test for an empty list guards front().
            if (text->GetText().starts_with("Left out") && !frames.empty())
                inside = frames.front()->GetGlobalFrame().Intersection(text->GetGlobalFrame()) == text->GetGlobalFrame();
        }
        WindowProbe::ClickImage(window, kOkImage);
    });
    // The 11 is passed in as a count; it affects the notice alone, and the text reaches the target
    // unchanged as ACGT.
    new PPasteDialog(nullptr, &target, "ACGT", 11);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Left out 11 characters of header lines."), shown.end());
    EXPECT_TRUE(inside);
    // A count of one takes the singular, "character", where 11 above gives "characters".
    EXPECT_EQ(PPasteDialog::LeftOutText(1), "Left out 1 character of header lines.");
    EXPECT_EQ(target.received, (std::vector<std::string>{"ACGT"}));
}

} // namespace
