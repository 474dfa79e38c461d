#pragma once

#include <string>

class PStructure;
class RWOrdered;

// The lines in which a printed report writes one secondary structure of a
// primer: title, the letter of the delta, energy, upper strand, top
// marker, loop mark, pairing marks, lower strand, bottom marker.
class PStructureText {
public:
    enum Kind { hairpin = 0, dimer = 1, falsePrimingSite = 2 };

    static void AppendNoneFound(RWOrdered& out, int kind);
    // In place of "none found": why none was looked for.
    static void AppendUnchecked(RWOrdered& out, const std::string& reason);
    // The title only for index 0; productSize only shows for a site.
    static void Append(RWOrdered& out, int kind, int index, PStructure& structure, int productSize);
    // A hairpin bent at its loop mark "|" shows the bend in its first pairing
    // mark too; the structure keeps the change.
    static void MarkBend(PStructure& structure);
};
