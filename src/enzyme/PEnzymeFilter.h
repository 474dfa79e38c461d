#pragma once

#include <array>
#include <string>
#include <vector>

class PEnzyme;
class RWCollection;

// The filters of the Filter Enzymes dialog: the number of bases of the site, the end the cut
// leaves and whether the enzyme can be heat-inactivated. A filter that is off passes every
// enzyme.
struct PEnzymeFilter {
    static constexpr int shortestSite = 4;
    static constexpr int longestSite = 13;
    enum class End { ThreePrime, FivePrime, Blunt };

    bool lengthOn = false;
    // lengths[n - shortestSite] for a site of n bases.
    std::array<bool, longestSite - shortestSite + 1> lengths{};
    bool endOn = false;
    End end = End::Blunt;
    // With an overhang end: the overhang must be exactly this text (letters are not expanded);
    // an empty text passes nothing.
    bool overhangOn = false;
    std::string overhang;
    bool heatOn = false;

    bool Passes(const PEnzyme& enzyme) const;
    // The enzymes of `items` that pass, in name order.
    std::vector<PEnzyme*> Apply(const RWCollection& items) const;

private:
    bool PassesLength(const PEnzyme& enzyme) const;
    bool PassesEnd(const PEnzyme& enzyme) const;
};
