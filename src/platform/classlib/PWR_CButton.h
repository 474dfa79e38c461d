#pragma once
// A push button with a title, or a picture button showing an image of the resources. A press
// sends the button's command with the button as data; the down command goes on pressing.
#include "platform/classlib/PWR_CNativeView.h"

class PWR_CButton : public PWR_CNativeView {
public:
    PWR_CButton(PWR_CSubview* enclosure, const PWR_CRect& region, const std::string& title, long command = 0);
    // A picture button sized to its image.
    PWR_CButton(PWR_CSubview* enclosure, const PWR_CPoint& topLeft, long imageId, long command = 0);

    void SetDownCommand(long command) { downCommand = command; }
    long GetDownCommand() const { return downCommand; }
    long GetImageId() const { return imageId; }
    // Presses the button as the user would.
    virtual void DoUp();
    virtual void DoDown();

protected:
    void ApplyTitle(const std::string& newTitle) override;

private:
    void Connect();

    long downCommand = 0;
    long imageId = 0;
};
