#pragma once

#include <string>

// A text control that shows one line of text, drawn at once when asked.
class PTextField {
public:
    virtual ~PTextField() = default;

    virtual void SetText(const std::string& text) = 0;
    virtual void DrawNow() = 0;
};
