#pragma once
// The protein line of the Edit Primer window: one cell of three columns for each whole codon of
// the DNA line, the amino-acid letter over the codon's first base and two blanks. A primer
// whose first whole codon starts at column f (the frame offset, 1 to 3) has f - 1 blanks before
// its first cell, so cell k covers columns f - 1 + 3k to f + 1 + 3k of both lines.
#include <string>
#include <string_view>

class PProteinLineEdit {
public:
    struct State {
        std::string protein;
        std::string dna;
        int caret = 0;
    };
    struct Result {
        State state;
        // The DNA line changed: the primer is built again.
        bool dnaChanged = false;
    };

    // The protein line for a translation spaced two blanks after each letter.
    static std::string ProteinText(std::string_view spacedTranslation, int frameOffset);
    // The first column of the cell that holds the column; never before the first cell.
    static int CellStart(int column, int frameOffset);
    // An accepted key (PEditPrimerKeys codes, or an amino-acid letter with the codon the DNA
    // line takes for it) with the caret at the start of a cell.
    static Result Apply(const State& before, int key, std::string_view codon, int frameOffset);
};
