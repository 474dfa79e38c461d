#pragma once

class RWFile;

// The limits a search sets on the hairpins and self dimers of its candidates beside the bond
// counts: a free energy in kcal/mol and, under the unified model, a structure Tm held a margin
// below the primer's own Tm. Both lie with the Dimer/Hairpin criterion and are off at first.
class PStructureLimits {
public:
    // Stands before the limits where they follow a criteria record in a table file.
    static constexpr char kTag[4] = {'S', 'T', 'R', 'U'};
    static constexpr float kMostStableLimit = -50.0f;
    static constexpr float kWidestMargin = 100.0f;

    bool IsOn() const { return useFreeEnergy || useTmMargin; }
    bool HasValidFields() const;
    // The tag and the limits, unless they are all at their defaults (a file without them reads
    // back the same).
    void WriteTagged(RWFile& file) const;
    // The limits when the tag stands at the file's position, else the defaults and the position
    // left where it was; throws RWExternalErr when the tagged limits are damaged.
    void ReadTaggedIfThere(RWFile& file);

    bool operator==(const PStructureLimits&) const = default;

    bool useFreeEnergy = false;
    // A structure whose free energy lies below this is too stable; kcal/mol.
    float leastFreeEnergy = -9.0f;
    bool useTmMargin = false;
    // A structure that melts above the primer's Tm less this is too stable; degrees Celsius.
    float tmMargin = 10.0f;
};
