#pragma once

// Free energy in kcal/mol of a hairpin loop by the number of unpaired
// bases it encloses.
class HairpinLoopTable {
public:
    static constexpr int smallestLoop = 3;
    // Longer loops are counted as this long.
    static constexpr int largestCountedLoop = 23;

    static int LimitLoopSize(int unpaired) { return unpaired > largestCountedLoop ? largestCountedLoop : unpaired; }
    // unpaired: smallestLoop .. largestCountedLoop.
    static float Energy(int unpaired);
};
