#pragma once
// A window that shows the primers of a design document and is recorded there, so that the
// document can find it, bring it forward and close it when the primers change. The record may
// outlive the window only until its destructor empties it; a record keeper that goes first
// leaves the window alone.
#include "platform/classlib/PWR_PCWindow.h"

#include <functional>
#include <memory>
#include <string>

class PDependentWindow : public PWR_PCWindow {
public:
    using PWR_PCWindow::PWR_PCWindow;
    ~PDependentWindow() override;

    // Closing calls forget; so does the destructor of a window deleted open, while the keeper's
    // token lives.
    void SetRecordKeeper(std::weak_ptr<const void> keeper, std::function<void(PDependentWindow*)> forget);
    void Close() override;
    // Sets the title with the model in force named after it; false when it already reads so.
    bool NameTheModelInForce(const std::string& title);

private:
    void LeaveRecord();

    std::weak_ptr<const void> keeper;
    std::function<void(PDependentWindow*)> forget;
};
