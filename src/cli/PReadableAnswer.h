#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

// An answered Boulder-IO record as a table for people: the record's name, its error or
// warnings, then each oligo returned (place, length, Tm, GC%, letters) and each pair's product.
class PReadableAnswer {
public:
    using Tags = std::vector<std::pair<std::string, std::string>>;

    static void Write(const Tags& tags, std::ostream& out);

private:
    static const std::string* Find(const Tags& tags, const std::string& tag);
    static void WriteOligo(const Tags& tags, const std::string& side, int index, std::ostream& out);
    static int Returned(const Tags& tags, const std::string& kind);
};
