#pragma once
// A number written by a printf pattern that converts it once ("%.1f", " %.0f sec", "%-5i"): the
// one way the windows, pages and reports write a Tm, a percentage or any other figure.
#include <cstddef>
#include <cstdio>
#include <string>

class PNumberText {
public:
    // The pattern converts one double.
    static std::string Of(const char* pattern, double value) { return Written(pattern, value); }
    // The pattern converts one int.
    static std::string OfInt(const char* pattern, int value) { return Written(pattern, value); }

private:
    // As long as the number needs: a figure is never cut short.
    template <typename Number>
    static std::string Written(const char* pattern, Number value)
    {
        const int length = std::snprintf(nullptr, 0, pattern, value);
        if (length <= 0)
            return {};
        std::string text(static_cast<std::size_t>(length), '\0');
        std::snprintf(text.data(), text.size() + 1, pattern, value);
        return text;
    }
};
