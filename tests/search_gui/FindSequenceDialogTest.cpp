// The design window's Find dialog: the pattern and the base the search starts from, in the
// user's numbering.
#include "GuiTest.h"
#include "PDesignFixture.h"

#include "platform/classlib/PWR_PNLineText.h"
#include "platform/toolkit/xvt_cb.h"
#include "search_gui/PFindSequenceDialog.h"

#include <functional>

namespace {

class FindSequenceDialogTest : public PDesignFixture {
protected:
    struct Outcome {
        std::string pattern;
        int32_t start = -7;
    };
    // Opens the dialog on a 10-base sequence, lets the steps work it and clicks OK (Cancel
    // when it stays open).
    Outcome Run(long firstBaseNumber, const std::function<void(PWR_CWindow&)>& steps)
    {
        Open("ACGTTGCAAG", static_cast<int32_t>(firstBaseNumber));
        Outcome outcome;
        TestResponder::Global().DriveModal([&steps](PWR_CWindow& dialog) {
            steps(dialog);
            if (!dialog.IsClosed())
                WindowProbe::ClickImage(dialog, 900);
            if (!dialog.IsClosed())
                WindowProbe::ClickImage(dialog, 901);
        });
        new PFindSequenceDialog(*document, "GC", outcome.pattern, outcome.start);
        return outcome;
    }
    static PWR_PNLineText& StartField(PWR_CWindow& dialog)
    {
        return *WindowProbe::FindAll<PWR_PNLineText>(dialog).at(0);
    }
    static PWR_PNLineText& PatternField(PWR_CWindow& dialog)
    {
        return *WindowProbe::FindAll<PWR_PNLineText>(dialog).at(1);
    }
    static std::function<void(PWR_CWindow&)> Enter(const std::string& start, const std::string& pattern)
    {
        return [start, pattern](PWR_CWindow& dialog) {
            WindowProbe::ClearField(StartField(dialog));
            WindowProbe::Type(StartField(dialog), start);
            WindowProbe::ClearField(PatternField(dialog));
            WindowProbe::Type(PatternField(dialog), pattern);
        };
    }
};

TEST_F(FindSequenceDialogTest, OpensOnTheFirstBaseAndTheLastPattern)
{
    std::string shownStart;
    std::string shownPattern;
    const Outcome outcome = Run(1, [&](PWR_CWindow& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Find");
        EXPECT_EQ(WindowProbe::ClippedTexts(dialog), std::vector<std::string>{});
        shownStart = StartField(dialog).GetText();
        shownPattern = PatternField(dialog).GetText();
    });
    EXPECT_EQ(shownStart, "1");
    EXPECT_EQ(shownPattern, "GC");
    EXPECT_EQ(outcome.pattern, "GC");
    EXPECT_EQ(outcome.start, 0);
}

TEST_F(FindSequenceDialogTest, TypedBaseNumbersBecomeStartIndexes)
{
    struct Case {
        long first;
        const char* typed;
        int32_t start;
    } const cases[] = {{1, "10", 9}, {-5, "-5", 0}, {-5, "-1", 4}, {-5, "1", 5}, {-5, "5", 9}, {-100, "-91", 9}};
    for (const Case& c : cases) {
        const Outcome outcome = Run(c.first, Enter(c.typed, "gatt"));
        EXPECT_EQ(outcome.pattern, "GATT") << c.typed;
        EXPECT_EQ(outcome.start, c.start) << c.typed << " from " << c.first;
    }
}

TEST_F(FindSequenceDialogTest, RefusedEntriesKeepTheDialogOpenWithTheirMessage)
{
    struct Case {
        long first;
        const char* typed;
        const char* pattern;
        const char* message;
    } const cases[] = {
        {-5, "0", "ACG", "Sequence number 0 is not valid. Base numbering goes from -1 to 1."},
        {1, "11", "ACG", "Please enter a number between 1 and 10."},
        {-5, "6", "ACG", "Please enter a number between -5 and 5."},
        {-100, "-90", "ACG", "Please enter a number between -100 and -91."},
        {1, "3", "", "Please enter at least a single base to perform search."},
    };
    for (const Case& c : cases) {
        bool stayedOpen = false;
        const Outcome outcome = Run(c.first, [&](PWR_CWindow& dialog) {
            Enter(c.typed, c.pattern)(dialog);
            TestResponder::Global().AnswerPrompt("OK");
            WindowProbe::ClickImage(dialog, 900);
            stayedOpen = !dialog.IsClosed();
            WindowProbe::ClickImage(dialog, 901);
        });
        EXPECT_TRUE(stayedOpen) << c.message;
        EXPECT_EQ(outcome.pattern, "") << c.message;
        ASSERT_FALSE(TestResponder::Global().GetPrompts().empty());
        EXPECT_EQ(TestResponder::Global().GetPrompts().back().text, c.message);
    }
}

TEST_F(FindSequenceDialogTest, CancelHandsBackNoPattern)
{
    const Outcome outcome = Run(1, [](PWR_CWindow& dialog) {
        Enter("4", "ACG")(dialog);
        WindowProbe::ClickImage(dialog, 901);
    });
    EXPECT_EQ(outcome.pattern, "");
}

TEST_F(FindSequenceDialogTest, PasteKeepsPatternLettersInCapitalsAndCutTakesTheSelection)
{
    std::string afterPaste;
    std::string afterCut;
    std::optional<std::string> clipboard;
    Run(1, [&](PWR_CWindow& dialog) {
        PWR_PNLineText& field = PatternField(dialog);
        WindowProbe::ClearField(field);
        ASSERT_TRUE(xvt_cb_put_text("acg-tn"));
        WindowProbe::PressKey(field, "Ctrl+V");
        afterPaste = field.GetText();
        field.SetText("AAGATTC");
        field.SetInsertPosition(2);
        for (int i = 0; i < 4; ++i)
            WindowProbe::PressKey(field, "Shift+Right");
        WindowProbe::PressKey(field, "Ctrl+X");
        afterCut = field.GetText();
        clipboard = xvt_cb_get_text();
    });
    // The gap sign never pastes, even where a consensus could hold it.
    EXPECT_EQ(afterPaste, "ACGTN");
    EXPECT_EQ(afterCut, "AAC");
    EXPECT_EQ(clipboard, std::optional<std::string>("GATT\r\n"));
}

} // namespace
