/*
 * Builds a fixed panel design in memory, with no designer run, so that a test knows its numbers
 * beforehand. SampleDesign fills in a request, adds both amplicons with primers from SamplePrimer,
 * and sets the pools' dimers last, since a dimer names its primers by their place in the design.
 * SampleReference is built apart from it, but the two share the name "chr" and must be changed
 * together.
 */
#pragma once
// A small panel made by hand: two amplicons of 60 bases over a reference of 100, the first in
// pool 1, the second in pool 2.

#include "panel/PTileDesign.h"
#include "panel/PTileReference.h"

inline PTileReference SampleReference()
{
    return PTileReference("chr", "ACGTACGTACAAAAAAAAAAAAAAAAAAAAAAAAAAAAAATTTTTAAAAATTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTCCCCCGGGGG");
}

inline PTileDesign::Primer SamplePrimer(const char* sequence, int32_t start, float tm, float gc, float freeEnergy,
                                        int rating)
{
    PTileDesign::Primer primer;
    primer.sequence = sequence;
    primer.start = start;
    // The end is ten bases on whatever the text, so each sequence passed in needs ten letters.
    primer.end = start + 10;
    primer.tm = tm;
    primer.gcPercent = gc;
    primer.freeEnergy = freeEnergy;
    primer.rating = rating;
    return primer;
}

inline PTileDesign SampleDesign()
{
    PTileRequest request = PTileRequest::MakeDefault();
    request.scheme = "s";
    request.ampliconLength = 60;
    request.ampliconTolerance = 10;
    request.overlap = 20;
    request.primers.shortest = 10;
    request.primers.longest = 20;
    PTileDesign design(request, "chr", 100);
    PTileDesign::Amplicon first;
    first.pool = 1;
    first.start = 0;
    first.end = 60;
    design.AddAmplicon(first, SamplePrimer("ACGTACGTAC", 0, 61.5f, 50, -12.5f, 80),
                       SamplePrimer("GGGGGCCCCC", 50, 70.5f, 100, -20, 70));
    PTileDesign::Amplicon second;
    second.pool = 2;
    second.start = 40;
    second.end = 100;
    design.AddAmplicon(second, SamplePrimer("TTTTTAAAAA", 40, 52.5f, 0, -8, 60),
                       SamplePrimer("CCCCCGGGGG", 90, 80.5f, 100, -21, 75));
    PTileDesign::PoolDimer worst;
    worst.pool = 1;
    worst.first = 0;
    worst.second = 1;
    worst.freeEnergy = -7.5f;
    // Pool 2 has an entry too, with no pair of primers set.
    PTileDesign::PoolDimer none;
    none.pool = 2;
    design.SetPoolDimers({worst, none});
    return design;
}
