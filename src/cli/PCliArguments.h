#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The words after a subcommand: options ("--name value", "--name=value" or a lone "--flag") and
// the operands between them; "--" ends the options and a lone "-" is an operand (standard
// input). An option the subcommand does not know, or one without its value, is a PUsageError.
// An earlier name of an option is taken as the option itself.
class PCliArguments {
public:
    struct Spec {
        std::set<std::string> valued;
        std::set<std::string> flags;
        // Earlier name, option.
        std::map<std::string, std::string> aliases = {};
    };

    PCliArguments(const std::vector<std::string>& words, const Spec& spec);

    const std::vector<std::string>& Operands() const { return itsOperands; }
    bool Has(const std::string& option) const { return itsValues.count(option) != 0; }
    // The last value given; Values gives each, for an option that may be repeated.
    std::optional<std::string> Value(const std::string& option) const;
    std::vector<std::string> Values(const std::string& option) const;
    // A whole number from low to high, both included; otherwise a PUsageError naming the option.
    std::optional<int> Whole(const std::string& option, int low, int high) const;

    // A number (decimals allowed) from low to high, both included; otherwise a PUsageError.
    std::optional<double> Real(const std::string& option, double low, double high) const;

    static int ParseWhole(const std::string& text, const std::string& what, int low, int high);
    static double ParseReal(const std::string& text, const std::string& what, double low, double high);

private:
    std::map<std::string, std::string> itsValues;
    std::map<std::string, std::vector<std::string>> itsRepeated;
    std::vector<std::string> itsOperands;
};
