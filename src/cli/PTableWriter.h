#pragma once

#include <ostream>
#include <string>
#include <vector>

// The rows a subcommand writes on standard output: tab-separated values under a header row, or
// one JSON object a line. A value may hold any byte: in the tab-separated form a backslash, a
// tab, a line feed and a carriage return are written as \\, \t, \n and \r, so that a row is
// always one line of the header's columns.
class PTableWriter {
public:
    enum class Form { kTabSeparated, kJsonLines };

    struct Cell {
        std::string text;
        // Written without quotes in JSON.
        bool number = false;
    };

    PTableWriter(std::ostream& out, Form form, std::vector<std::string> columns);

    // The header goes out with the first row, so that a run without rows writes nothing.
    void Write(const std::vector<Cell>& row);
    int RowsWritten() const { return itsRows; }

    static std::string EscapedForTsv(const std::string& text);
    static std::string QuotedForJson(const std::string& text);

private:
    void WriteTsv(const std::vector<Cell>& row);
    void WriteJson(const std::vector<Cell>& row);

    std::ostream& itsOut;
    Form itsForm;
    std::vector<std::string> itsColumns;
    int itsRows = 0;
};
