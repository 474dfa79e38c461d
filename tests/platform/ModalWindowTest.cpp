#include "GuiTest.h"

#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CRadioGroup.h"
#include "platform/classlib/PWR_NCheckBox.h"
#include "platform/classlib/PWR_NListBox.h"
#include "platform/classlib/PWR_NRadioButton.h"
#include "platform/classlib/PWR_PCWindow.h"
#include "platform/classlib/PWR_PNLineText.h"
#include "platform/toolkit/xvt_dm.h"

#include <QLineEdit>
#include <QWidget>

#include <optional>
#include <string>

namespace {

constexpr long okCommand = 284;
constexpr long cancelCommand = 285;

struct Answers {
    std::string length;
    std::string choice;
    std::string listed;
    bool accepted = false;
};

// A dialog as the program builds them: controls in the constructor, then the modal loop.
class SampleDialog : public PWR_PCWindow {
public:
    explicit SampleDialog(Answers& answers)
        : PWR_PCWindow(nullptr, PWR_CRect(100, 100, 400, 330), "Sample", WSF_NONE, W_MODAL), answers(answers)
    {
        length = new PWR_PNLineText(this, PWR_CRect(10, 10, 80, 32), "25", 16);
        length->SetValidation("[0-9]*", 10, 70, false);
        group = new PWR_CRadioGroup(this, PWR_CRect(10, 40, 200, 100));
        group->AddButton(PWR_CPoint(0, 0), "As Is", NULLcmd);
        group->AddButton(PWR_CPoint(0, 25), "Reversed", NULLcmd);
        group->SetSelectedButton(std::string("As Is"));
        list = new PWR_NListBox(this, PWR_CRect(10, 110, 200, 200));
        for (const char* item : {"alpha", "beta", "gamma"})
            list->Add(item);
        new PWR_CButton(this, PWR_CPoint(10, 210), 900, okCommand);
        new PWR_CButton(this, PWR_CPoint(90, 210), 901, cancelCommand);
        DoModal();
    }

    void DoCommand(long command, void* data) override
    {
        if (command == okCommand) {
            if (!CheckValidEntry())
                return;
            answers.length = length->GetText();
            answers.choice = group->GetButton(group->GetSelectedButton())->GetTitle();
            answers.listed = list->GetFirstSelectedItem();
            answers.accepted = true;
        }
        PWR_PCWindow::DoCommand(command, data);
    }

    void DoKey(const PWR_CKey& key) override
    {
        if (key.GetChar() == K_ENTER)
            DoCommand(okCommand, nullptr);
        else
            PWR_PCWindow::DoKey(key);
    }

