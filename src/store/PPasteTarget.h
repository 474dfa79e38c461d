#pragma once

#include <string>

// A window that pastes through the Paste dialog: it receives the turned text, or the empty text
// when the user cancelled.
class PPasteTarget {
public:
    virtual ~PPasteTarget() = default;
    virtual void SetPasteText(const std::string& text) = 0;
};
