#pragma once
// The rows of a file as Python's csv module reads them, the way a spreadsheet or a supplier's
// bulk-order page takes a table: the reader is independent of the program's writer.

#include "support/ProgramRun.h"

#include <string>
#include <vector>

inline std::vector<std::vector<std::string>> CsvRows(const std::string& path, bool tabs)
{
    const std::string script = std::string("import csv, sys\n"
                                           "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                                           "    for row in csv.reader(f, ") +
                               (tabs ? "delimiter='\\t', quoting=csv.QUOTE_NONE" : "strict=True") +
                               "):\n"
                               "        sys.stdout.write('\\x1f'.join(row) + '\\x1e')\n";
    std::vector<std::vector<std::string>> rows;
    const ProgramRun reader = ProgramRun::Of({"python3", "-c", script, path});
    if (reader.status != 0)
        return rows;
    const std::string& text = reader.output;
    std::vector<std::string> row(1);
    for (const char letter : text) {
        if (letter == '\x1e') {
            rows.push_back(row);
            row.assign(1, "");
        } else if (letter == '\x1f') {
            row.emplace_back();
        } else {
            row.back() += letter;
        }
    }
    return rows;
}
