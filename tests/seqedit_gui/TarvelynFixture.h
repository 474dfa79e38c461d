// A Tarvelyn window on a sequence document, with the application object that holds the print
// record, for the editor's GUI suites.
#pragma once

#include "GuiTest.h"

#include "StoreFakes.h"
#include "seqedit_gui/PSequenceTextView.h"
#include "seqedit_gui/PTarvelynStandaloneHost.h"
#include "seqedit_gui/PTarvelynWindow.h"

#include "platform/classlib/PWR_CApplication.h"
#include "platform/toolkit/xvt_dm.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Nothing depends on the sequence unless a test says so.
class RecordingHost : public PTarvelynStandaloneHost {
public:
    bool HasWindows(unsigned scope) const override { return designOpen && (scope & kPrimerDesign) != 0; }
    // The application's question.
    bool ConfirmClose(unsigned scope) override
    {
        return !HasWindows(scope) ||
               xvt_dm_post_ask("Ok", "Cancel", nullptr,
                               "To change the sequence or 5' sequence number all affected windows must be closed. "
                               "Close all windows?") == RESP_DEFAULT;
    }
    bool Release(unsigned scope) override
    {
        if ((scope & kPrimerDesign) != 0)
            designOpen = false;
        return true;
    }
    std::string GetHomeFolder() const override { return home; }
    std::string GetSoundDevice() const override { return soundDevice; }
    std::string RunPasteDialog(PSequenceDoc&, const std::string& text, std::size_t headerLeftOut) override
    {
        offeredPaste = text;
        offeredLeftOut = headerLeftOut;
        return pasteAnswer.value_or(text);
    }

    bool IsCommandAvailable(long command) const override { return command != missingCommand; }
    bool SaveEditedWork() override
    {
        ++saveOffers;
        return saveAnswer;
    }

    bool designOpen = false;
    long missingCommand = 0;
    int saveOffers = 0;
    bool saveAnswer = true;
    std::string offeredPaste;
    std::size_t offeredLeftOut = 0;
    std::optional<std::string> pasteAnswer;
    std::string home = "/nonexistent/";
    // ALSA's null device plays nothing but opens like a sound card.
    std::string soundDevice = "null";
};

class TarvelynFixture : public GuiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Puts the text into the document as the current sequence and opens the window on it.
    void Open(const std::string& text, int kind = PSequenceDoc::kDNA, long firstBase = 1);
    // The rows (name, letters) become the document's alignment, shown in a new window.
    void ShowAlignment(const std::vector<std::pair<std::string, std::string>>& rows);
    void Type(const std::string& keys);
    void Key(int virtualKey);

    PSequenceTextView& View() { return *window->GetSequenceView(); }

    std::unique_ptr<PWR_CApplication> application;
    FakeHost docHost;
    FakeMessages messages;
    FakeProgress progress;
    std::unique_ptr<PSequenceDoc> doc;
    RecordingHost host;
    PTarvelynWindow* window = nullptr;
};
