#pragma once

#include <istream>
#include <string>
#include <vector>

// The DNA records a subcommand works on, from a file or ("-") standard input. A FASTA text
// gives one record a '>' line, named by the line's first word; a file in another layout gives
// its first sequence, read as File > Open reads it, named after the file; plain letters on
// standard input are one record named "stdin". Letters are taken as the store takes them
// (capitals of the DNA alphabet; spaces, digits and gaps left out); a letter outside the
// alphabet, a record without letters or an unreadable file is a PUsageError that names the
// file and line.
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
    // Another layout than FASTA is read again by the store.
    static std::vector<Record> ReadFile(const std::string& path, const std::string& text);
};
