/*
 * Finds where a primer can pair with itself and turns each find into a free energy, with or
 * without a drawn record. Places x and y that face each other have a constant sum, an
 * anti-diagonal, and a structure is a run of neighbouring pairing places on one of them.
 * FindOwnStructures walks centres and offsets and builds records; FindMostStableOwnStructures
 * walks the sums and keeps two energies. The dimer rules are shared by both paths, but the hairpin
 * rules stand in ForEachHairpin and again in KeepMostStableHairpin and must stay alike. False
 * priming sites arrive as ready hits.
 */
#include "primer/PStructureSearch.h"

#include "primer/HairpinLoopTable.h"
#include "primer/PFalsePrimingDrawing.h"
#include "primer/PPrimerTemplate.h"
#include "primer/PPrimerStrings.h"
#include "primer/PStructure.h"
#include "primer/PStructureMarks.h"

#include <algorithm>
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

// Keeps a reference to the strings and plain pointers to their letters, so primerStrings has to
// outlive the search.
PStructureSearch::PStructureSearch(const PPrimerStrings& primerStrings, float kelvin)
    : strings(primerStrings),
      paired(primerStrings.Paired().data()),
      complement(primerStrings.Complement().data()),
      n(primerStrings.Length()),
      pairings(primerStrings),
      stability(primerStrings.Sequence(), kelvin)
{
}

float PStructureSearch::StretchEnergy(int first, int count, bool threePrime) const
{
    // Stability counts upwards and free energy downwards, hence the sign. The 3' amount is
    // subtracted too: a stability of 5.0 gives -5.0, or -6.0 at the 3' end, which sorts as more
    // stable.
    const float energy = -stability.Of(first, count);
    return threePrime ? energy - threePrimePenalty : energy;
}

float PStructureSearch::HairpinEnergy(int centre, int shape, int p, int q, int run) const
{
    // p and q are the unpaired places just outside the stem, which covers p + 1 to p + run. With
    // centre 6, shape 0, p = 0 and run 4 the stem's inner pair is 4 and 9, and the loop is 2 * (6
    // - 0 - 4) = 4 letters, places 5 to 8.
    const int loopSize = HairpinLoopTable::LimitLoopSize(shape + 2 * (centre - p - run));
    float energy = HairpinLoopTable::Energy(loopSize) - stability.Of(p + 1, run);
    // At most three letters follow the stem's last paired place, q - 1.
    if (q >= n - 3)
        energy -= threePrimePenalty;
    return energy;
}

std::unique_ptr<PStructure> PStructureSearch::MakeHairpin(int centre, int shape, int p, int q, int run) const
{
    const std::string_view s = strings.Sequence();
    const bool threePrime = q >= n - 3;
    const int loopSize = HairpinLoopTable::LimitLoopSize(shape + 2 * (centre - p - run));
    std::string line1 = " ";
    // The upper strand runs from the centre back to the 5' end, the lower one from behind the
    // loop's middle to the 3' end, so the bend is at the left.
    line1.append(strings.Reversed().substr(std::size_t(n - 1 - centre))).append(" 5'");
    std::string line2 = " ";
    line2.append(s.substr(std::size_t(centre + shape + 1))).append(" 3'");
    // Shape 1 has an odd loop, whose middle letter, centre + 1, faces nothing and is drawn at the
    // bend; shape 0 has no such letter and gets a bar.
    const std::string line4(1, shape == 0 ? PStructureMarks::pair : s[std::size_t(centre + 1)]);
    return MakeRecord(HairpinEnergy(centre, shape, p, q, run), loopSize, run, std::move(line1), std::move(line2),
                      HairpinMarks(centre, shape, p, run), line4, threePrime);
}

// Column c >= 1 shows place centre + 1 - c facing its partner.
std::string PStructureSearch::HairpinMarks(int centre, int shape, int p, int run) const
{
    // The blanks cover the columns before the innermost possible pair: its place centre - 2 +
    // shape belongs in column 3 - shape.
    std::string marks(std::size_t(3 - shape), ' ');
    for (int a = centre - 2 + shape; a >= 0; --a) {
        const int b = 2 * centre + shape + 1 - a;
        if (b > n)
            break;
        marks += b < n && Pairs(a, b) ? PStructureMarks::complement : ' ';
    }
    // The stem's inner place p + run lies in column 1 + centre - p - run, so the bars replace the
    // complement marks from there outwards.
    PStructureMarks::MarkRun(marks, 1 + centre - p - run, run);
    return marks;
}

