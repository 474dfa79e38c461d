#include "primer/PStructureSearch.h"

#include "primer/CalcDuplexStability.h"
#include "primer/HairpinLoopTable.h"
#include "primer/PFalsePrimingDrawing.h"
#include "primer/PPrimerStrings.h"
#include "primer/PPrimerTemplate.h"
#include "primer/PStructure.h"
#include "primer/PStructureMarks.h"

#include <cmath>
#include <limits>
#include <string_view>

namespace {

std::unique_ptr<PStructure> MakeRecord(float freeEnergy, int loopSize, int pairedLength, std::string line1,
                                       std::string line2, std::string line3, std::string line4, bool threePrime)
{
    return std::make_unique<PStructure>(freeEnergy, loopSize, pairedLength, RWCString(std::move(line1)),
                                        RWCString(std::move(line2)), RWCString(std::move(line3)),
                                        RWCString(std::move(line4)), threePrime ? 1 : 0, 1, 1, 0);
}

}  // namespace

PStructureSearch::PStructureSearch(const PPrimerStrings& primerStrings, float kelvin)
    : strings(primerStrings),
      paired(primerStrings.Paired().data()),
      complement(primerStrings.Complement().data()),
      freeEnergyKelvin(kelvin),
      n(primerStrings.Length()),
      pairings(primerStrings)
{
}

float PStructureSearch::StretchEnergy(int first, int count, bool threePrime) const
{
    const float energy = -CalcDuplexStability(strings.Sequence().substr(std::size_t(first), std::size_t(count)),
                                              freeEnergyKelvin);
    return threePrime ? energy - threePrimePenalty : energy;
}

std::unique_ptr<PStructure> PStructureSearch::MakeHairpin(int centre, int shape, int p, int q, int run) const
{
    const std::string_view s = strings.Sequence();
    const bool threePrime = q >= n - 3;
    const int loopSize = HairpinLoopTable::LimitLoopSize(shape + 2 * (centre - p - run));
    float energy = HairpinLoopTable::Energy(loopSize) -
                   CalcDuplexStability(s.substr(std::size_t(p + 1), std::size_t(run)), freeEnergyKelvin);
    if (threePrime)
        energy -= threePrimePenalty;
    std::string line1 = " ";
    line1.append(strings.Reversed().substr(std::size_t(n - 1 - centre))).append(" 5'");
    std::string line2 = " ";
    line2.append(s.substr(std::size_t(centre + shape + 1))).append(" 3'");
    const std::string line4(1, shape == 0 ? PStructureMarks::pair : s[std::size_t(centre + 1)]);
    return MakeRecord(energy, loopSize, run, std::move(line1), std::move(line2),
                      HairpinMarks(centre, shape, p, run), line4, threePrime);
}

// Column c >= 1 shows place centre + 1 - c facing its partner.
std::string PStructureSearch::HairpinMarks(int centre, int shape, int p, int run) const
{
    std::string marks(std::size_t(3 - shape), ' ');
    for (int a = centre - 2 + shape; a >= 0; --a) {
        const int b = 2 * centre + shape + 1 - a;
        if (b > n)
            break;
        marks += b < n && Pairs(a, b) ? PStructureMarks::complement : ' ';
    }
    PStructureMarks::MarkRun(marks, 1 + centre - p - run, run);
    return marks;
}

// The runs of pairing places are taken in order; the first that is long
// enough, or ends near a 3' end, makes the dimer.
std::unique_ptr<PStructure> PStructureSearch::FindThreePrimeDimer(int offset) const
{
    const PDimerPairings::Places places = pairings.ThreePrimeFamily(offset);
    for (int first = PDimerPairings::NextIn(places, offset); first >= 0;) {
        const int end = PDimerPairings::NextIn(~places, first);
        const int run = end - first;
        const bool threePrime = end >= n - 3 || n - 1 + offset - end >= n - 6;
        if (run >= 4 || (run >= 3 && threePrime))
            return MakeThreePrimeDimer(offset, end, run, threePrime);
        first = PDimerPairings::NextIn(places, end);
    }
    return nullptr;
}

