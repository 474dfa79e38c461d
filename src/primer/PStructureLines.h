#pragma once

#include "platform/collect/RWCString.h"

// The four text lines that draw a secondary structure.
struct PStructureLines {
    RWCString line1;
    RWCString line2;
    RWCString line3;
    RWCString line4;
};
