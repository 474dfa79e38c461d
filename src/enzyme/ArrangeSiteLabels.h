#pragma once

#include "enzyme/PEnzymeSites.h"
#include "enzyme/PEnzymeSites2.h"

#include <cstdint>
#include <vector>

// One label for every position of the hits, from the highest position to the lowest (labels
// at one position in the order of the hits), each on the lowest level, counted from 1 next to
// the sequence, where its name and one blank after it cover no label placed further right.
// With `lineWidth` W > 0 the map is printed in lines of W bases and a name that runs over the
// end of its line does not compete with the next line's labels; with 0 it is one line.
std::vector<PEnzymeSites2> ArrangeSiteLabels(const std::vector<PEnzymeSites>& hits, std::int32_t lineWidth);
