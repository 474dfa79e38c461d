#pragma once
// The strand items of the sequence editor, "Sense Strand", "Anti-sense Strand" and "dsDNA": one
// choice. Choosing one unchecks the other two; turning anti-sense or both strands off checks
// sense again; choosing the checked sense strand unchecks it, leaving none checked. Only DNA
// shows both strands.
class PStrandChoice {
public:
    enum class Item { Sense, Antisense, Both };

    bool sense = true;
    bool antisense = false;
    bool both = false;

    // The checks after the user chose the item; dna tells whether the text shown is DNA.
    PStrandChoice After(Item chosen, bool dna) const;
};
