#pragma once
// A view shown by a native control. The control follows the view's frame, visibility and
// enabled state; its keys reach the window's key handling.
#include "platform/classlib/PWR_CView.h"

class PWR_QtNativeFilter;
class QObject;
class QWidget;

class PWR_CNativeView : public PWR_CView {
public:
    PWR_CNativeView(PWR_CSubview* enclosure, const PWR_CRect& region);
    ~PWR_CNativeView() override;

    static const PWR_CTypeInfo& StaticTypeInfo();
    const PWR_CTypeInfo* GetRunTimeTypeInfo() const override;

    bool IsNative() const override { return true; }
    bool ClassCanGetKeyFocus() const override { return true; }
    void TakeFocus() override;
    void PlacementChanged() override;
    void ActivityChanged() override;
    void SetTitle(const std::string& newTitle) override;
    // The control takes the environment's font and text colour.
    void SetEnvironment(const PWR_CEnvironment& newEnvironment) override;
    // A disabled control that only shows text draws it in the environment's colour, not grey.
    void KeepTextColourWhenDisabled();
    QWidget* GetWidget() const { return widget; }
    // The context of the control's signal connections: they end with the view.
    QObject* GetContext() const { return context; }
    // Whether Enter stays in the control (multi-line text) instead of going to the window.
    virtual bool KeepsEnter() const { return false; }
    // Whether the control takes the focus a dialog hands it as it opens like a Tab into it (a
    // text field selects its whole text); false keeps the caret where the window put it.
    virtual bool TakesOpeningFocusAsTab() const { return true; }
    // Whether the key goes to the window only, without the control handling it first.
    virtual bool LeavesKeyToWindow(const PWR_CKey&) const { return false; }
    // Whether the control refuses the key, having said why: neither it nor the window takes it.
    virtual bool RefusesKey(const PWR_CKey&) { return false; }
    // Commands sent, with the control as data, when the control takes the key focus and when the
    // focus moves on within its window (not when the window itself goes to the background); 0
    // sends nothing.
    void SetFocusCommands(long gained, long lost);
    void FocusGained() { SendCommand(focusGainedCommand); }
    void FocusLost() { SendCommand(focusLostCommand); }
    // The command sent, with the control as data, once the control has taken a mouse button's
    // release; 0 sends nothing and leaves the release to the control alone.
    void SetMouseUpCommand(long command) { mouseUpCommand = command; }
    bool SendsMouseUp() const { return mouseUpCommand != 0; }
    void MouseReleased() { SendCommand(mouseUpCommand); }

protected:
    // Called by the constructors of the controls with their widget.
    void AttachWidget(QWidget* control);
    virtual void ApplyTitle(const std::string&) {}
    // Sends the command with this control as data; 0 sends nothing.
    void SendCommand(long command);

private:
    void ApplyEnvironment();
    bool textColourWhenDisabled = false;
    // A button, check box or radio button grows to the right until its text fits.
    void WidenToText();
    // A control scrolled out of its scrollers is hidden.
    bool IsInsideClips(const PWR_CRect& frame) const;

    QWidget* widget = nullptr;
    QObject* context = nullptr;
    PWR_QtNativeFilter* filter = nullptr;
    long focusGainedCommand = 0;
    long focusLostCommand = 0;
    long mouseUpCommand = 0;
};
