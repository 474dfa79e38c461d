/*
 * Builds the nearest-neighbour tables once, from literature values written as short motif strings,
 * into flat arrays indexed by base codes, so that a lookup is index arithmetic alone. The
 * constructor turns each string into codes through PBaseCode, takes the paired stacks from
 * UnifiedNearestNeighborTable, and brings enthalpies to cal/mol on the way. Stacks, mismatches and
 * dangling ends are stored under both strand readings, so a caller may ask from either strand.
 * Loop lengths without a tabulated figure are extrapolated. Get hands out the one shared table,
 * which its const reference leaves read-only.
 */
#include "primer/StructureParameterTable.h"

#include "common/PBaseCode.h"
#include "primer/UnifiedNearestNeighborTable.h"

#include <cmath>

namespace {

using Energy = StructureParameterTable::Energy;

// One row of the lists below, in the units of the literature; enthalpy and entropy thus differ by
// a factor of a thousand until FromMotif brings them together.
struct Motif {
    // Either "wx/yz", whose slash at index 2 is skipped by reading letters 0, 1, 3 and 4, or a
    // loop's letters 5' to 3' with its closing pair at the ends, five for a triloop and six for a
    // tetraloop.
    std::string_view motif;
    double enthalpy;  // kcal/mol
    double entropy;   // cal/(K mol)
};

// The temperature at which the loop free energies were measured.
constexpr double loopKelvin = 310.15;

// Single internal mismatches, 5'-wx-3'/3'-yz-5': G.T (Allawi & SantaLucia 1997, Biochemistry 36,
// 10581), G.A (1998, Biochemistry 37, 2170), C.T (1998, Nucleic Acids Res. 26, 2694), A.C (1998,
// Biochemistry 37, 9435) and A.A, C.C, G.G, T.T (Peyret et al. 1999, Biochemistry 38, 3468).
constexpr Motif internalMismatchMotifs[] = {
    {"AG/TT", 1.0, 0.9},   {"AT/TG", -2.5, -8.3},  {"CG/GT", -4.1, -11.7}, {"CT/GG", -2.8, -8.0},
    {"GG/CT", 3.3, 10.4},  {"GG/TT", 5.8, 16.3},   {"GT/CG", -4.4, -12.3}, {"GT/TG", 4.1, 9.5},
    {"TG/AT", -0.1, -1.7}, {"TG/GT", -1.4, -6.2},  {"TT/AG", -1.3, -5.3},  {"AA/TG", -0.6, -2.3},
    {"AG/TA", -0.7, -2.3}, {"CA/GG", -0.7, -2.3},  {"CG/GA", -4.0, -13.2}, {"GA/CG", -0.6, -1.0},
    {"GG/CA", 0.5, 3.2},   {"TA/AG", 0.7, 0.7},    {"TG/AA", 3.0, 7.4},    {"AC/TT", 0.7, 0.2},
    {"AT/TC", -1.2, -6.2}, {"CC/GT", -0.8, -4.5},  {"CT/GC", -1.5, -6.1},  {"GC/CT", 2.3, 5.4},
    {"GT/CC", 5.2, 13.5},  {"TC/AT", 1.2, 0.7},    {"TT/AC", 1.0, 0.7},    {"AA/TC", 2.3, 4.6},
    {"AC/TA", 5.3, 14.6},  {"CA/GC", 1.9, 3.7},    {"CC/GA", 0.6, -0.6},   {"GA/CC", 5.2, 14.2},
    {"GC/CA", -0.7, -3.8}, {"TA/AC", 3.4, 8.0},    {"TC/AA", 7.6, 20.2},   {"AA/TA", 1.2, 1.7},
    {"CA/GA", -0.9, -4.2}, {"GA/CA", -2.9, -9.8},  {"TA/AA", 4.7, 12.9},   {"AC/TC", 0.0, -4.4},
    {"CC/GC", -1.5, -7.2}, {"GC/CC", 3.6, 8.9},    {"TC/AC", 6.1, 16.4},   {"AG/TG", -3.1, -9.5},
    {"CG/GG", -4.9, -15.3}, {"GG/CG", -6.0, -15.8}, {"TG/AG", 1.6, 3.6},   {"AT/TT", -2.7, -10.8},
    {"CT/GT", -5.0, -15.8}, {"GT/CT", -2.2, -8.4},  {"TT/AT", 0.2, -1.5},
};

// Terminal mismatches, the pair first (SantaLucia & Hicks 2004, from SantaLucia & Peyret 2001).
constexpr Motif terminalMismatchMotifs[] = {
    {"AA/TA", -3.1, -7.8},  {"TA/AA", -2.5, -6.3},  {"CA/GA", -4.3, -10.7}, {"GA/CA", -8.0, -22.5},
    {"AC/TC", -0.1, -0.5},   {"TC/AC", -0.7, -1.3},  {"CC/GC", -2.1, -5.1},  {"GC/CC", -3.9, -10.6},
    {"AG/TG", -1.1, -2.1},  {"TG/AG", -1.1, -2.7},  {"CG/GG", -3.8, -9.5},  {"GG/CG", -0.7, -19.2},
    {"AT/TT", -2.4, -6.5},  {"TT/AT", -3.2, -8.9},  {"CT/GT", -6.1, -16.9}, {"GT/CT", -7.4, -21.2},
    {"AA/TC", -1.6, -4.0},  {"AC/TA", -1.8, -3.8},  {"CA/GC", -2.6, -5.9},  {"CC/GA", -2.7, -6.0},
    {"GA/CC", -5.0, -13.8}, {"GC/CA", -3.2, -7.1},  {"TA/AC", -2.3, -5.9},  {"TC/AA", -2.7, -7.0},
    {"AC/TT", -0.9, -1.7},  {"AT/TC", -2.3, -6.3},  {"CC/GT", -3.2, -8.0},  {"CT/GC", -3.9, -10.6},
    {"GC/CT", -4.9, -13.5}, {"GT/CC", -3.0, -7.8},  {"TC/AT", -2.5, -6.3},  {"TT/AC", -0.7, -1.2},
    {"AA/TG", -1.9, -4.4},  {"AG/TA", -2.5, -5.9},  {"CA/GG", -3.9, -9.6},  {"CG/GA", -6.0, -15.5},
    {"GA/CG", -4.3, -11.1}, {"GG/CA", -4.6, -11.4}, {"TA/AG", -2.0, -4.7},  {"TG/AA", -2.4, -5.8},
    {"AG/TT", -3.2, -8.7},  {"AT/TG", -3.5, -9.4},  {"CG/GT", -3.8, -9.0},  {"CT/GG", -6.6, -18.7},
    {"GG/CT", -5.7, -15.9}, {"GT/CG", -5.9, -16.1}, {"TG/AT", -3.9, -10.5}, {"TT/AG", -3.6, -9.8},
};

// Dangling ends (Bommarito et al. 2000, Nucleic Acids Res. 28, 1929); '.' is the absent base.
constexpr Motif danglingEndMotifs[] = {
    {"AA/.T", 0.2, 2.3},    {"AC/.G", -6.3, -17.1}, {"AG/.C", -3.7, -10.0}, {"AT/.A", -2.9, -7.6},
    {"CA/.T", 0.6, 3.3},    {"CC/.G", -4.4, -12.6}, {"CG/.C", -4.0, -11.9}, {"CT/.A", -4.1, -13.0},
    {"GA/.T", -1.1, -1.6},  {"GC/.G", -5.1, -14.0}, {"GG/.C", -3.9, -10.9}, {"GT/.A", -4.2, -15.0},
    {"TA/.T", -6.9, -20.0}, {"TC/.G", -4.0, -10.9}, {"TG/.C", -4.9, -13.8}, {"TT/.A", -0.2, -0.5},
    {".A/AT", -0.7, -0.8},  {".C/AG", -2.1, -3.9},  {".G/AC", -5.9, -16.5}, {".T/AA", -0.5, -1.1},
    {".A/CT", 4.4, 14.9},   {".C/CG", -0.2, -0.1},  {".G/CC", -2.6, -7.4},  {".T/CA", 4.7, 14.2},
    {".A/GT", -1.6, -3.6},  {".C/GG", -3.9, -11.2}, {".G/GC", -3.2, -10.4}, {".T/GA", -4.1, -13.1},
    {".A/TT", 2.9, 10.4},   {".C/TG", -4.4, -13.1}, {".G/TC", -5.2, -15.0}, {".T/TA", -3.8, -12.6},
};

// Tri- and tetraloops with their closing pair (SantaLucia & Hicks 2004, Table 5 and its supplement).
constexpr Motif loopBonusMotifs[] = {
    {"AGAAT", -1.5, 0.0},   {"AGCAT", -1.5, 0.0},   {"AGGAT", -1.5, 0.0},   {"AGTAT", -1.5, 0.0},
    {"CGAAG", -2.0, 0.0},   {"CGCAG", -2.0, 0.0},   {"CGGAG", -2.0, 0.0},   {"CGTAG", -2.0, 0.0},
    {"GGAAC", -2.0, 0.0},   {"GGCAC", -2.0, 0.0},   {"GGGAC", -2.0, 0.0},   {"GGTAC", -2.0, 0.0},
    {"TGAAA", -1.5, 0.0},   {"TGCAA", -1.5, 0.0},   {"TGGAA", -1.5, 0.0},   {"TGTAA", -1.5, 0.0},
    {"AAAAAT", 0.5, 0.6},   {"AAAACT", 0.7, -1.6},  {"AAACAT", 1.0, -1.6},  {"ACTTGT", 0.0, -4.2},
    {"AGAAAT", -1.1, -1.6}, {"AGAGAT", -1.1, -1.6}, {"AGATAT", -1.5, -1.6}, {"AGCAAT", -1.6, -1.6},
    {"AGCGAT", -1.1, -1.6}, {"AGCTTT", 0.2, -1.6},  {"AGGAAT", -1.1, -1.6}, {"AGGGAT", -1.1, -1.6},
    {"AGGGGT", 0.5, -0.6},  {"AGTAAT", -1.6, -1.6}, {"AGTGAT", -1.1, -1.6}, {"AGTTCT", 0.8, -1.6},
    {"ATTCGT", -0.2, -1.6}, {"ATTTGT", 0.0, -1.6},  {"ATTTTT", -0.5, -1.6}, {"CAAAAG", 0.5, 1.3},
    {"CAAACG", 0.7, 0.0},   {"CAACAG", 1.0, 0.0},   {"CAACCG", 0.0, 0.0},   {"CCTTGG", 0.0, -2.6},
    {"CGAAAG", -1.1, 0.0},  {"CGAGAG", -1.1, 0.0},  {"CGATAG", -1.5, 0.0},  {"CGCAAG", -1.6, 0.0},
    {"CGCGAG", -1.1, 0.0},  {"CGCTTG", 0.2, 0.0},   {"CGGAAG", -1.1, 0.0},  {"CGGGAG", -1.0, 0.0},
    {"CGGGGG", 0.5, 1.0},   {"CGTAAG", -1.6, 0.0},  {"CGTGAG", -1.1, 0.0},  {"CGTTCG", 0.8, 0.0},
    {"CTTCGG", -0.2, 0.0},  {"CTTTGG", 0.0, 0.0},   {"CTTTTG", -0.5, 0.0},  {"GAAAAC", 0.5, 3.2},
    {"GAAACC", 0.7, 0.0},   {"GAACAC", 1.0, 0.0},   {"GCTTGC", 0.0, -2.6},  {"GGAAAC", -1.1, 0.0},
    {"GGAGAC", -1.1, 0.0},  {"GGATAC", -1.6, 0.0},  {"GGCAAC", -1.6, 0.0},  {"GGCGAC", -1.1, 0.0},
    {"GGCTTC", 0.2, 0.0},   {"GGGAAC", -1.1, 0.0},  {"GGGGAC", -1.1, 0.0},  {"GGGGGC", 0.5, 1.0},
    {"GGTAAC", -1.6, 0.0},  {"GGTGAC", -1.1, 0.0},  {"GGTTCC", 0.8, 0.0},   {"GTTCGC", -0.2, 0.0},
    {"GTTTGC", 0.0, 0.0},   {"GTTTTC", -0.5, 0.0},  {"GAAAAT", 0.5, 3.2},   {"GAAACT", 1.0, 0.0},
    {"GAACAT", 1.0, 0.0},   {"GCTTGT", 0.0, -1.6},  {"GGAAAT", -1.1, 0.0},  {"GGAGAT", -1.1, 0.0},
    {"GGATAT", -1.6, 0.0},  {"GGCAAT", -1.6, 0.0},  {"GGCGAT", -1.1, 0.0},  {"GGCTTT", -0.1, 0.0},
    {"GGGAAT", -1.1, 0.0},  {"GGGGAT", -1.1, 0.0},  {"GGGGGT", 0.5, 1.0},   {"GGTAAT", -1.6, 0.0},
    {"GGTGAT", -1.1, 0.0},  {"GTATAT", -0.5, 0.0},  {"GTTCGT", -0.4, 0.0},  {"GTTTGT", -0.4, 0.0},
    {"GTTTTT", -0.5, 0.0},  {"TAAAAA", 0.5, -0.3},  {"TAAACA", 0.7, -1.6},  {"TAACAA", 1.0, -1.6},
    {"TCTTGA", 0.0, -4.2},  {"TGAAAA", -1.1, -1.6}, {"TGAGAA", -1.1, -1.6}, {"TGATAA", -1.6, -1.6},
    {"TGCAAA", -1.6, -1.6}, {"TGCGAA", -1.1, -1.6}, {"TGCTTA", 0.2, -1.6},  {"TGGAAA", -1.1, -1.6},
    {"TGGGAA", -1.1, -1.6}, {"TGGGGA", 0.5, -0.6},  {"TGTAAA", -1.6, -1.6}, {"TGTGAA", -1.1, -1.6},
    {"TGTTCA", 0.8, -1.6},  {"TTTCGA", -0.2, -1.6}, {"TTTTGA", 0.0, -1.6},  {"TTTTTA", -0.5, -1.6},
    {"TAAAAG", 0.5, 1.6},   {"TAAACG", 1.0, -1.6},  {"TAACAG", 1.0, -1.6},  {"TCTTGG", 0.0, -3.2},
    {"TGAAAG", -1.0, -1.6}, {"TGAGAG", -1.0, -1.6}, {"TGATAG", -1.5, -1.6}, {"TGCAAG", -1.5, -1.6},
    {"TGCGAG", -1.0, -1.6}, {"TGCTTG", -0.1, -1.6}, {"TGGAAG", -1.0, -1.6}, {"TGGGAG", -1.0, -1.6},
    {"TGGGGG", 0.5, -0.6},  {"TGTAAG", -1.5, -1.6}, {"TGTGAG", -1.0, -1.6}, {"TTTCGG", -0.4, -1.6},
    {"TTTTAG", -1.0, -1.6}, {"TTTTGG", -0.4, -1.6}, {"TTTTTG", -0.5, -1.6},
};

// Loop initiation free energies at 37 °C by length (SantaLucia & Hicks 2004, Table 4); the
// lengths between are extrapolated from the one below, zero where the table has none.
constexpr std::array<double, StructureParameterTable::longestLoop + 1> hairpinFreeEnergies = {
    0, 0, 0, 3.5, 3.5, 3.3, 4.0, 4.2, 4.3, 4.5, 4.6, 0, 5.0, 0, 5.1, 0, 5.3,
    0, 5.5, 0, 5.7, 0, 0, 0, 0, 6.1, 0, 0, 0, 0, 6.3};
// Listed from a single base on, so that every bulge length up to the longest gets a cost: 11, for
// example, grows from the 4.3 of length 10.
constexpr std::array<double, StructureParameterTable::longestLoop + 1> bulgeFreeEnergies = {
    0, 4.0, 2.9, 3.1, 3.2, 3.3, 3.5, 3.7, 3.9, 4.1, 4.3, 0, 4.5, 0, 4.8, 0, 5.0,
    0, 5.2, 0, 5.3, 0, 0, 0, 0, 5.6, 0, 0, 0, 0, 5.9};
// The length counts the unpaired bases of both sides together. Entries 1 and 2 stay zero, since
// nothing shorter is listed to extrapolate from; one base against one is a single mismatch, which
// the stacks price.
constexpr std::array<double, StructureParameterTable::longestLoop + 1> internalFreeEnergies = {
    0, 0, 0, 3.2, 3.6, 4.0, 4.4, 4.6, 4.8, 4.9, 4.9, 0, 5.2, 0, 5.4, 0, 5.6,
    0, 5.8, 0, 5.9, 0, 0, 0, 0, 6.3, 0, 0, 0, 0, 6.6};

Energy FromMotif(const Motif& motif) { return {motif.enthalpy * 1000, motif.entropy}; }

}  // namespace

