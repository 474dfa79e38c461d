#include "GuiTest.h"

#include "platform/classlib/PWR_CRadioGroup.h"
#include "platform/classlib/PWR_CKey.h"
#include "platform/classlib/PWR_NLineText.h"
#include "platform/classlib/PWR_NLineTextSelection.h"
#include "platform/classlib/PWR_NListBox.h"
#include "platform/classlib/PWR_NListButton.h"
#include "platform/classlib/PWR_NRadioButton.h"
#include "platform/classlib/PWR_NScrollBar.h"
#include "platform/classlib/PWR_NTextEdit.h"
#include "platform/classlib/PWR_PCWindow.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

#include <memory>
#include <utility>
#include <vector>

namespace {

class ControlsHolder : public PWR_PCWindow {
public:
    ControlsHolder() : PWR_PCWindow(nullptr, PWR_CRect(0, 0, 400, 300), "Controls", WSF_NONE, W_PLAIN) {}
    void DoCommand(long command, void*) override { commands.push_back(command); }
    void VScroll(int event, UNITS position) override { scrolls.emplace_back(event, static_cast<int>(position)); }
    std::vector<long> commands;
    std::vector<std::pair<int, int>> scrolls;
};

class ControlsTest : public GuiTest {
protected:
    void TearDown() override
    {
        window.reset();
        GuiTest::TearDown();
    }
    std::unique_ptr<ControlsHolder> window = std::make_unique<ControlsHolder>();
};

TEST_F(ControlsTest, ListBoxKeepsSeveralSelectionsAndSendsItsDoubleClickCommand)
{
    auto* list = new PWR_NListBox(window.get(), PWR_CRect(5, 5, 200, 150), true);
    list->SetDoubleCommand(281);
    list->Suspend();
    for (const char* name : {"a.seq", "b.seq", "c.seq"})
        list->Add(name);
    list->Add("first.seq", 0);
    list->Resume();
    list->SelectItem(1);
    list->SelectItem(3);
    EXPECT_EQ(list->GetSelectedItems(), (std::vector<std::string>{"a.seq", "c.seq"}));
    EXPECT_EQ(list->GetSelectPosition(), 1);
    list->Remove(1);
    EXPECT_EQ(list->GetFirstSelectedItem(), "c.seq");
    list->DoubleClick(0);
    list->DoubleClick(9);
    EXPECT_EQ(window->commands, (std::vector<long>{281}));
    list->Clear();
    EXPECT_EQ(list->GetSelectPosition(), -1);
}

TEST_F(ControlsTest, ListButtonSendsItsCommandOnlyWhenTheUserChooses)
{
    auto* button = new PWR_NListButton(window.get(), PWR_CRect(5, 5, 150, 105));
    button->SetCommand(1002);
    for (const char* pattern : {"*.*", "*.dna", "*.txt"})
        button->Add(pattern);
    button->SelectItem(0);
    EXPECT_TRUE(window->commands.empty());
    button->Choose(2);
    EXPECT_EQ(button->GetSelectedItem(), "*.txt");
    EXPECT_EQ(window->commands, (std::vector<long>{1002}));
    EXPECT_LE(button->GetFrame().Height(), 30) << "the drop-down part is not the control's height";
}

TEST_F(ControlsTest, ScrollBarReportsItsEventsToItsEnclosure)
{
    auto* bar = new PWR_NScrollBar(window.get(), PWR_CRect(380, 0, 396, 300));
    bar->SetRange(0, 91);
    bar->SetLineStep(1);
    bar->SetPageStep(20);
    bar->Scroll(SC_LINE_DOWN);
    bar->Scroll(SC_PAGE_DOWN);
    bar->Scroll(SC_LINE_UP);
    bar->SetPosition(91);
    bar->Scroll(SC_LINE_DOWN);
    EXPECT_EQ(window->scrolls, (std::vector<std::pair<int, int>>{
                                   {SC_LINE_DOWN, 1}, {SC_PAGE_DOWN, 21}, {SC_LINE_UP, 20}, {SC_LINE_DOWN, 91}}));
}

TEST_F(ControlsTest, LineTextUpperCasesAndKeepsToItsLimit)
{
    auto* field = new PWR_NLineText(window.get(), PWR_CRect(5, 5, 200, 27), "", 5);
    field->SetUpperCase(true);
    WindowProbe::Type(*field, "acgtacgt");
    EXPECT_EQ(field->GetText(), "ACGTA");
    field->SetText("ttt");
    EXPECT_EQ(field->GetText(), "TTT");
}

// The files that keep a field's text count its limit in characters; so does the field, also for
// characters that take two UTF-16 units.
TEST_F(ControlsTest, LineTextCountsItsLimitInCharacters)
{
    auto* name = new PWR_NLineText(window.get(), PWR_CRect(5, 5, 200, 27), "", 20);
    // Typed one character at a time, as the field takes keys.
    for (const QChar character : QString::fromStdString("Z\xC3\xBCrich_Primers_2026\xC3\xA9x"))
        static_cast<QLineEdit*>(name->GetWidget())->insert(QString(character));
    EXPECT_EQ(name->GetText(), "Z\xC3\xBCrich_Primers_2026\xC3\xA9");
    EXPECT_EQ(name->GetMaxChars(), 20);

    const std::string smile = "\xF0\x9F\x98\x80";
    auto* wide = new PWR_NLineText(window.get(), PWR_CRect(5, 35, 200, 57), "", 3);
    for (int key = 0; key < 4; ++key)
        static_cast<QLineEdit*>(wide->GetWidget())->insert(QString::fromStdString(smile));
    EXPECT_EQ(wide->GetText(), smile + smile + smile);
    wide->SetText("ab" + smile + "cd");
    EXPECT_EQ(wide->GetText(), "ab" + smile);
}

// A full field refuses a typed character with its notice, and neither the field nor the window
// takes it; a key that replaces a selection, deletes or moves still has room.
TEST_F(ControlsTest, AFullFieldSaysWhyItRefusesACharacter)
{
    auto* field = new PWR_NLineText(window.get(), PWR_CRect(5, 5, 200, 27), "X51872-R62", 10);
    int notices = 0;
    field->SetFullNotice([&notices] { ++notices; });
    field->SetKeyFocus();
    WindowProbe::Type(*field, "6");
    EXPECT_EQ(field->GetText(), "X51872-R62");
    EXPECT_EQ(notices, 1);
    for (const PWR_CKey& key : {PWR_CKey(8, K_BS), PWR_CKey(127, K_DEL), PWR_CKey(0, K_LEFT), PWR_CKey(3, 'C', false, true)})
        EXPECT_FALSE(field->IsBeyondLimit(key)) << key.GetVirtualKey();
    PWR_SetLineTextSelection(*field, 9, 10);
    WindowProbe::Type(*field, "6");
    EXPECT_EQ(field->GetText(), "X51872-R66");
    field->SetText("X51872-R");
    WindowProbe::Type(*field, "62");
    EXPECT_EQ(field->GetText(), "X51872-R62");
    EXPECT_EQ(notices, 1) << "the key that fills the field goes in without a word";
    auto* plain = new PWR_NLineText(window.get(), PWR_CRect(5, 35, 200, 57), "X51872-R62", 10);
    EXPECT_FALSE(plain->RefusesKey(PWR_CKey('6', '6'))) << "without a notice the field only drops the key";
}

TEST_F(ControlsTest, AFieldWhoseViewIsGoneNoLongerChecksItsText)
{
    auto* field = new PWR_NLineText(window.get(), PWR_CRect(5, 5, 200, 27), "100", 5);
    QPointer<QWidget> control = field->GetWidget();
    delete field;
    ASSERT_FALSE(control.isNull()) << "the control goes later than its view";
    // Losing the focus checks the text; no check may reach the deleted view.
    QFocusEvent focusOut(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(control, &focusOut);
    EXPECT_TRUE(qobject_cast<QLineEdit*>(control)->hasAcceptableInput());
}

TEST_F(ControlsTest, FieldSendsItsFocusCommandsButNotWhenTheWindowGoesBehind)
{
    auto* field = new PWR_NLineText(window.get(), PWR_CRect(5, 5, 200, 27), "", 20);
    field->SetFocusCommands(329, 330);
    QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
    QFocusEvent tabbedAway(QEvent::FocusOut, Qt::TabFocusReason);
    QFocusEvent windowBehind(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(field->GetWidget(), &focusIn);
    QCoreApplication::sendEvent(field->GetWidget(), &windowBehind);
    QCoreApplication::sendEvent(field->GetWidget(), &tabbedAway);
    EXPECT_EQ(window->commands, (std::vector<long>{329, 330}));
}

TEST_F(ControlsTest, TextEditKeepsToItsLimitAndAddsParagraphs)
{
    auto* text = new PWR_NTextEdit(window.get(), PWR_CRect(5, 5, 300, 100), true, 10);
    text->SetText("0123456789abc");
    EXPECT_EQ(text->GetText(), "0123456789");
    text->Clear();
    text->AddParagraph("LOCUS");
    text->AddParagraph("ORIGIN");
    EXPECT_EQ(text->GetText(), "LOCUS\nORIG") << "what goes past the limit is cut";
}

TEST_F(ControlsTest, TextEditCountsItsLimitInCharacters)
{
    const std::string smile = "\xF0\x9F\x98\x80";
    std::string eleven;
    for (int character = 0; character < 11; ++character)
        eleven += smile;
    auto* text = new PWR_NTextEdit(window.get(), PWR_CRect(5, 5, 300, 100), false, 10);
    text->SetText(eleven);
    EXPECT_EQ(text->GetText(), eleven.substr(0, 40));
    text->SetText("");
    static_cast<QPlainTextEdit*>(text->GetWidget())->insertPlainText(QString::fromStdString(eleven));
    EXPECT_EQ(text->GetText(), eleven.substr(0, 40));
}

TEST_F(ControlsTest, RadioGroupSelectsByIdOrTitleAndTheLaterOfEqualTitles)
{
    auto* group = new PWR_CRadioGroup(window.get(), PWR_CRect(5, 5, 100, 100));
    const long first = group->AddButton(PWR_CPoint(0, 0), "Same", 287);
    const long second = group->AddButton(PWR_CPoint(0, 25), "Same", 287);
    const long other = group->AddButton(PWR_CPoint(0, 50), "Other", 287);
    EXPECT_EQ(group->GetSelectedButton(), -1);
    group->SetSelectedButton(std::string("Same"));
    EXPECT_EQ(group->GetSelectedButton(), second);
    group->SetSelectedButton(std::string("Missing"));
    EXPECT_EQ(group->GetSelectedButton(), second);
    group->GetButton(other)->DoHit();
    EXPECT_EQ(group->GetSelectedButton(), other);
    EXPECT_FALSE(group->GetButton(first)->IsChecked());
    EXPECT_FALSE(group->GetButton(second)->IsChecked());
    EXPECT_TRUE(group->GetButton(other)->IsChecked());
    EXPECT_EQ(window->commands, (std::vector<long>{287}));
}

} // namespace