template <typename Hairpin, typename Dimer>
void PStructureSearch::ForEachOwnStructure(Hairpin hairpin, Dimer dimer) const
{
    for (int i = 0; i < n; ++i) {
        if (i >= 3) {
            for (const int shape : {0, 1})
                ForEachHairpin(i, shape, [&](int p, int q, int run) { hairpin(i, shape, p, q, run); });
        }
        // The copies overlap in n - i letters here, so the limit leaves at least three. Offset 0
        // is the full overlap.
        if (i <= n - 3)
            if (const std::optional<DimerRun> found = ThreePrimeDimerRun(i))
                dimer(i, true, *found);
        // Here i + 1 letters overlap. Offset n - 1 would be the full overlap again, which the
        // other family has already covered as offset 0.
        if (i >= 3 && i <= n - 2)
            if (const std::optional<DimerRun> found = FivePrimeDimerRun(i))
                dimer(i, false, *found);
    }
}

void PStructureSearch::FindOwnStructures(std::vector<std::unique_ptr<PStructure>>& hairpins,
                                         std::vector<std::unique_ptr<PStructure>>& dimers) const
{
    ForEachOwnStructure(
        [&](int centre, int shape, int p, int q, int run) { hairpins.push_back(MakeHairpin(centre, shape, p, q, run)); },
        [&](int offset, bool threePrimeFamily, const DimerRun& found) {
            dimers.push_back(threePrimeFamily ? MakeThreePrimeDimer(offset, found) : MakeFivePrimeDimer(offset, found));
        });
}

namespace {

void KeepLower(std::optional<float>& lowest, float energy)
{
    if (!lowest || energy < *lowest)
        lowest = energy;
}

}  // namespace

// Only an anti-diagonal holding three pairing places in a row makes a structure, and few do: each
// such sum is visited once, as the stems of one hairpin centre and shape and as the offset of at
// most one dimer. Their order does not matter for the most stable ones.
PStructureSearch::MostStable PStructureSearch::FindMostStableOwnStructures() const
{
    MostStable found;
    // A negative sum means that no further anti-diagonal qualifies.
    for (int sum = pairings.NextSumWithRunOfThree(0); sum >= 0; sum = pairings.NextSumWithRunOfThree(sum + 1)) {
        KeepMostStableHairpin(sum, found.hairpin);
        if (const std::optional<DimerRun> dimer = DimerRunOfSum(sum))
            KeepLower(found.dimer, StretchEnergy(dimer->end - dimer->run, dimer->run, dimer->threePrime));
    }
    return found;
}

// The hairpins of a centre and shape pair places p and q with p + q = sum = 2 centre + shape + 1:
// their stems are the runs of pairing places on that anti-diagonal, between the loop and the
// primer's ends.
void PStructureSearch::KeepMostStableHairpin(int sum, std::optional<float>& lowestEnergy) const
{
    // Undoes sum = 2 centre + shape + 1: sum 13 gives shape 0 and centre 6, sum 14 gives shape 1
    // and the same centre.
    const int shape = (sum - 1) % 2;
    const int centre = (sum - 1 - shape) / 2;
    const int highest = centre - 2 + shape;
    // The partner sum - a must not lie beyond n - 1, which bounds the stem's outer place from
    // below.
    const int lowest = std::max(0, sum - n + 1);
    // Besides skipping centres that the full search does not visit, this keeps the shift counts
    // below from being negative, as highest is at least 1 afterwards.
    if (centre < 3 || centre >= n || lowest > highest)
        return;
    // Keeps bits lowest to highest. Without the upper cut a run could continue into the loop and
    // on to the other strand, where the same pairs appear mirrored.
    const PDimerPairings::Places within = ((PDimerPairings::Places{1} << (highest + 1)) - 1) &
                                          ~((PDimerPairings::Places{1} << lowest) - 1);
    const PDimerPairings::Places places = pairings.AntiDiagonal(sum) & within;
    // Cutting the anti-diagonal may have broken up the run of three that brought the sum here.
    if (!PDimerPairings::HoldsRunOfThree(places))
        return;
    for (int first = PDimerPairings::NextIn(places, lowest); first >= 0;) {
        const int end = PDimerPairings::NextIn(~places, first);
        const int run = end - first;
        // The place after the stem on the 3' side, as ForEachHairpin passes it: with p = first -
        // 1, p + q = sum.
        const int q = sum - first + 1;
        if (run >= 4 || (run >= 3 && q >= n - 3))
            KeepLower(lowestEnergy, HairpinEnergy(centre, shape, first - 1, q, run));
        first = PDimerPairings::NextIn(places, end);
    }
}

