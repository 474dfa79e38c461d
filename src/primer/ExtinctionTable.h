#pragma once

// Extinction coefficients over the letters "ACGTIN"; any other letter is
// taken as N.
class ExtinctionTable {
public:
    static float Single(char letter);
    static float Step(char first, char second);

private:
    static int LetterIndex(char letter);
};
