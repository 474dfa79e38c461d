#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

// Boulder-IO out: TAG=VALUE lines and the "=" that ends a record, or (readable) each record as a
// table for people. A value never carries a line end, which would start a tag of its own.
class PBoulderWriter {
public:
    using Tags = std::vector<std::pair<std::string, std::string>>;

    PBoulderWriter(std::ostream& out, bool readable) : itsOut(out), itsReadable(readable) {}

    void Tag(const std::string& tag, const std::string& value);
    // Writes the record's tags.
    void EndRecord();

private:
    std::ostream& itsOut;
    bool itsReadable;
    Tags itsTags;
};