const double StructureParameterTable::asymmetryEntropy = -asymmetryFreeEnergy / loopKelvin;

const StructureParameterTable& StructureParameterTable::Get()
{
    // Built on the first call and kept until the program ends; the language makes this
    // initialisation happen once even if several threads arrive together, and later calls only
    // read.
    static const StructureParameterTable table;
    return table;
}

// The arrays start zeroed, so a motif that no list names reads as zero energy. The loop tables
// depend only on constants, and each list below fills entries of its own, so the lists may be read
// in any order.
StructureParameterTable::StructureParameterTable()
    : hairpinLoops(LoopTable(hairpinFreeEnergies)),
      bulgeLoops(LoopTable(bulgeFreeEnergies)),
      internalLoops(LoopTable(internalFreeEnergies))
{
    for (int w = 0; w < 4; ++w) {
        for (int x = 0; x < 4; ++x) {
            // The step's number in the other table, two bits a base: A then C is 1.
            const int step = 4 * w + x;
            // The other table's figures are negated here, and its entropies come in tenths of a
            // unit; dividing by 10.0 rather than 10 keeps the fraction.
            const Energy pair{-double(UnifiedNearestNeighborTable::Enthalpy(step)),
                              -UnifiedNearestNeighborTable::EntropyTenths(step) / 10.0};
            // The bottom bases are the complements, 3 minus each code: AC lies over TG, at 16 + 12
            // + 2 = 30. No second reading is stored, as the loops visit all sixteen steps and so
            // reach GT over CA, at 180, by themselves.
            stacks[Index(w, x, 3 - w, 3 - x)] = pair;
        }
    }
    // These share the array of the paired stacks without overwriting them, because each motif
    // holds at least one mismatch and so has a different index.
    for (const Motif& motif : internalMismatchMotifs)
        SetStackPair(motif.motif, FromMotif(motif), stacks);
    // A table apart, since the same letters cost differently at a helix's end: "AG/TT" has an
    // enthalpy of 1.0 kcal/mol inside a duplex and -3.2 here.
    for (const Motif& motif : terminalMismatchMotifs)
        SetStackPair(motif.motif, FromMotif(motif), terminalMismatches);
    for (const Motif& motif : danglingEndMotifs)
        SetDangle(motif.motif, FromMotif(motif));
    for (const Motif& motif : loopBonusMotifs) {
        // Triloops and tetraloops are kept apart because a leading A adds nothing to a code: AGAAT
        // and AAGAAT both give 131.
        const std::size_t kind = motif.motif.size() == 5 ? 0 : 1;
        const std::size_t code = LoopCode(motif.motif);
        loopBonusTable[kind][code] = FromMotif(motif);
        // LoopBonus tests this bit before it reads the table, so an entry stored without its bit
        // would never be found. Code 131 sets bit 3 of word 2.
        loopBonusListed[kind][code / 64] |= std::uint64_t(1) << (code % 64);
    }
}

