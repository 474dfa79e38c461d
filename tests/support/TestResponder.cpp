/*
 * Keeps separate queues of answers for prompts, file dialogs and modal windows; tests fill them
 * and the callbacks take from the front. Order therefore matters only within one kind. Prompts and
 * file requests are recorded before they are answered, so even an unanswered one can be inspected.
 * Reset must run between tests, because Global hands out one shared object.
 */
#include "TestResponder.h"

#include "platform/classlib/PWR_CWindow.h"

#include <gtest/gtest.h>

TestResponder& TestResponder::Global()
{
    static TestResponder responder;
    return responder;
}

void TestResponder::AnswerPrompt(const std::string& buttonTitle)
{
    promptAnswers.push_back({buttonTitle, nullptr});
}

void TestResponder::AnswerPromptAfter(std::function<void()> whileOpen, const std::string& buttonTitle)
{
    promptAnswers.push_back({buttonTitle, std::move(whileOpen)});
}

void TestResponder::AnswerFile(std::optional<std::string> path)
{
    fileAnswers.push_back({std::move(path), std::string()});
}

void TestResponder::AnswerFileOfType(const std::string& path, const std::string& typeName)
{
    fileAnswers.push_back({path, typeName});
}

void TestResponder::DriveModal(std::function<void(PWR_CWindow&)> driver)
{
    drivers.push_back(std::move(driver));
}

void TestResponder::Reset()
{
    // These checks do not return on failure, so the clearing below still happens and leftovers
    // cannot answer the next test's dialogs.
    EXPECT_TRUE(promptAnswers.empty()) << promptAnswers.size() << " prompt answers were not used";
    EXPECT_TRUE(fileAnswers.empty()) << fileAnswers.size() << " file answers were not used";
    EXPECT_TRUE(drivers.empty()) << drivers.size() << " modal drivers were not used";
    promptAnswers.clear();
    fileAnswers.clear();
    drivers.clear();
    prompts.clear();
    fileRequests.clear();
    fatalMessages.clear();
    clipboardRefused = false;
}

int TestResponder::AnswerPrompt(const XvtPrompt& prompt)
{
    prompts.push_back(prompt);
    // The last button is taken as the cancelling one: index 2 of three buttons, or -1 when there
    // are none.
    const int cancel = static_cast<int>(prompt.buttons.size()) - 1;
    if (promptAnswers.empty()) {
        ADD_FAILURE() << "Unanswered prompt: " << prompt.text;
        return cancel;
    }
    // Copied and removed before whileOpen runs, since that may raise another prompt, which must
    // get the next answer.
    const PromptAnswer queued = promptAnswers.front();
    promptAnswers.pop_front();
    if (queued.whileOpen)
        queued.whileOpen();
    const std::string& answer = queued.button;
    for (std::size_t i = 0; i < prompt.buttons.size(); ++i) {
        if (prompt.buttons[i] == answer)
            return static_cast<int>(i);
    }
    ADD_FAILURE() << "Prompt \"" << prompt.text << "\" has no button " << answer;
    return cancel;
}

std::optional<XvtFileAnswer> TestResponder::AnswerFileDialog(const XvtFileRequest& request)
{
    fileRequests.push_back(request);
    if (fileAnswers.empty()) {
        ADD_FAILURE() << "Unanswered file dialog: " << request.prompt;
        return std::nullopt;
    }
    const FileAnswer answer = fileAnswers.front();
    fileAnswers.pop_front();
    if (!answer.path)
        return std::nullopt;
    // AnswerFile leaves the type name empty, which selects the first type.
    if (answer.typeName.empty())
        return XvtFileAnswer{*answer.path, 0, {}};
    // rfind from position 0 tests for a prefix only; the first type that matches wins.
    for (std::size_t i = 0; i < request.types.size(); ++i)
        if (request.types[i].rfind(answer.typeName, 0) == 0)
            return XvtFileAnswer{*answer.path, i, {}};
    ADD_FAILURE() << "The file dialog offers no type " << answer.typeName;
    return std::nullopt;
}

void TestResponder::DriveWindow(PWR_CWindow& window)
{
    if (drivers.empty()) {
        ADD_FAILURE() << "Undriven modal window: " << window.GetTitle();
        return;
    }
    // Taken off the queue before it runs, so that a modal window opened by the driver gets the
    // next driver.
    auto driver = std::move(drivers.front());
    drivers.pop_front();
    driver(window);
    // The window is still used here, so a driver may close it but must not destroy it.
    EXPECT_TRUE(window.IsClosed()) << "The driver left the modal window open: " << window.GetTitle();
}
