#pragma once

#include <istream>
#include <string>
#include <vector>

// The DNA records a subcommand works on, from a file or ("-") standard input, whose layout is
// told by what it holds, as File > Open tells it. A FASTA text gives one record a '>' line,
// named by the line's first word; a GenBank, EMBL or PIR text gives one record an entry, named
// after the file (or "stdin") when it holds one entry and by each entry's own name when it holds
// more; an HTML page gives its first sequence; plain letters on standard input are one record
// named "stdin". Letters are taken as the store takes them (capitals of the DNA alphabet;
// spaces, digits and gaps left out); a letter outside the alphabet, a record without letters or
// an unreadable file is a PUsageError that names the file and line.
class PTemplateReader {
public:
    struct Record {
        std::string name;
        std::string letters;
    };

    static std::vector<Record> Read(const std::string& path, std::istream& standardInput);
    static std::vector<Record> ReadText(const std::string& text, const std::string& shownName,
                                        const std::string& plainName);

    // One record a line that holds letters, named by its line number: a list of primers.
    static std::vector<Record> ReadLines(const std::string& text, const std::string& shownName);
    static bool IsFasta(const std::string& text);
    static std::string ReadWhole(const std::string& path, std::istream& standardInput);

private:
    static std::vector<Record> ReadFile(const std::string& path, const std::string& text);
    static std::vector<Record> ReadStandardInput(const std::string& text);
    // The entries of a GenBank, EMBL or PIR text; none when its first entry has no marker line of
    // those layouts.
    static std::vector<Record> ReadEntries(const std::string& text, const std::string& shownName,
                                           const std::string& plainName);
    // The name of the entry whose header lines are first .. marker, or plainName_number.
    static std::string EntryName(const std::vector<std::string>& lines, std::size_t first, std::size_t marker,
                                 int fileFormat, const std::string& plainName, std::size_t number);
};