// Packs the letters two bits each, the first highest, exactly as LoopBonus packs its bases; the
// two must change together. AGAAT runs 0, 2, 8, 32, 131. Six letters reach at most 4095, the last
// entry of the table, and a letter outside A, C, G and T would break that range.
std::size_t StructureParameterTable::LoopCode(std::string_view motif)
{
    std::size_t code = 0;
    for (const char letter : motif)
        code = 4 * code + std::size_t(PBaseCode::Of(letter));
    return code;
}

// A motif read from the other strand is the same motif: 5'-wx-3'/3'-yz-5' is 5'-zy-3'/3'-xw-5'.
void StructureParameterTable::SetStackPair(std::string_view motif, Energy energy, std::array<Energy, 256>& table)
{
    const int w = PBaseCode::Of(motif[0]), x = PBaseCode::Of(motif[1]), y = PBaseCode::Of(motif[3]), z = PBaseCode::Of(motif[4]);
    table[Index(w, x, y, z)] = energy;
    // For AG/TT the first index is 47 and this one, TT/GA, is 248. A motif that reads the same
    // from both strands, such as GT/TG, writes the same entry twice.
    table[Index(z, y, x, w)] = energy;
}

// Stores a dangling end under both readings, as SetStackPair does, but in base five, to leave room
// for the absent base. The index relies on '.' being coded -1, which DangleIndex shifts to 0:
// AA/.T goes to 125 + 25 + 0 + 4 = 154 and, turned round, to 500 + 0 + 5 + 1 = 506.
void StructureParameterTable::SetDangle(std::string_view motif, Energy energy)
{
    const int w = PBaseCode::Of(motif[0]), x = PBaseCode::Of(motif[1]), y = PBaseCode::Of(motif[3]), z = PBaseCode::Of(motif[4]);
    dangles[DangleIndex(w, x, y, z)] = energy;
    dangles[DangleIndex(z, y, x, w)] = energy;
}

