#include "primer/IupacLetterTable.h"

float IupacLetterTable::GcWeight(char letter)
{
    switch (letter) {
    case 'C': case 'G': case 'S': return 1.0f;
    case 'B': case 'V': return 0.66f;
    case 'D': case 'H': return 0.33f;
    case 'K': case 'M': case 'N': case 'R': case 'Y': return 0.5f;
    default: return 0.0f;
    }
}

int IupacLetterTable::DegeneracyCount(char letter)
{
    switch (letter) {
    case 'A': case 'C': case 'G': case 'T': return 1;
    case 'K': case 'M': case 'R': case 'S': case 'Y': case 'W': return 2;
    case 'B': case 'D': case 'H': case 'V': return 3;
    default: return 4;
    }
}
