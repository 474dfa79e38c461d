/*
 * Finds, for each position a 3' end can lie on, the shortest primer that reaches the Tm window,
 * and keeps it if it meets the other criteria. Scan asks At for both strands at each position; At
 * lengthens a candidate away from its 3' end and leaves the structure alignments for last. Tm, GC
 * and structures are judged on the reference's plain letters, while the sequence handed out
 * carries the letters given at the variation threshold. Positions refused by PTilePrimerCheck are
 * listed in Found, and VariationKeptOut searches that list by halves, so it must stay in ascending
 * order.
 */
#include "panel/PTilePrimerScan.h"

#include "panel/PTileReference.h"
#include "panel/PTileRequest.h"
#include "primer/PPrimerProperties.h"
#include "primer/UnifiedNearestNeighborTable.h"
#include "store/PSequenceAlphabet.h"

#include <algorithm>
#include <cmath>

namespace {

// kcal/(K mol).
constexpr double kGasConstant = 1.987e-3;

bool IsPlainBase(char letter)
{
    return letter == 'A' || letter == 'C' || letter == 'G' || letter == 'T';
}

}  // namespace

PTilePrimerScan::PTilePrimerScan(const PTileRequest& request, const PTileReference& reference,
                                 const AnalysisConditions& conditions)
    : itsRequest(request),
      itsReference(reference),
      itsCriteria(request.primers),
      itsConditions(conditions),
      itsCheck(reference, request.variationThreshold, request.threePrimeBases, request.maxDegeneracy),
      itsStructures(conditions)
{
}

// The position is that of the 3' base itself on either strand. Only the far 5' end is held to
// `from` or `to`, after At has judged the primer. Calls that share one `found` must go up the
// reference to keep its list sorted.
void PTilePrimerScan::Scan(int32_t firstEnd, int32_t lastEnd, int32_t from, int32_t to, Found& found)
{
    for (int32_t threePrime = firstEnd; threePrime < lastEnd; ++threePrime) {
        if (std::optional<Primer> primer = At(threePrime, true, found.variationKeptOut); primer && primer->start >= from)
            found.forward.push_back(std::move(*primer));
        if (std::optional<Primer> primer = At(threePrime, false, found.variationKeptOut); primer && primer->end <= to)
            found.reverse.push_back(std::move(*primer));
    }
}

// Half-open: with 12 and 40 listed, a query from 13 to 40 finds 40 first and answers false, while
// one to 41 answers true.
bool PTilePrimerScan::Found::VariationKeptOut(int32_t from, int32_t to) const
{
    const auto first = std::lower_bound(variationKeptOut.begin(), variationKeptOut.end(), from);
    return first != variationKeptOut.end() && *first < to;
}

// At most one primer comes from a 3' end and strand. A Tm below the window is the sole reason to
// try a longer one; any other failure ends the search.
std::optional<PTilePrimerScan::Primer> PTilePrimerScan::At(int32_t threePrime, bool forward,
                                                           std::vector<int32_t>& variationKeptOut)
{
    const int32_t length = itsReference.GetLength();
    for (int size = itsCriteria.shortest; size <= itsCriteria.longest; ++size) {
        // For 20 bases, a forward primer with its 3' base at 119 and a reverse one with it at 100
        // both cover 100-120.
        const int32_t start = forward ? threePrime - size + 1 : threePrime;
        const int32_t end = start + size;
        if (start < 0 || end > length)
            return std::nullopt;
        const std::string plain = Plain(start, end, forward);
        // A longer primer would still contain the unreadable base, so lengthening cannot help.
        if (!std::all_of(plain.begin(), plain.end(), IsPlainBase))
            return std::nullopt;
        const float tm = PPrimerProperties::MeltingTemperature(plain, itsConditions);
        if (tm < itsCriteria.tmLowest)
            continue;
        if (tm > itsCriteria.tmHighest || !MeetsCriteria(plain))
            return std::nullopt;
        if (itsCheck.Check(start, end, forward) != PTilePrimerCheck::Verdict::kPasses) {
            // Scan tries both strands of a position in turn, so comparing with the last entry is
            // enough to list it once.
            if (variationKeptOut.empty() || variationKeptOut.back() != threePrime)
                variationKeptOut.push_back(threePrime);
            return std::nullopt;
        }
        if (!FreeOfStructures(plain))
            return std::nullopt;
        Primer primer;
        primer.start = start;
        primer.end = end;
        primer.forward = forward;
        primer.sequence = Coded(start, end, forward);
        primer.plain = plain;
        primer.judgedTm = tm;
        // The Tm was reckoned from the plain letters, so it is given as the primer's own only
        // where the coded sequence has no degenerate letter; judgedTm is set either way.
        if (!PPrimerProperties::HasDegenerateLetter(primer.sequence))
            primer.tm = tm;
        primer.gcPercent = PPrimerProperties::GcPercent(plain);
        primer.freeEnergy = PPrimerProperties::FreeEnergy(plain, itsConditions);
        int variable = 0;
        for (int32_t position = start; position < end; ++position)
            variable += itsReference.IsVariable(position, itsRequest.variationThreshold) ? 1 : 0;
        // One variable position weighs as much as 1 °C off the middle. In a 60-63 window the
        // middle is 61.5, so a Tm of 60.5 with two variable positions costs 1 + 2 = 3.
        primer.cost = std::abs(tm - itsCriteria.TmMiddle()) + float(variable);
        return primer;
    }
    return std::nullopt;
}

