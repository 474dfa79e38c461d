#include "aligner/AlignerOptions.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <map>

namespace {

std::string UpperCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

template <class Number>
bool IsWholeText(const std::string& value)
{
    Number number{};
    const char* end = value.data() + value.size();
    const auto [stop, error] = std::from_chars(value.data(), end, number);
    return error == std::errc() && stop == end;
}

} // namespace

bool AlignerOptions::Parse(const std::vector<std::string>& arguments)
{
    for (const std::string& argument : arguments) {
        if (!Take(argument))
            return false;
    }
    if (inputFile.empty())
        return Fail("no input file (/INFILE=) was given");
    return true;
}

bool AlignerOptions::Take(const std::string& argument)
{
    static const std::map<std::string, Kind> kinds{
        {"INFILE", Kind::Path},       {"OUTFILE", Kind::Path},        {"PWDNAMATRIX", Kind::Matrix},
        {"PWGAPOPEN", Kind::Decimal}, {"PWGAPEXT", Kind::Decimal},    {"KTUPLE", Kind::Whole},
        {"TOPDIAGS", Kind::Whole},    {"WINDOW", Kind::Whole},        {"PAIRGAP", Kind::Whole},
        {"SCORE", Kind::Score},       {"QUICKTREE", Kind::Switch},    {"DNAMATRIX", Kind::Matrix},
        {"GAPOPEN", Kind::Decimal},   {"GAPEXT", Kind::Decimal},      {"MAXDIV", Kind::Whole},
        {"TRANSWEIGHT", Kind::Decimal},
    };
    if (argument.size() < 2 || argument[0] != '/')
        return Fail("not an option: " + argument);
    const std::size_t equals = argument.find('=');
    const std::string name = UpperCase(argument.substr(1, equals == std::string::npos ? equals : equals - 1));
    const std::string value = equals == std::string::npos ? std::string() : argument.substr(equals + 1);
    const auto kind = kinds.find(name);
    if (kind == kinds.end())
        return Fail("unknown option " + argument.substr(0, equals));
    if ((kind->second == Kind::Switch) != (equals == std::string::npos) || !Check(kind->second, value))
        return Fail("option " + argument.substr(0, equals) + " does not take the value \"" + value + "\"");
    if (name == "INFILE")
        inputFile = value;
    else if (name == "OUTFILE")
        outputFile = value;
    else
        passed.push_back("-" + name + (kind->second == Kind::Switch ? std::string() : "=" + value));
    return true;
}

bool AlignerOptions::Check(Kind kind, const std::string& value) const
{
    switch (kind) {
    case Kind::Path:
        return std::filesystem::path(value).is_absolute();
    case Kind::Whole:
        return IsWholeText<int>(value);
    case Kind::Decimal:
        return IsWholeText<double>(value);
    case Kind::Matrix:
        // A matrix file would let the options read any file.
        return UpperCase(value) == "IUB" || UpperCase(value) == "CLUSTALW";
    case Kind::Score:
        return UpperCase(value) == "PERCENT" || UpperCase(value) == "ABSOLUTE";
    case Kind::Switch:
        return true;
    }
    return false;
}

bool AlignerOptions::Fail(const std::string& reason)
{
    error = reason;
    return false;
}

std::string AlignerOptions::GetOutputFile() const
{
    if (!outputFile.empty())
        return outputFile;
    return std::filesystem::path(inputFile).replace_extension(".aln").string();
}

std::string AlignerOptions::GetRunFolder() const
{
    return std::filesystem::path(inputFile).parent_path().string();
}

std::vector<std::string> AlignerOptions::ClustalwArguments(const std::string& alignmentFile) const
{
    std::vector<std::string> arguments{"-INFILE=" + inputFile, "-OUTFILE=" + alignmentFile};
    arguments.insert(arguments.end(), passed.begin(), passed.end());
    return arguments;
}
