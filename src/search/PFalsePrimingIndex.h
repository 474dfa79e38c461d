#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Answers the false-priming questions of the search without scanning the searched texts for
// every segment: X is searched in sense orientation, Y is its complement. Segments of pure
// A, C, G, T letters are looked up in a table of the segments of X (one table per segment
// length, built on first use); any other segment is searched for letter by letter, so the
// answers are exactly those of a plain text search.
class PFalsePrimingIndex {
public:
    PFalsePrimingIndex(std::string_view x, std::string_view y);

    // X[start .. start+length-1], letters as they stand, occurs in X other than at start, or
    // the reverse of Y[start .. start+length-1] occurs anywhere in X.
    bool EndSegmentPrimes(int64_t start, int32_t length);
    // The same test with letters other than A, C, G, T written as "*".
    bool WindowPrimes(int64_t start, int32_t length);

private:
    class SegmentTable {
    public:
        SegmentTable(std::string_view x, int32_t length);
        uint32_t Count(uint64_t code) const;

    private:
        size_t Slot(uint64_t code) const;

        std::vector<uint64_t> itsCodes;
        std::vector<uint32_t> itsCounts;
        uint64_t itsMask = 0;
    };

    bool Primes(int64_t start, int32_t length, bool starred);
    bool OccursElsewhere(const std::string& segment, int64_t ownStart);
    bool OccursAnywhere(const std::string& segment);
    const SegmentTable& TableFor(int32_t length);

    static bool IsBase(char letter);
    static bool Encode(const std::string& segment, uint64_t& code);

    std::string_view itsX;
    std::string_view itsY;
    std::map<int32_t, SegmentTable> itsTables;
};
