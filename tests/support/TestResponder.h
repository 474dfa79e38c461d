// Answers the program's message boxes and file dialogs and drives its modal windows, in the
// order a test queues them. Whatever arrives without a queued answer fails the test and is
// cancelled, so no test waits for a user.
#pragma once

#include "platform/toolkit/XvtResponder.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class PWR_CWindow;

class TestResponder : public XvtResponder {
public:
    // The one responder the test main installs.
    static TestResponder& Global();

    // The next prompt is answered with the button of that title.
    void AnswerPrompt(const std::string& buttonTitle);
    // The next prompt stays open while whileOpen runs (events may come in meanwhile), then is
    // answered with the button of that title.
    void AnswerPromptAfter(std::function<void()> whileOpen, const std::string& buttonTitle);
    // The next file dialog returns the path; nullopt cancels it.
    void AnswerFile(std::optional<std::string> path);
    // The next save box gets the entry of its type list that starts with typeName chosen, then
    // its Save clicked with the path typed.
    void AnswerFileOfType(const std::string& path, const std::string& typeName);
    // The next modal window that opens is handed to the driver, inside its modal loop.
    void DriveModal(std::function<void(PWR_CWindow&)> driver);
    // The clipboard cannot be opened until the end of the test.
    void RefuseClipboard() { clipboardRefused = true; }
    bool RefusesClipboard() const override { return clipboardRefused; }

    const std::vector<XvtPrompt>& GetPrompts() const { return prompts; }
    const std::vector<XvtFileRequest>& GetFileRequests() const { return fileRequests; }
    const std::vector<std::string>& GetFatalMessages() const { return fatalMessages; }
    // Forgets what was seen and queued; fails the test for answers nobody asked for.
    void Reset();

    int AnswerPrompt(const XvtPrompt& prompt) override;
    std::optional<XvtFileAnswer> AnswerFileDialog(const XvtFileRequest& request) override;
    void DriveWindow(PWR_CWindow& window);
    void NoteFatal(const std::string& message) { fatalMessages.push_back(message); }

private:
    struct PromptAnswer {
        std::string button;
        std::function<void()> whileOpen;
    };
    std::deque<PromptAnswer> promptAnswers;
    struct FileAnswer {
        std::optional<std::string> path;
        std::string typeName;
    };
    std::deque<FileAnswer> fileAnswers;
    std::deque<std::function<void(PWR_CWindow&)>> drivers;
    std::vector<XvtPrompt> prompts;
    std::vector<XvtFileRequest> fileRequests;
    std::vector<std::string> fatalMessages;
    bool clipboardRefused = false;
};
