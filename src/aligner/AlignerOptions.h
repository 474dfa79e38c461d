#pragma once
// The adapter's options, one an argument: "/NAME=value" (names in any case) and the bare
// switches "/score=percent" and "/quicktree". They become clustalw's argument vector; an option
// that clustalw would read as a file or a command is refused.

#include <string>
#include <vector>

class AlignerOptions {
public:
    // False, with the reason in GetError, when an option is unknown or its value is not one
    // that the option takes.
    bool Parse(const std::vector<std::string>& arguments);

    const std::string& GetError() const { return error; }
    const std::string& GetInputFile() const { return inputFile; }
    // The alignment file: the given one, or the input file with the extension ".aln".
    std::string GetOutputFile() const;
    // The folder of the input file: the run's private folder, where clustalw runs.
    std::string GetRunFolder() const;
    // clustalw's arguments, program name not included, with the alignment written to
    // `alignmentFile`.
    std::vector<std::string> ClustalwArguments(const std::string& alignmentFile) const;

private:
    enum class Kind { Path, Whole, Decimal, Matrix, Score, Switch };

    bool Take(const std::string& argument);
    bool Check(Kind kind, const std::string& value) const;
    bool Fail(const std::string& reason);

    std::string inputFile;
    std::string outputFile;
    std::vector<std::string> passed;
    std::string error;
};
