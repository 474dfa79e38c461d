#pragma once
// A number field: a pattern that the whole text must match after every key (an empty text
// always passes), and a range that OK checks.
#include "platform/classlib/PWR_NLineText.h"

#include <string>

class PWR_PNLineText : public PWR_NLineText {
public:
    using PWR_NLineText::PWR_NLineText;

    void SetValidation(const std::string& pattern, double low, double high, bool real);
    // Only the pattern: any text that matches it passes OK, an empty one too.
    void SetPattern(const std::string& pattern);
    // The text is not empty and its number lies in the range.
    bool IsValid() const;
    // As IsValid; a bad field shows "Please enter a number between %s and %s." and takes the
    // key focus.
    bool CheckValid();
    double GetLow() const { return low; }
    double GetHigh() const { return high; }

protected:
    bool AcceptsText(const std::string& text) const override;

private:
    std::string pattern;
    bool hasRange = false;
    double low = 0;
    double high = 0;
    bool real = false;
};
