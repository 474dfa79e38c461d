#pragma once
// Finds the places where a primer may anneal from a PSeedTable, for the off-target search. With
// at most m mismatches, a primer cut into p pieces holds one piece with at most m / p of them
// (rounded down); a stretch of the piece `width` bases long, tried at each of the table's four
// shifts, then meets a sampled word that differs from it in at most that many bases. Every
// variant of the stretch with that many bases changed (none among the bases that must match) is
// looked up. Of the ways to cut the primer the one that costs least is taken; a primer too short
// for any has no plan, and is searched by a scan. Candidates are only candidates: each is
// checked against the background's bases.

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

    // A core's nanoseconds for a look-up, and for checking a candidate, on a large background.
    static constexpr double kLookupNs = 150;
    static constexpr double kCandidateNs = 60;

private:
    // A stretch of a piece, at its first shift.
    struct Stretch {
        int offset;
        int width;
    };

    // The stretches of a primer cut in `pieces` and their cost; none when a piece is too short.
    std::vector<Stretch> Cut(int pieces, int allowed, double& cost) const;
    double CostOf(const Stretch& stretch, int allowed) const;
    std::uint32_t KeyOf(int offset, int width) const;
    // The stretch's bases that may differ, as shifts of their two bits in its key.
    std::vector<int> ShiftsThatMayDiffer(int offset, int width) const;
    template <typename Visit>
    static void Vary(std::uint32_t key, const std::vector<int>& shifts, std::size_t from, int left, Visit& visit);

    const PSeedTable& itsTable;
    std::vector<std::uint8_t> itsCodes;
    std::uint64_t itsExact;
    int itsAllowed = 0;  // in each piece
    std::vector<Stretch> itsPieces;
    double itsCost = 0;
};
