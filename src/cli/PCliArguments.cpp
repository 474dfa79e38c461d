/*
 * The constructor sorts the words into options and operands in one pass, and the lookups
 * afterwards only read what it stored. Values are kept as text: whether one is a number within its
 * range is checked when Whole or Real asks for it, so a bad number goes unreported until then. The
 * static parsers make that check and can also be called on text that is no option's value.
 */
#include "cli/PCliArguments.h"

#include "cli/PUsageError.h"
#include "common/PNumberText.h"

#include <charconv>
#include <cmath>

PCliArguments::PCliArguments(const std::vector<std::string>& words, const Spec& spec)
{
    bool optionsEnded = false;
    for (std::size_t at = 0; at < words.size(); ++at) {
        const std::string& word = words[at];
        // A word of one character is an operand, and so is an empty one; "-5" standing alone is
        // taken for an option.
        if (optionsEnded || word.size() < 2 || word[0] != '-') {
            itsOperands.push_back(word);
            continue;
        }
        if (word == "--") {
            optionsEnded = true;
            continue;
        }
        const std::size_t equals = word.find('=');
        // Without an "=", equals is npos and substr gives the whole word. Earlier names are
        // replaced here, so both spellings fill the same entry.
        const auto alias = spec.aliases.find(word.substr(0, equals));
        const std::string name = alias != spec.aliases.end() ? alias->second : word.substr(0, equals);
        if (spec.flags.count(name) != 0 && equals == std::string::npos) {
            itsValues[name] = std::string();
        } else if (spec.valued.count(name) != 0) {
            // The next word is the value whatever it looks like, so "--low -5" gives "-5";
            // "--name=" gives an empty value.
            if (equals != std::string::npos)
                itsValues[name] = word.substr(equals + 1);
            else if (at + 1 < words.size())
                itsValues[name] = words[++at];
            else
                throw PUsageError("option " + name + " needs a value");
            itsRepeated[name].push_back(itsValues[name]);
        } else {
            throw PUsageError("unknown option " + word);
        }
    }
}

std::optional<std::string> PCliArguments::Value(const std::string& option) const
{
    const auto found = itsValues.find(option);
    if (found == itsValues.end())
        return std::nullopt;
    return found->second;
}

std::vector<std::string> PCliArguments::Values(const std::string& option) const
{
    const auto found = itsRepeated.find(option);
    return found == itsRepeated.end() ? std::vector<std::string>() : found->second;
}

std::optional<int> PCliArguments::Whole(const std::string& option, int low, int high) const
{
    const std::optional<std::string> text = Value(option);
    if (!text)
        return std::nullopt;
    return ParseWhole(*text, option, low, high);
}

int PCliArguments::ParseWhole(const std::string& text, const std::string& what, int low, int high)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text must be used up: "12x" and "12.5" both stop after 12 and are refused.
    if (text.empty() || error != std::errc() || stop != end || value < low || value > high)
        throw PUsageError(what + " takes a whole number from " + std::to_string(low) + " to " +
                          std::to_string(high) + ", not \"" + text + "\"");
    return value;
}

std::optional<double> PCliArguments::Real(const std::string& option, double low, double high) const
{
    const std::optional<std::string> text = Value(option);
    if (!text)
        return std::nullopt;
    return ParseReal(*text, option, low, high);
}

double PCliArguments::ParseReal(const std::string& text, const std::string& what, double low, double high)
{
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars reads "nan" as a number, and NaN would pass both range comparisons, hence
    // isfinite.
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value) || value < low || value > high)
        throw PUsageError(what + " takes a number from " + PNumberText::Of("%g", low) + " to " +
                          PNumberText::Of("%g", high) + ", not \"" + text + "\"");
    return value;
}