    PWR_PNLineText* length = nullptr;
    PWR_CRadioGroup* group = nullptr;
    PWR_NListBox* list = nullptr;

private:
    Answers& answers;
};

class ModalWindowTest : public GuiTest {
protected:
    void SetUp() override
    {
        PWR_PCWindow::itsOKcmd = okCommand;
        PWR_PCWindow::itsCANCELcmd = cancelCommand;
    }
};

TEST_F(ModalWindowTest, OkReturnsTheValuesTyped)
{
    responder.DriveModal([](PWR_CWindow& window) {
        auto& dialog = dynamic_cast<SampleDialog&>(window);
        WindowProbe::ClearField(*dialog.length);
        WindowProbe::Type(*dialog.length, "42");
        WindowProbe::FindAll<PWR_NRadioButton>(dialog)[1]->DoHit();
        dialog.list->SelectItem(2);
        WindowProbe::Click(*WindowProbe::ButtonWithCommand(dialog, okCommand));
    });
    Answers answers;
    new SampleDialog(answers);
    EXPECT_TRUE(answers.accepted);
    EXPECT_EQ(answers.length, "42");
    EXPECT_EQ(answers.choice, "Reversed");
    EXPECT_EQ(answers.listed, "gamma");
}

TEST_F(ModalWindowTest, CancelStoresNothing)
{
    responder.DriveModal([](PWR_CWindow& window) {
        WindowProbe::Click(*WindowProbe::ButtonWithCommand(window, cancelCommand));
    });
    Answers answers;
    new SampleDialog(answers);
    EXPECT_FALSE(answers.accepted);
}

TEST_F(ModalWindowTest, EnterActsAsOk)
{
    responder.DriveModal([](PWR_CWindow& window) {
        auto& dialog = dynamic_cast<SampleDialog&>(window);
        WindowProbe::Type(*dialog.length, "\r");
    });
    Answers answers;
    new SampleDialog(answers);
    EXPECT_TRUE(answers.accepted);
    EXPECT_EQ(answers.length, "25");
}

TEST_F(ModalWindowTest, KeysThatBreakThePatternAreRefused)
{
    responder.DriveModal([](PWR_CWindow& window) {
        auto& dialog = dynamic_cast<SampleDialog&>(window);
        WindowProbe::ClearField(*dialog.length);
        WindowProbe::Type(*dialog.length, "3x.5");
        EXPECT_EQ(dialog.length->GetText(), "35");
        WindowProbe::Click(*WindowProbe::ButtonWithCommand(dialog, cancelCommand));
    });
    Answers answers;
    new SampleDialog(answers);
}

TEST_F(ModalWindowTest, APatternWithoutARangeRefusesKeysAndPassesAnyMatchingText)
{
    responder.DriveModal([](PWR_CWindow& window) {
        auto& dialog = dynamic_cast<SampleDialog&>(window);
        dialog.length->SetPattern("[0-9]*");
        WindowProbe::ClearField(*dialog.length);
        WindowProbe::Type(*dialog.length, "9x9");
        EXPECT_EQ(dialog.length->GetText(), "99");
        EXPECT_TRUE(dialog.CheckValidEntry());
        WindowProbe::ClearField(*dialog.length);
        EXPECT_TRUE(dialog.CheckValidEntry());
        WindowProbe::Click(*WindowProbe::ButtonWithCommand(dialog, cancelCommand));
    });
    Answers answers;
    new SampleDialog(answers);
    EXPECT_TRUE(responder.GetPrompts().empty());
}

TEST_F(ModalWindowTest, RangeErrorWarnsAndPutsTheFocusBackInTheField)
{
    const struct {
        std::string typed;
    } cases[] = {{"9"}, {"71"}, {""}};
    for (const auto& entry : cases) {
        SCOPED_TRACE("typed: " + entry.typed);
        responder.AnswerPrompt("OK");
        responder.DriveModal([&entry](PWR_CWindow& window) {
            auto& dialog = dynamic_cast<SampleDialog&>(window);
            WindowProbe::ClearField(*dialog.length);
            WindowProbe::Type(*dialog.length, entry.typed);
            dialog.list->SetKeyFocus();
            WindowProbe::Click(*WindowProbe::ButtonWithCommand(dialog, okCommand));
            EXPECT_FALSE(dialog.IsClosed());
            EXPECT_EQ(dialog.GetDeepKeyFocus(), dialog.length);
            WindowProbe::ClearField(*dialog.length);
            WindowProbe::Type(*dialog.length, "70");
            WindowProbe::Click(*WindowProbe::ButtonWithCommand(dialog, okCommand));
        });
        Answers answers;
        new SampleDialog(answers);
        ASSERT_EQ(responder.GetPrompts().size(), 1u);
        EXPECT_EQ(responder.GetPrompts()[0].kind, XvtPromptKind::Warning);
        EXPECT_EQ(responder.GetPrompts()[0].text, "Please enter a number between 10 and 70.");
        EXPECT_EQ(answers.length, "70");
        responder.Reset();
    }
}

TEST_F(ModalWindowTest, ModalLoopsNest)
{
    Answers inner;
    responder.DriveModal([&inner, this](PWR_CWindow& window) {
        responder.DriveModal([](PWR_CWindow& nested) {
            WindowProbe::Click(*WindowProbe::ButtonWithCommand(nested, okCommand));
        });
        new SampleDialog(inner);
        EXPECT_TRUE(inner.accepted);
        EXPECT_FALSE(window.IsClosed());
        WindowProbe::Click(*WindowProbe::ButtonWithCommand(window, cancelCommand));
    });
    Answers outer;
    new SampleDialog(outer);
    EXPECT_FALSE(outer.accepted);
}

TEST_F(ModalWindowTest, QuestionReturnsTheButtonPressed)
{
    const struct {
        const char* pressed;
        ASK_RESPONSE expected;
    } cases[] = {{"Save", RESP_DEFAULT}, {"Discard", RESP_2}, {"Cancel", RESP_3}};
    for (const auto& entry : cases) {
        responder.AnswerPrompt(entry.pressed);
        EXPECT_EQ(xvt_dm_post_ask("Save", "Discard", "Cancel", "Save %s", "a.seq"), entry.expected);
    }
    ASSERT_EQ(responder.GetPrompts().size(), 3u);
    EXPECT_EQ(responder.GetPrompts()[0].text, "Save a.seq");
    EXPECT_EQ(responder.GetPrompts()[0].buttons, (std::vector<std::string>{"Save", "Discard", "Cancel"}));
}

TEST_F(ModalWindowTest, FileDialogReturnsTheChosenPathOrCancel)
{
    responder.AnswerFile("/tmp/some/where.seq");
    FILE_SPEC spec;
    spec.dir.path = "/tmp";
    spec.type = "seq";
    ASSERT_EQ(xvt_dm_post_file_save(&spec, "Save as:"), FL_OK);
    EXPECT_EQ(spec.dir.path, "/tmp/some");
    EXPECT_EQ(spec.name, "where.seq");
    EXPECT_EQ(responder.GetFileRequests().back().prompt, "Save as:");
    EXPECT_EQ(responder.GetFileRequests().back().type, "seq");
    responder.AnswerFile(std::nullopt);
    EXPECT_EQ(xvt_dm_post_file_open(&spec, "Open alignment"), FL_CANCEL);
}

TEST_F(ModalWindowTest, CheckBoxSendsOneCommandOnCheckAndAnotherOnClear)
{
    class Holder : public PWR_PCWindow {
    public:
        Holder() : PWR_PCWindow(nullptr, PWR_CRect(0, 0, 200, 100), "Holder", WSF_NONE, W_PLAIN) {}
        void DoCommand(long command, void*) override { seen.push_back(command); }
        std::vector<long> seen;
    };
    auto* holder = new Holder;
    auto* box = new PWR_NCheckBox(holder, PWR_CRect(5, 5, 150, 25), "Switch", 245);
    box->SetClearCommand(302);
    box->Toggle();
    box->Toggle();
    EXPECT_EQ(holder->seen, (std::vector<long>{245, 302}));
    delete holder;
}

TEST_F(ModalWindowTest, FatalExitShowsItsMessageThenEnds)
{
    responder.AnswerPrompt("OK");
    xvt_dm_post_fatal_exit("Some of the required files have been missing or corrupted. %s", "Please reinstall.");
    ASSERT_EQ(responder.GetPrompts().size(), 1u);
    EXPECT_EQ(responder.GetPrompts()[0].kind, XvtPromptKind::Fatal);
    EXPECT_EQ(responder.GetFatalMessages(),
              (std::vector<std::string>{"Some of the required files have been missing or corrupted. Please reinstall."}));
}

} // namespace

TEST(FixedSizeWindowTest, TakesTheSizeItsProgramGivesIt)
{
    auto* window = new PWR_PCWindow(nullptr, PWR_CRect(100, 100, 700, 500), "Fixed", WSF_NONE, W_MODAL);
    window->Size(PWR_CRect(120, 110, 420, 310));
    EXPECT_EQ(window->GetFrameWidget()->size(), QSize(300, 200));
    window->Size(PWR_CRect(120, 110, 620, 510));
    EXPECT_EQ(window->GetFrameWidget()->size(), QSize(500, 400));
    window->Close();
    WindowProbe::Settle();
}