// The 3' family's offsets are the sums from n - 1, the 5' family's the sums up to n - 2.
std::optional<PStructureSearch::DimerRun> PStructureSearch::DimerRunOfSum(int sum) const
{
    if (sum >= n - 1 && sum <= 2 * n - 4)
        return ThreePrimeDimerRun(sum - (n - 1));
    // Sum 2 would also hold three places, but the full search starts this family at offset 3, and
    // both must consider the same dimers.
    if (sum >= 3 && sum <= n - 2)
        return FivePrimeDimerRun(sum);
    return std::nullopt;
}

// The runs of pairing places are taken in order; the first that is long
// enough, or ends near a 3' end, makes the dimer.
std::optional<PStructureSearch::DimerRun> PStructureSearch::ThreePrimeDimerRun(int offset) const
{
    if (!pairings.HoldsRunOfThreeAt(n - 1 + offset))
        return std::nullopt;
    const PDimerPairings::Places places = pairings.ThreePrimeFamily(offset);
    for (int first = PDimerPairings::NextIn(places, offset); first >= 0;) {
        const int end = PDimerPairings::NextIn(~places, first);
        const int run = end - first;
        // The first test looks at the first copy's 3' end, with at most three letters left after
        // the run. The second looks at the other copy's and comes down to end <= offset + 5: with
        // n = 20 and offset 2, a run over places 4 to 6 has end 7, and 21 - 7 = 14 just meets n -
        // 6. The result both admits runs of three and lowers the energy.
        const bool threePrime = end >= n - 3 || n - 1 + offset - end >= n - 6;
        if (run >= 4 || (run >= 3 && threePrime))
            return DimerRun{end, run, threePrime};
        first = PDimerPairings::NextIn(places, end);
    }
    return std::nullopt;
}

// Place a of the first copy faces place n - 1 + offset - a of the second.
std::unique_ptr<PStructure> PStructureSearch::MakeThreePrimeDimer(int offset, const DimerRun& found) const
{
    std::string line1 = "5' ";
    line1.append(strings.Sequence()).append(" 3'");
    std::string line2(std::size_t(offset), ' ');
    line2.append("3' ").append(strings.Reversed()).append(" 5'");
    std::string line3(std::size_t(offset + 3), ' ');
    for (int x = offset; x < n; ++x)
        line3 += Pairs(x, n - 1 + offset - x) ? PStructureMarks::complement : ' ';
    PStructureMarks::MarkRun(line3, 3 + found.end - found.run, found.run);
    return MakeRecord(StretchEnergy(found.end - found.run, found.run, found.threePrime), 0, found.run, std::move(line1),
                      std::move(line2), std::move(line3), " ", found.threePrime);
}

std::optional<PStructureSearch::DimerRun> PStructureSearch::FivePrimeDimerRun(int offset) const
{
    if (!pairings.HoldsRunOfThreeAt(offset))
        return std::nullopt;
    const PDimerPairings::Places places = pairings.FivePrimeFamily(offset);
    for (int first = PDimerPairings::NextIn(places, 0); first >= 0;) {
        const int end = PDimerPairings::NextIn(~places, first);
        const int run = end - first;
        const bool threePrime = (end >= n - 3 && end <= n - 2) || offset - end >= n - 6;
        if (run >= 4 || (run >= 3 && threePrime))
            return DimerRun{end, run, threePrime};
        first = PDimerPairings::NextIn(places, end);
    }
    return std::nullopt;
}

