#include "platform/toolkit/XvtFont.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace {

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Greek letters in the order of the Latin letters A..Z they replace.
constexpr std::array<const char*, 26> upperGreek = {
    "Α", "Β", "Χ", "Δ", "Ε", "Φ", "Γ", "Η", "Ι", "ϑ", "Κ", "Λ", "Μ",
    "Ν", "Ο", "Π", "Θ", "Ρ", "Σ", "Τ", "Υ", "ς", "Ω", "Ξ", "Ψ", "Ζ"};
constexpr std::array<const char*, 26> lowerGreek = {
    "α", "β", "χ", "δ", "ε", "φ", "γ", "η", "ι", "ϕ", "κ", "λ", "µ",
    "ν", "ο", "π", "θ", "ρ", "σ", "τ", "υ", "ϖ", "ω", "ξ", "ψ", "ζ"};

} // namespace

XvtFont::XvtFont(std::string family, unsigned style, int size)
    : family(std::move(family)), style(style), size(size)
{
}

bool XvtFont::IsSymbol() const
{
    return Lower(family) == "symbol";
}

std::string XvtFont::GetSystemFamily() const
{
    const std::string name = Lower(family);
    if (name == "courier" || name == "fixed" || name == "courier new")
        return "DejaVu Sans Mono";
    if (name == "times" || name == "times new roman")
        return "DejaVu Serif";
    return "DejaVu Sans";
}

std::string XvtFont::MapText(const std::string& text) const
{
    if (!IsSymbol())
        return text;
    std::string mapped;
    for (char c : text) {
        if (c >= 'A' && c <= 'Z')
            mapped += upperGreek[static_cast<std::size_t>(c - 'A')];
        else if (c >= 'a' && c <= 'z')
            mapped += lowerGreek[static_cast<std::size_t>(c - 'a')];
        else
            mapped += c;
    }
    return mapped;
}
