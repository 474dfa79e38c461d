#include "seqedit/PStrandChoice.h"

PStrandChoice PStrandChoice::After(Item chosen, bool dna) const
{
    PStrandChoice next{false, false, false};
    switch (chosen) {
    case Item::Sense:
        next.sense = !sense;
        break;
    case Item::Antisense:
        next.antisense = !antisense;
        next.sense = !next.antisense;
        break;
    case Item::Both:
        next.both = !both && dna;
        next.sense = !next.both;
        break;
    }
    return next;
}
