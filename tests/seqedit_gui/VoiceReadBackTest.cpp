// Reading the shown sequence aloud, one letter a tick of the window's timer, and the keyboard
// read-back switch.
#include "TarvelynFixture.h"

#include "seqedit_gui/PVoiceReadBack.h"

#include "common/CommandIds.h"
#include "platform/classlib/PWR_CMenuBar.h"

#include <filesystem>
#include <fstream>

namespace {

class VoiceReadBackTest : public TarvelynFixture {
protected:
    void SetUp() override
    {
        TarvelynFixture::SetUp();
        // A home folder with a wave file for every capital letter, so that each spoken letter
        // reaches the (null) sound device and is counted.
        const std::filesystem::path home = std::filesystem::temp_directory_path() / "voice-home";
        std::filesystem::create_directories(home / "Waves");
        for (char letter = 'A'; letter <= 'Z'; ++letter)
            std::ofstream(home / "Waves" / (std::string(1, letter) + ".WAV")) << "RIFF";
        host.home = home.string() + "/";
    }

    void Tick()
    {
        window->DoTimer(window->GetReadBackTimer());
        window->GetVoice().WaitUntilQuiet();
    }

    std::size_t Spoken() { return window->GetVoice().GetPlayedCount(); }
    bool Reading() const { return window->GetMenuBar()->IsChecked(CommandIds::kReadSequenceItem); }
};

// A, C, G, T and N are spoken, the gap sign and lower-case letters are passed over silently;
// the caret and the mark walk with the letters, and the caret comes back after the end.
TEST_F(VoiceReadBackTest, FromTheCaretCapitalsAreSpokenUpToTheEnd)
{
    Open("ACGTN-a");
    View().SetCaret(0);
    window->DoMenuCommand(CommandIds::kReadSequenceItem);
    ASSERT_TRUE(Reading());
    EXPECT_TRUE(View().IsCaretHidden());
    const std::size_t spokenAfter[] = {1, 2, 3, 4, 5, 5, 5};
    for (std::size_t i = 0; i < 7; ++i) {
        Tick();
        EXPECT_EQ(Spoken(), spokenAfter[i]) << "letter " << i;
        EXPECT_EQ(View().GetReadMarker(), std::optional<std::size_t>(i));
        EXPECT_EQ(View().GetCaret(), i + 1);
    }
    EXPECT_TRUE(Reading());
    Tick();
    EXPECT_FALSE(Reading());
    EXPECT_EQ(window->GetReadBackTimer(), 0);
    EXPECT_EQ(Spoken(), 5u);
    EXPECT_FALSE(View().IsCaretHidden());
    EXPECT_FALSE(View().GetReadMarker().has_value());
    EXPECT_EQ(View().GetCaret(), 7u);
}

TEST_F(VoiceReadBackTest, StartedAtTheEndItStopsOnTheFirstTickWithoutASound)
{
    Open("ACGT");
    View().SetCaret(4);
    window->DoMenuCommand(CommandIds::kReadSequenceItem);
    Tick();
    EXPECT_FALSE(Reading());
    EXPECT_EQ(Spoken(), 0u);
    EXPECT_EQ(View().GetCaret(), 4u);
}

// The selection is read from its start up to, not including, its end; it then collapses to its
// end, where the caret goes.
TEST_F(VoiceReadBackTest, ASelectionIsReadWithoutMovingTheCaretAndThenCollapses)
{
    Open("ACGTACGT");
    View().SetCaret(5);
    View().SetSelectionStart(2);
    View().SetSelectionEnd(5);
    window->DoMenuCommand(CommandIds::kReadSequenceItem);
    EXPECT_EQ(View().GetReadBackPosition(), 2u);
    for (std::size_t spoken = 1; spoken <= 3; ++spoken) {
        Tick();
        EXPECT_EQ(Spoken(), spoken);
        EXPECT_EQ(View().GetCaret(), 5u);
        EXPECT_FALSE(View().GetReadMarker().has_value());
        EXPECT_TRUE(View().HasSelection());
    }
    Tick();
    EXPECT_FALSE(Reading());
    EXPECT_EQ(Spoken(), 3u);
    EXPECT_FALSE(View().HasSelection());
    EXPECT_EQ(View().GetSelectionEnd(), 5u);
    EXPECT_EQ(View().GetCaret(), 5u);
}

TEST_F(VoiceReadBackTest, AnyOtherCommandStopsTheReadBackAndSwitchesOffTheKeys)
{
    Open("ACGTACGT");
    window->DoMenuCommand(CommandIds::kReadSequenceItem);
    window->DoMenuCommand(CommandIds::kGroup3Item);
    EXPECT_FALSE(Reading());
    EXPECT_EQ(window->GetReadBackTimer(), 0);
    window->DoMenuCommand(CommandIds::kReadKeysItem);
    EXPECT_TRUE(window->IsKeyboardReadBackOn());
    window->DoMenuCommand(CommandIds::kReadKeysItem);
    EXPECT_FALSE(window->IsKeyboardReadBackOn());
    window->DoMenuCommand(CommandIds::kReadKeysItem);
    window->DoMenuCommand(CommandIds::kGroup10Item);
    EXPECT_FALSE(window->IsKeyboardReadBackOn());
    EXPECT_FALSE(window->GetMenuBar()->IsChecked(CommandIds::kReadKeysItem));
}

TEST_F(VoiceReadBackTest, KeyboardReadBackIsNotSwitchedWhileLettersAreSelected)
{
    Open("ACGTACGT");
    View().SetSelectionStart(1);
    View().SetSelectionEnd(3);
    window->DoMenuCommand(CommandIds::kReadKeysItem);
    EXPECT_FALSE(window->IsKeyboardReadBackOn());
}

TEST_F(VoiceReadBackTest, WithoutASoundDeviceANoteSaysSoAndNothingStarts)
{
    host.soundDevice = "vantiro-no-such-device";
    Open("ACGT");
    responder.AnswerPrompt("OK");
    responder.AnswerPrompt("OK");
    window->DoMenuCommand(CommandIds::kReadSequenceItem);
    window->DoMenuCommand(CommandIds::kReadKeysItem);
    ASSERT_EQ(responder.GetPrompts().size(), 2u);
    EXPECT_EQ(responder.GetPrompts()[0].text,
              "Voice readback of sequence will not function if sound card and drivers are not installed. Please "
              "install sound card and associated drivers.");
    EXPECT_EQ(responder.GetPrompts()[1].text,
              "Voice readback while typing in sequence will not function if sound card and drivers are not "
              "installed. Please install sound card and associated drivers.");
    EXPECT_FALSE(Reading());
    EXPECT_EQ(window->GetReadBackTimer(), 0);
    EXPECT_FALSE(window->IsKeyboardReadBackOn());
}

} // namespace
