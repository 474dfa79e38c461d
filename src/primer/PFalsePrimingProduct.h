#pragma once

class PCPrimer;
class PPair;
class PStructure;

// The PCR product that a false priming site of one primer would give with
// the other primer of the current pair, in bases.
class PFalsePrimingProduct {
public:
    // 0 when the site gives no product: it lies beyond the other primer,
    // the product is shorter than the shorter primer, the site faces the
    // wrong way or the pair lacks a primer.
    static int Size(const PStructure& site, const PCPrimer& primer, const PPair& pair, int firstBaseNumber);
    // Bases from first to last in the user's numbering, which has no
    // base 0; negative when last comes before first.
    static long Count(long first, long last);
};