// Jacobson-Stockmayer: a loop of n bases costs 2.44 R T ln(n / x) more than one of x.
std::array<StructureParameterTable::Energy, StructureParameterTable::longestLoop + 1>
StructureParameterTable::LoopTable(const std::array<double, longestLoop + 1>& freeEnergies)
{
    constexpr double gasConstant = 1.9872;
    std::array<Energy, longestLoop + 1> loops{};
    // The last length with a listed figure; extrapolated lengths never move it, so that 13 is
    // reckoned from 12 and 29 from 25, without errors building up from one guess to the next.
    int measured = 0;
    for (int length = 1; length <= longestLoop; ++length) {
        double kcal = freeEnergies[std::size_t(length)];
        // Zero marks a length the list leaves out. Before the first listed length there is nothing
        // to extrapolate from, so the cost stays zero and the logarithm is never taken of a ratio
        // over zero. A hairpin of 11 gets 4.6 + 0.143 = 4.743 kcal/mol, stored as an entropy of
        // -15.29.
        if (kcal != 0)
            measured = length;
        else if (measured > 0)
            kcal = freeEnergies[std::size_t(measured)] +
                   2.44 * gasConstant * loopKelvin * std::log(double(length) / measured) / 1000;
        // Entropies are kept to a hundredth of a unit, as tabulated.
        loops[std::size_t(length)] = {0, -std::round(kcal * 100000 / loopKelvin) / 100};
    }
    return loops;
}
