#pragma once

#include <cstddef>

// What the layout scan of a sequence file found.
struct PLayoutScan {
    std::size_t lineCount = 0;   // lines kept in the table (the entry ends before the rest)
    std::size_t markerLine = 0;  // 1-based number of the marker line; 0 when there is none
    int fileFormat = 0;          // the layout's file-format code
    bool entryEnded = false;     // the line that ends the entry was met before the end of the file

    // A GenBank or EMBL entry whose closing "//" never came: the file was cut short.
    bool EndedEarly() const;
};
