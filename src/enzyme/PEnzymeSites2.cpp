#include "enzyme/PEnzymeSites2.h"

int PEnzymeSites2::compareTo(const PEnzymeSites2& other) const
{
    if (position == other.position)
        return 0;
    return other.position < position ? -1 : 1;
}