// Place a of the first copy faces place n - 1 + offset - a of the second.
std::unique_ptr<PStructure> PStructureSearch::MakeThreePrimeDimer(int offset, int end, int run, bool threePrime) const
{
    std::string line1 = "5' ";
    line1.append(strings.Sequence()).append(" 3'");
    std::string line2(std::size_t(offset), ' ');
    line2.append("3' ").append(strings.Reversed()).append(" 5'");
    std::string line3(std::size_t(offset + 3), ' ');
    for (int x = offset; x < n; ++x)
        line3 += Pairs(x, n - 1 + offset - x) ? PStructureMarks::complement : ' ';
    PStructureMarks::MarkRun(line3, 3 + end - run, run);
    return MakeRecord(StretchEnergy(end - run, run, threePrime), 0, run, std::move(line1), std::move(line2),
                      std::move(line3), " ", threePrime);
}

std::unique_ptr<PStructure> PStructureSearch::FindFivePrimeDimer(int offset) const
{
    const PDimerPairings::Places places = pairings.FivePrimeFamily(offset);
    for (int first = PDimerPairings::NextIn(places, 0); first >= 0;) {
        const int end = PDimerPairings::NextIn(~places, first);
        const int run = end - first;
        const bool threePrime = (end >= n - 3 && end <= n - 2) || offset - end >= n - 6;
        if (run >= 4 || (run >= 3 && threePrime))
            return MakeFivePrimeDimer(offset, end, run, threePrime);
        first = PDimerPairings::NextIn(places, end);
    }
    return nullptr;
}

// Place y of the first copy faces place offset - y of the second.
std::unique_ptr<PStructure> PStructureSearch::MakeFivePrimeDimer(int offset, int end, int run, bool threePrime) const
{
    std::string line1(std::size_t(n - offset - 1), ' ');
    line1.append("5' ").append(strings.Sequence()).append(" 3'");
    std::string line2 = "3' ";
    line2.append(strings.Reversed()).append(" 5'");
    std::string line3(std::size_t(n - offset + 2), ' ');
    for (int y = 0; y <= offset; ++y)
        line3 += Pairs(y, offset - y) ? PStructureMarks::complement : ' ';
    PStructureMarks::MarkRun(line3, n - offset + 2 + end - run, run);
    return MakeRecord(StretchEnergy(end - run, run, threePrime), 0, run, std::move(line1), std::move(line2),
                      std::move(line3), " ", threePrime);
}

std::vector<float> PStructureSearch::FalsePrimingEnergies(const std::vector<PFalsePrimingHit>& hits) const
{
    std::vector<float> threePrimeEnergies(std::size_t(n) + 1, std::numeric_limits<float>::quiet_NaN());
    std::vector<float> energies;
    energies.reserve(hits.size());
    for (const PFalsePrimingHit& hit : hits)
        energies.push_back(SiteEnergy(hit, threePrimeEnergies));
    return energies;
}

// Most sites are 3'-end runs, and a 3'-end run of either orientation pairs the primer's last
// letters: its energy depends on its length only and is computed once per length.
float PStructureSearch::SiteEnergy(const PFalsePrimingHit& hit, std::vector<float>& threePrimeEnergies) const
{
    const int firstLetter = hit.reverseComplement ? n - hit.end : hit.end - hit.run;
    if (!hit.threePrime)
        return StretchEnergy(firstLetter, hit.run, false);
    float& energy = threePrimeEnergies[std::size_t(hit.run)];
    if (std::isnan(energy))
        energy = StretchEnergy(firstLetter, hit.run, true);
    return energy;
}

std::unique_ptr<PStructure> PStructureSearch::MakeFalsePrimingSite(const PFalsePrimingHit& hit,
                                                                   const PPrimerTemplate& primerTemplate,
                                                                   int firstBaseNumber) const
{
    std::vector<PFalsePrimingHit> hits{hit};
    std::vector<float> energies = FalsePrimingEnergies(hits);
    const auto drawing = std::make_shared<const PFalsePrimingDrawing>(
        std::string(strings.Sequence()), primerTemplate.SharedStrands(), firstBaseNumber, std::move(hits),
        std::move(energies));
    return std::move(PFalsePrimingDrawing::Records(drawing).front());
}
