#pragma once
// Primers not yet analysed, on either strand, at a position of the template.

#include "primer/PCPrimer.h"

#include <string>

inline PCPrimer Sense(const std::string& letters, int position)
{
    return PCPrimer(RWCString(letters), position, 1, 0, 0);
}

// From its 5' to 3' letters.
inline PCPrimer Antisense(const std::string& letters, int position)
{
    return PCPrimer(RWCString(std::string(letters.rbegin(), letters.rend())), position, 0, 0, 0);
}