// Place y of the first copy faces place offset - y of the second.
std::unique_ptr<PStructure> PStructureSearch::MakeFivePrimeDimer(int offset, const DimerRun& found) const
{
    // Here the first copy is shifted instead. With n = 20 and offset 17 it moves by 2, so its
    // place 0 is in column 5, above place 17 of the reversed copy.
    std::string line1(std::size_t(n - offset - 1), ' ');
    line1.append("5' ").append(strings.Sequence()).append(" 3'");
    std::string line2 = "3' ";
    line2.append(strings.Reversed()).append(" 5'");
    std::string line3(std::size_t(n - offset + 2), ' ');
    for (int y = 0; y <= offset; ++y)
        line3 += Pairs(y, offset - y) ? PStructureMarks::complement : ' ';
    PStructureMarks::MarkRun(line3, n - offset + 2 + found.end - found.run, found.run);
    return MakeRecord(StretchEnergy(found.end - found.run, found.run, found.threePrime), 0, found.run, std::move(line1),
                      std::move(line2), std::move(line3), " ", found.threePrime);
}

std::vector<float> PStructureSearch::FalsePrimingEnergies(const std::vector<PFalsePrimingHit>& hits) const
{
    ThreePrimeEnergies threePrimeEnergies;
    // NaN marks a length without an energy yet; zero would not do, being a possible energy.
    threePrimeEnergies.fill(std::numeric_limits<float>::quiet_NaN());
    std::vector<float> energies;
    energies.reserve(hits.size());
    for (const PFalsePrimingHit& hit : hits)
        energies.push_back(SiteEnergy(hit, threePrimeEnergies));
    return energies;
}

// The 3'-end runs' lengths are gathered first: a run of r letters there pairs the primer's last r
// letters, so each length's energy is worked out once.
std::optional<float> PStructureSearch::MostStableSite(const std::vector<PFalsePrimingHit>& hits) const
{
    // Indexed by the run length itself, hence one element more than the longest primer has
    // letters.
    std::array<bool, PPrimerLengthError::maximumLength + 1> threePrimeRunLength{};
    std::optional<float> lowest;
    for (const PFalsePrimingHit& hit : hits) {
        if (hit.threePrime)
            threePrimeRunLength[std::size_t(hit.run)] = true;
        else
            KeepLower(lowest, StretchEnergy(hit.reverseComplement ? n - hit.end : hit.end - hit.run, hit.run, false));
    }
    // A 3'-end run of r letters starts at n - r in either orientation. Without hits nothing is
    // kept and the result stays empty.
    for (int run = 0; run <= n; ++run)
        if (threePrimeRunLength[std::size_t(run)])
            KeepLower(lowest, StretchEnergy(n - run, run, true));
    return lowest;
}

// Most sites are 3'-end runs, and a 3'-end run of either orientation pairs the primer's last
// letters: its energy depends on its length only and is computed once per length.
float PStructureSearch::SiteEnergy(const PFalsePrimingHit& hit, ThreePrimeEnergies& threePrimeEnergies) const
{
    // A reverse-complement hit counts its places from the other end. With n = 20, end 12 and run 5
    // it covers 7 to 11, which are letters 8 to 12 of the primer, so the first is 20 - 12 = 8; a
    // direct hit starts at 7.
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
    // The drawing takes lists of hits and energies, so the single site becomes a list of one. The
    // energies are worked out before the hits are moved away.
    std::vector<PFalsePrimingHit> hits{hit};
    std::vector<float> energies = FalsePrimingEnergies(hits);
    const auto drawing = std::make_shared<const PFalsePrimingDrawing>(
        std::string(strings.Sequence()), primerTemplate.SharedStrands(), firstBaseNumber, std::move(hits),
        std::move(energies));
    return std::move(PFalsePrimingDrawing::Records(drawing).front());
}
