#include "primer/HairpinLoopTable.h"

#include <array>

namespace {

// Loops of 3 to 23 bases; the published table goes on to 50, but longer
// loops are priced as 23.
constexpr std::array<float, 21> loopEnergy = {5.2f, 4.5f, 4.4f, 4.3f, 4.1f, 4.1f, 4.2f, 4.3f, 4.5f, 4.9f, 5.2f,
                                              5.6f, 5.8f, 6.1f, 6.4f, 6.7f, 6.9f, 7.1f, 7.3f, 7.5f, 7.7f};

}  // namespace

float HairpinLoopTable::Energy(int unpaired)
{
    return loopEnergy[LimitLoopSize(unpaired) - smallestLoop];
}
