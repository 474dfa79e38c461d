#pragma once
// A multi-line text box with both scroll bars and no line wrapping; its ground is the
// environment's background.
#include "platform/classlib/PWR_NTextEdit.h"

class PWR_NScrollText : public PWR_NTextEdit {
public:
    PWR_NScrollText(PWR_CSubview* enclosure, const PWR_CRect& region, bool readOnly = false, int maxChars = 0);

    void SetEnvironment(const PWR_CEnvironment& newEnvironment) override;
};
