#pragma once

#include <ostream>
#include <string>

// Boulder-IO out: TAG=VALUE lines and the "=" that ends a record. A value never carries a line
// end, which would start a tag of its own.
class PBoulderWriter {
public:
    explicit PBoulderWriter(std::ostream& out) : itsOut(out) {}

    void Tag(const std::string& tag, const std::string& value);
    void EndRecord();

private:
    std::ostream& itsOut;
};
