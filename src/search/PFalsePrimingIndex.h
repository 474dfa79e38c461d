#pragma once

#include <array>
#include <cstdint>
#include <optional>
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
    // The same test, with letters other than A, C, G, T written as "*", for any start from
    // first to last.
    bool AnyWindowPrimes(int64_t first, int64_t last, int32_t length);

private:
    // How often each pure segment of one length occurs in X, counted up to two (the questions
    // ask for one or two): short segments in a table of two bits a code, longer ones in an
    // open-addressed hash.
    class SegmentTable {
    public:
        SegmentTable(std::string_view x, int32_t length);
        uint32_t Count(uint64_t code) const;
        // Calls use with a function from a code to its count, chosen once for a walk over the text.
        template <typename Use>
        void WithCounts(Use use) const;

    private:
        void AddHashed(uint64_t code);
        size_t Slot(uint64_t code) const;

        bool itsIndexedByCode = false;
        std::vector<uint8_t> itsCounts;
        std::vector<uint64_t> itsCodes;
        uint64_t itsMask = 0;
    };

    // The answer at every start for one length, where pure segments give it; a segment with
    // another letter, or one that leaves a text, is answered by a plain search.
    enum Verdict : uint8_t { kClear, kPrimes, kSearch };
    using Verdicts = std::vector<uint8_t>;

    bool Primes(int64_t start, int32_t length, bool starred);
    bool PrimesAt(int64_t start, int32_t length, bool starred);
    // Made on first use; asked for once a candidate.
    const Verdicts& VerdictsFor(int32_t length)
    {
        const std::optional<Verdicts>& made = itsVerdicts[static_cast<size_t>(length)];
        return made ? *made : MakeVerdicts(length);
    }
    const Verdicts& MakeVerdicts(int32_t length);
    template <typename Count>
    static void FillVerdicts(const char* x, const char* y, size_t both, int32_t length, Count count, uint8_t* out);
    bool OccursElsewhere(const std::string& segment, int64_t ownStart) const;
    const SegmentTable& TableFor(int32_t length);

    static std::string Segment(std::string_view text, int64_t start, int32_t length, bool reversed, bool starred);
    // The 2-bit code of the segment (read backwards when reversed); false when a letter is no base.
    static bool EncodeAt(std::string_view text, int64_t start, int32_t length, bool reversed, uint64_t& code);

    std::string_view itsX;
    std::string_view itsY;
    // Segments up to this long are coded; the tables and verdicts are by length.
    static constexpr int32_t kLongestCodedSegment = 31;
    std::array<std::optional<SegmentTable>, kLongestCodedSegment + 1> itsTables;
    std::array<std::optional<Verdicts>, kLongestCodedSegment + 1> itsVerdicts;
};