// Turned to read 5' to 3' for a reverse primer, so the 3' end is the string's last letter on both
// strands, as EndStability needs.
std::string PTilePrimerScan::Plain(int32_t start, int32_t end, bool forward) const
{
    const std::string letters = itsReference.GetLetters().substr(std::size_t(start), std::size_t(end - start));
    std::string upper(letters.size(), 'N');
    std::transform(letters.begin(), letters.end(), upper.begin(), [](char letter) { return char(std::toupper(letter)); });
    return forward ? upper : PSequenceAlphabet::ReverseComplement(upper);
}

std::string PTilePrimerScan::Coded(int32_t start, int32_t end, bool forward) const
{
    std::string letters;
    for (int32_t position = start; position < end; ++position)
        letters += char(std::toupper(itsReference.LetterAt(position, itsRequest.variationThreshold)));
    return forward ? letters : PSequenceAlphabet::ReverseComplement(letters);
}

bool PTilePrimerScan::MeetsCriteria(const std::string& plain)
{
    const float gc = PPrimerProperties::GcPercent(plain);
    if (gc < itsCriteria.gcLowest || gc > itsCriteria.gcHighest || LongestRun(plain) > itsCriteria.longestRun)
        return false;
    const float end = EndStability(plain, itsCriteria.dimerCelsius);
    return end >= itsCriteria.endStabilityLowest && end <= itsCriteria.endStabilityHighest;
}

bool PTilePrimerScan::FreeOfStructures(const std::string& plain)
{
    const float ceiling = itsCriteria.StructureCeiling();
    const std::optional<AlignedStructureSearch::Figure> hairpin = itsStructures.Hairpin(plain);
    // No figure means no hairpin to refuse.
    if (hairpin && hairpin->meltingTemperature >= ceiling)
        return false;
    // A dimer melts below the dimer temperature T where its free energy there is above
    // R T ln(C), C the strand concentration: the alignment's bound clears most primers so.
    const double kelvin = 273.15 + double(itsCriteria.dimerCelsius);
    // At 37 °C and a concentration of 50 nM this is about -10.4 kcal/mol.
    const float meltsBelowT = float(kGasConstant * kelvin * std::log(double(itsConditions.nucleicAcidMolar)));
    // The shortcut holds only while the ceiling is not below the dimer temperature: with a ceiling
    // of 50 °C, melting below 37 °C settles it, but with one of 30 °C it would not, and the full
    // alignment must decide.
    if (ceiling >= itsCriteria.dimerCelsius &&
        !itsStructures.DimerMayBeBelow(plain, plain, AlignedStructureSearch::Mode::any, meltsBelowT))
        return true;
    const std::optional<AlignedStructureSearch::Figure> dimer =
        itsStructures.Dimer(plain, plain, AlignedStructureSearch::Mode::any);
    return !dimer || dimer->meltingTemperature < ceiling;
}

float PTilePrimerScan::EndStability(const std::string& primer, float celsius)
{
    const double kelvin = 273.15 + double(celsius);
    // Five bases make four stacks: for 20 bases `first` is 15 and the loop runs from 16 to 19. A
    // primer shorter than five bases is taken whole, and one of fewer than two gives 0.
    const std::size_t first = primer.size() > PTilePrimerCriteria::kEndBases ? primer.size() - PTilePrimerCriteria::kEndBases : 0;
    double kcal = 0;
    for (std::size_t i = first + 1; i < primer.size(); ++i) {
        const int step = NearestNeighborTable::StepIndex(primer[i - 1], primer[i]);
        // Sums enthalpy less temperature times entropy for each stack, with the sign turned so
        // that stable stacks come out negative. The entropy is in tenths, hence the 10, and the
        // 1000 turns cal into kcal. No term for starting the helix is added.
        kcal -= (UnifiedNearestNeighborTable::Enthalpy(step) - kelvin * UnifiedNearestNeighborTable::EntropyTenths(step) / 10.0) / 1000.0;
    }
    return float(kcal);
}

// GAAAT counts 1, 1, 2, 3, 1 and gives 3; an empty string gives 0.
int PTilePrimerScan::LongestRun(const std::string& letters)
{
    int longest = 0;
    int run = 0;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        run = i > 0 && letters[i] == letters[i - 1] ? run + 1 : 1;
        longest = std::max(longest, run);
    }
    return longest;
}
