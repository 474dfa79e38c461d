#pragma once
// Finds the places where a primer may anneal from a PSeedTable, for the off-target search. With
// at most m mismatches, a primer cut into p pieces holds one piece with at most m / p of them
// (rounded down); a stretch of the piece `width` bases long, tried at each of the table's four
// shifts, then meets a sampled word that differs from it in at most that many bases. Only the
// stretch's head, the bases the table's directory files words by, is varied: each variant with
// at most that many bases changed (none among the bases that must match) is one read of the
// directory, and the words of its run are read whole and kept when their remaining bases leave
// the mismatches within the allowance. Of the ways to cut the primer, and of the stretches of
// each piece, the one that costs least is taken; a primer too short for any has no plan, and is
// searched by a scan. Candidates are only candidates: each is checked against the background's
// bases.

#include <cstdint>
#include <vector>

class PSeedTable;

class PSeedSearch {
public:
    // codes: the primer's bases as they read on the plus strand (0 to 3 for A, C, G, T); exact:
    // bit i set when base i must match.
    PSeedSearch(const PSeedTable& table, std::vector<std::uint8_t> codes, std::uint64_t exact, int maxMismatches);

    bool IsPlanned() const { return !itsPieces.empty(); }
    // The plan's expected work, in nanoseconds of one core.
    double Cost() const { return itsCost; }
    // Where a site may start, in the concatenation of the records; some more than once.
    void Candidates(std::vector<std::uint64_t>& starts) const;

    // A core's nanoseconds for a read of the directory, for reading an entry of its run, and for
    // checking a candidate, on a large background.
    static constexpr double kLookupNs = 100;
    static constexpr double kEntryNs = 1.5;
    static constexpr double kCandidateNs = 60;

private:
    // A stretch of a piece, at its first shift.
    struct Stretch {
        int offset;
        int width;
    };
    // A variant of a stretch's head, with the mismatches left for its other bases.
    struct Variant {
        std::uint32_t head;
        int left;
    };

    // The stretches of a primer cut in `pieces` and their cost; none when a piece is too short.
    std::vector<Stretch> Cut(int pieces, int allowed, double& cost) const;
    double CostOf(const Stretch& stretch, int allowed) const;
    void CandidatesAt(int offset, int width, std::vector<std::uint64_t>& starts) const;
    std::uint32_t KeyOf(int offset, int width) const;
    // The stretch's bases that may differ, as shifts of their two bits in its key.
    std::vector<int> ShiftsThatMayDiffer(int offset, int width) const;
    // The even bit of each of the stretch's bases that must match.
    std::uint32_t ExactBitsOf(int offset, int width) const;
    static void Vary(std::uint32_t key, const std::vector<int>& shifts, std::size_t from, int left,
                     std::vector<Variant>& variants);

    const PSeedTable& itsTable;
    std::vector<std::uint8_t> itsCodes;
    std::uint64_t itsExact;
    int itsAllowed = 0;  // in each piece
    std::vector<Stretch> itsPieces;
    double itsCost = 0;
};
