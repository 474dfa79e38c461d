#pragma once

#include <ostream>
#include <string>
#include <vector>

// Rows of text under a header row: tab-separated values, comma-separated values or one JSON
// object a line. A value may hold any byte: in the tab-separated form a backslash, a tab, a
// line feed and a carriage return are written as \\, \t, \n and \r, so that a row is always
// one line of the header's columns; in the comma-separated form a value with a comma, a quote
// or a line break is quoted, its quotes doubled, and lines end in CR LF, as spreadsheets read.
class PTableWriter {
public:
    enum class Form { kTabSeparated, kCommaSeparated, kJsonLines };

    struct Cell {
        std::string text;
        // Written without quotes in JSON, and as null when it holds no number.
        bool number = false;
    };

    PTableWriter(std::ostream& out, Form form, std::vector<std::string> columns);

    // A last column with the same value on every row (such as the conditions that the figures
    // were made under), so that no reader of the columns meets a line of another kind. Before
    // the first row.
    void AppendConstantColumn(const std::string& column, const std::string& value);
    // The header goes out with the first row, so that a run without rows writes nothing. The
    // row holds the cells of the columns given at construction.
    void Write(const std::vector<Cell>& row);
    // The header alone, for a file that is to show its columns even without rows.
    void WriteHeaderIfNone();
    int RowsWritten() const { return itsRows; }

    static std::string EscapedForTsv(const std::string& text);
    static std::string QuotedForJson(const std::string& text);
    static std::string QuotedForCsv(const std::string& text);

private:
    void WriteHeader();
    void WriteLine(const std::vector<std::string>& texts);
    void WriteJson(const std::vector<Cell>& row);

    std::ostream& itsOut;
    Form itsForm;
    std::vector<std::string> itsColumns;
    std::vector<Cell> itsConstants;
    int itsRows = 0;
    bool itsHeaderWritten = false;
};
