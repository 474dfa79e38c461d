#pragma once

#include "primer/PStructureLines.h"

// Draws the lines of a numbered set of structures when they are first
// asked for, so that analyses whose drawings nobody looks at build no text.
class PStructureDrawing {
public:
    virtual ~PStructureDrawing() = default;

    virtual PStructureLines Draw(int number) const = 0;
};
