/*
 * Slides one primer along the other to list the duplexes they can form, or hands the pair to the
 * thermodynamic alignment under the unified model. The constructor reverses and complements the
 * anti-sense primer once, so that pairing becomes a test for equal letters at a shifted index.
 * Find walks the offsets, FindAtOffset looks for a run that qualifies, and MakeRecord draws it and
 * gives it an energy.
 */
#include "primer/PCrossDimerSearch.h"

#include "primer/AlignedStructureSearch.h"
#include "primer/CalcDuplexStability.h"
#include "primer/PStructure.h"
#include "primer/PStructureSearch.h"

#include <algorithm>

namespace {

// Letters other than capital A, C, G and T get '*', which Pairs refuses even if the sense primer
// holds the same sign.
char ComplementOf(char letter)
{
    switch (letter) {
    case 'A': return 'T';
    case 'C': return 'G';
    case 'G': return 'C';
    case 'T': return 'A';
    default: return '*';
    }
}

// The same bonds draw the same lines.
bool SameDrawing(const PStructure& one, const PStructure& other)
{
    return one.GetLine1() == other.GetLine1() && one.GetLine2() == other.GetLine2() &&
           one.GetLine3() == other.GetLine3();
}

}  // namespace

// complement is copied from reversed, so reversed has to stay declared before it in the class:
// members are initialised in the order of declaration.
PCrossDimerSearch::PCrossDimerSearch(std::string_view senseSequence, std::string_view antisenseSequence,
                                     std::int16_t senseFlag, std::int16_t antisenseFlag,
                                     const AnalysisConditions& analysisConditions)
    : sense(senseSequence),
      reversed(antisenseSequence.rbegin(), antisenseSequence.rend()),
      complement(reversed),
      senseStrand(senseFlag),
      antisenseStrand(antisenseFlag),
      conditions(analysisConditions)
{
    std::transform(complement.begin(), complement.end(), complement.begin(), ComplementOf);
}

std::vector<std::unique_ptr<PStructure>> PCrossDimerSearch::Find() const
{
    if (conditions.model == ThermodynamicModel::unified)
        return FindAligned();
    std::vector<std::unique_ptr<PStructure>> dimers;
    if (sense.size() < minimumLength || reversed.size() < minimumLength)
        return dimers;
    const int ls = int(sense.size());
    const int la = int(reversed.size());
    // Three bases still overlap at either limit. With 20 sense and 18 anti-sense bases the offsets
    // run from -15, covering sense bases 0 to 2, to 17, covering 17 to 19.
    for (int offset = 3 - la; offset <= ls - 3; ++offset)
        if (std::unique_ptr<PStructure> dimer = FindAtOffset(offset))
            dimers.push_back(std::move(dimer));
    return dimers;
}

std::vector<std::unique_ptr<PStructure>> PCrossDimerSearch::FindAligned() const
{
    using Mode = AlignedStructureSearch::Mode;
    const std::string antisense(reversed.rbegin(), reversed.rend());
    AlignedStructureSearch search(conditions);
    std::vector<std::unique_ptr<PStructure>> dimers;
    std::unique_ptr<PStructure> most = search.DimerRecord(sense, antisense, Mode::any, senseStrand, antisenseStrand);
    if (!most)
        return dimers;
    for (const Mode mode : {Mode::endOfFirst, Mode::endOfSecond}) {
        std::unique_ptr<PStructure> anchored = search.DimerRecord(sense, antisense, mode, senseStrand, antisenseStrand);
        if (anchored && !SameDrawing(*anchored, *most))
            dimers.push_back(std::move(anchored));
    }
    dimers.insert(dimers.begin(), std::move(most));
    return dimers;
}

std::optional<float> PCrossDimerSearch::MostStableEnergy() const
{
    if (conditions.model == ThermodynamicModel::unified)
        return MostStableAlignedEnergy();
    std::optional<float> least;
    for (const std::unique_ptr<PStructure>& dimer : Find())
        if (!least || dimer->GetFreeEnergy() < *least)
            least = dimer->GetFreeEnergy();
    return least;
}

// The alignment's most stable dimer any way is the least of all the records.
std::optional<float> PCrossDimerSearch::MostStableAlignedEnergy() const
{
    const std::string antisense(reversed.rbegin(), reversed.rend());
    const std::optional<AlignedStructureSearch::Figure> most =
        AlignedStructureSearch(conditions).Dimer(sense, antisense, AlignedStructureSearch::Mode::any);
    return most ? std::optional<float>(most->freeEnergy) : std::nullopt;
}

// Sense base j faces anti-sense base j - offset, counted from its 3' end.
bool PCrossDimerSearch::Pairs(int j, int offset) const
{
    // Only the upper bounds are tested: callers start at max(offset, 0), which keeps both indexes
    // from going negative. Offset 5 sets sense base 7 against base 2.
    const int facing = j - offset;
    return j < int(sense.size()) && facing < int(complement.size()) && complement[std::size_t(facing)] != '*' &&
           sense[std::size_t(j)] == complement[std::size_t(facing)];
}

std::unique_ptr<PStructure> PCrossDimerSearch::FindAtOffset(int offset) const
{
    const int ls = int(sense.size());
    const int last = std::min(ls, offset + int(reversed.size()));
    int run = 0;
    // last is one past the overlap, where Pairs gives false, so a run that reaches the end is
    // closed by the same branch as any other.
    for (int j = std::max(offset, 0); j <= last; ++j) {
        if (Pairs(j, offset)) {
            ++run;
            continue;
        }
        // j is one past the run, and at most three bases may lie between the run and a 3' end.
        // With 20 sense bases, a run over 14 to 16 has j = 17 and qualifies with three pairs; away
        // from both ends it takes four.
        const bool threePrime = j >= ls - 3 || (j - offset) - run <= 3;
        if (run >= 4 || (run >= 3 && threePrime))
            return MakeRecord(offset, j, run, threePrime);
        run = 0;
    }
    return nullptr;
}

std::unique_ptr<PStructure> PCrossDimerSearch::MakeRecord(int offset, int end, int run, bool threePrime) const
{
    const int ls = int(sense.size());
    // The strand that starts further left gets no indent. Offset -2 moves the sense line two
    // columns, so sense base 0 and anti-sense base 2 both stand in column 5.
    const int before = std::max(-offset, 0);
    const int after = std::max(offset, 0);
    std::string line1(std::size_t(before), ' ');
    line1.append("5' ").append(sense).append(" 3'");
    std::string line2(std::size_t(after), ' ');
    line2.append("3' ").append(reversed).append(" 5'");
    std::string line3(std::size_t(before + after + 3), ' ');
    const int overlapEnd = std::min(ls, offset + int(reversed.size()));
    for (int m = after; m < overlapEnd; ++m)
        line3 += Pairs(m, offset) ? '@' : ' ';
    // Sense base m stands in column before + 3 + m of all three lines.
    line3.replace(std::size_t(before + 3 + end - run), std::size_t(run), std::size_t(run), '|');

    // The run's sense letters are enough, since the facing ones are their complements. The sign is
    // turned because the most stable duplex is taken as the one of least energy.
    float energy = -CalcDuplexStability(std::string_view(sense).substr(std::size_t(end - run), std::size_t(run)),
                                        conditions.freeEnergyKelvin);
    if (threePrime)
        energy -= PStructureSearch::threePrimePenalty;
    return std::make_unique<PStructure>(energy, 0, run, RWCString(std::move(line1)), RWCString(std::move(line2)),
                                        RWCString(std::move(line3)), RWCString(" "), threePrime ? 1 : 0, senseStrand,
                                        antisenseStrand, 0);
}
