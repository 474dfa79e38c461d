#pragma once
// A push button with a title, or a picture button showing an image of the resources. A press
// sends the button's command with the button as data; the down command goes on pressing.
// The program may latch a button down: it then shows pushed in, through repaints and clicks,
// until the program releases it.
#include "platform/classlib/PWR_CNativeView.h"

class PWR_CButton : public PWR_CNativeView {
public:
    PWR_CButton(PWR_CSubview* enclosure, const PWR_CRect& region, const std::string& title, long command = 0);
    // A picture button sized to its image.
    PWR_CButton(PWR_CSubview* enclosure, const PWR_CPoint& topLeft, long imageId, long command = 0);

    void SetDownCommand(long command) { downCommand = command; }
    long GetDownCommand() const { return downCommand; }
    // 0 for a button with a title or a blanked picture button.
    long GetImageId() const { return imageId; }
    // Takes the picture off a picture button and keeps its size: a mark with nothing to show.
    // The title stays its tooltip.
    void BlankPicture();
    // Latch the button down or release it; neither sends a command.
    virtual void DoUp();
    virtual void DoDown();
    bool IsDown() const { return latched; }

protected:
    void ApplyTitle(const std::string& newTitle) override;

private:
    void Connect();
    void Pressed();
    void Clicked();
    void ShowLatch();

    long downCommand = 0;
    long imageId = 0;
    bool picture = false;
    bool latched = false;
};
