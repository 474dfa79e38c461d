#pragma once

#include "platform/collect/PTableWriter.h"

#include <functional>
#include <ostream>
#include <string>

// A window's export: the Save As box offers a file of the export's type (it asks before an
// existing file is replaced), then the content is written whole or not at all. A failing write
// is told with its cause and leaves the file that was there as it was.
class PExportFile {
public:
    enum class Kind { kTsv, kCsv, kFasta, kBed };

    static std::string TypeOf(Kind kind);
    // The table form of a TSV or CSV export.
    static PTableWriter::Form FormOf(Kind kind);
    // True when the file was written; false when the user cancelled or the write failed. The box
    // proposes a name of the subject (the open sequence's when empty) and what the file holds.
    static bool Save(Kind kind, const std::string& subject, const std::string& holds,
                     const std::function<void(std::ostream&)>& write);
};
