/*
 * Writes the outcome of a primer search or check as PRIMER_ tags with values. WritePairs,
 * WritePrimers and WriteGiven each put the counts first and then go down to WritePrimer for the
 * single oligo. Structures are told in one of two ways, chosen by the request: melting
 * temperatures under tags ending in _TH, or free energies read from freshly analysed copies of the
 * primers. A null pointer to the analysed copy is what carries that choice down to
 * WriteStructures. WriteExplain stands apart and turns the search's step counts into one line of
 * text a side.
 */
#include "cli/PBoulderAnswer.h"

#include "cli/PBoulderRequest.h"
#include "cli/PBoulderWriter.h"
#include "common/PNumberText.h"
#include "platform/collect/RWSortedVector.h"
#include "primer/PAnalysisSettings.h"
#include "primer/PCPrimer.h"
#include "primer/PPair.h"
#include "primer/PStructure.h"
#include "search/PHeadlessSearchProgress.h"
#include "search/PPrimerDesignDoc.h"
#include "search/PPrimerFigures.h"
#include "search/PResultRowFigures.h"

#include <algorithm>

namespace {

// The search steps whose rejections the pipelines count under a name of their own.
struct ExplainStep {
    // The row of the search's progress figures that holds this step's count.
    int row;
    const char* name;
};
// Rows 4, 5 and 7 are not named here, so the counts written need not add up to the number
// considered.
constexpr ExplainStep kExplainSteps[] = {{1, "tm failed"},           {2, "GC content failed"}, {3, "degenerate"},
                                         {6, "redundant"},           {8, "high any compl"},    {9, "false priming"}};
constexpr int kConsideredRow = 0;
constexpr int kOptimalRow = 10;

std::string Fixed(const char* pattern, double value)
{
    return PNumberText::Of(pattern, value);
}

// The free energy of the most stable structure of a list; 0 for none.
double MostStable(const RWSortedVector* list)
{
    // The list is sorted with the most stable structure first, so its head is enough.
    if (list == nullptr || list->isEmpty())
        return 0;
    return double(static_cast<const PStructure*>(list->at(0))->GetFreeEnergy());
}

// The same of the structures that pair a 3' end.
double MostStableAtThreePrime(const RWSortedVector* list)
{
    // The walk starts at the most stable structure, so the first one flagged is the most stable
    // that pairs a 3' end.
    if (list != nullptr)
        for (const RWCollectable* item : *list)
            if (const auto* structure = static_cast<const PStructure*>(item); structure->GetThreePrimeFlag() != 0)
                return double(structure->GetFreeEnergy());
    return 0;
}

}  // namespace

// The melting conditions are those current when the answer is made, so they have to be set before
// it.
PBoulderAnswer::PBoulderAnswer(const PBoulderRequest& request, PPrimerDesignDoc& document, PBoulderWriter& writer)
    : itsRequest(request),
      itsDocument(document),
      itsWriter(writer),
      itsMelting(PAnalysisSettings::Current().GetConditions())
{
}

PBoulderAnswer::~PBoulderAnswer() = default;

bool PBoulderAnswer::Aligns() const
{
    return itsRequest.thermodynamicAlignment;
}

// Takes the letters 5' to 3' for either strand. An anti-sense primer is held as it lies along the
// template, so GATTC becomes CTTAG, and its position is that of its lowest base, not of its 5'
// end.
std::unique_ptr<PCPrimer> PBoulderAnswer::MakePrimer(const std::string& letters5to3, int position, bool sense)
{
    const std::string along = sense ? letters5to3 : std::string(letters5to3.rbegin(), letters5to3.rend());
    return std::make_unique<PCPrimer>(nullptr, RWCString(along), position, int16_t(sense ? 1 : 0), int16_t(1),
                                      int16_t(0));
}

// Analyses a copy, since analysis changes the primer and the search's own is const here. The
// analysis is made for the primer's own orientation alone.
std::unique_ptr<PCPrimer> PBoulderAnswer::Analysed(const PCPrimer& primer) const
{
    std::unique_ptr<PCPrimer> copy =
        MakePrimer(primer.GetSequence().str(), primer.GetPosition(), primer.GetStrand() != 0);
    copy->Analyze(itsDocument, 1);
    return copy;
}

void PBoulderAnswer::WriteCounts(std::size_t left, std::size_t right, std::size_t internal, std::size_t pairs)
{
    itsWriter.Tag("PRIMER_LEFT_NUM_RETURNED", std::to_string(left));
    itsWriter.Tag("PRIMER_RIGHT_NUM_RETURNED", std::to_string(right));
    itsWriter.Tag("PRIMER_INTERNAL_NUM_RETURNED", std::to_string(internal));
    itsWriter.Tag("PRIMER_PAIR_NUM_RETURNED", std::to_string(pairs));
}

// Probes belong to pairs by index. There may be fewer probes than pairs, and the pairs past the
// last probe get no INTERNAL tags. The result counts the pairs only.
int PBoulderAnswer::WritePairs(const std::vector<const PPair*>& pairs, const std::vector<const PCPrimer*>& probes)
{
    WriteCounts(pairs.size(), pairs.size(), probes.size(), pairs.size());
    for (std::size_t index = 0; index < pairs.size(); ++index) {
        WritePair(index, *pairs[index]);
        if (index < probes.size())
            WriteOligo("INTERNAL", index, *probes[index]);
    }
    return static_cast<int>(pairs.size());
}

void PBoulderAnswer::WritePair(std::size_t index, const PPair& pair)
{
    const PCPrimer& left = *pair.GetSense();
    const PCPrimer& right = *pair.GetAntisense();
    const std::string prefix = "PRIMER_PAIR_" + std::to_string(index) + "_";
    // The penalty is what the rating lacks of 100: a rating of 87 gives 13, and one of 100 or more
    // gives 0.
    itsWriter.Tag(prefix + "PENALTY", std::to_string(std::max(0, 100 - pair.GetRating())));
    // Left null when the request wants alignments, which makes WritePrimer write temperatures. The
    // pair is declared after the primers it points to, so it is destroyed before them.
    std::unique_ptr<PCPrimer> analysedLeft;
    std::unique_ptr<PCPrimer> analysedRight;
    std::unique_ptr<PPair> analysed;
    if (!Aligns()) {
        analysedLeft = MakePrimer(left.GetSequence().str(), left.GetPosition(), true);
        analysedRight = MakePrimer(right.GetSequence().str(), right.GetPosition(), false);
        // Making the pair fills the structure lists of both copies, so it has to come before the
        // WritePrimer calls that read them.
        analysed = std::make_unique<PPair>(analysedLeft.get(), analysedRight.get());
    }
    WritePrimer("LEFT", index, left, analysedLeft.get());
    WritePrimer("RIGHT", index, right, analysedRight.get());
    const std::string leftLetters = left.GetSequence().str();
    const std::string rightLetters = right.GetSequence().str();
    if (Aligns()) {
        // A value the alignment cannot give leaves its tag out, rather than writing a 0 that would
        // read as a result.
        if (const std::optional<double> any = itsMelting.PairAny(leftLetters, rightLetters))
            itsWriter.Tag(prefix + "COMPL_ANY_TH", Fixed("%.2f", *any));
        if (const std::optional<double> end = itsMelting.PairEnd(leftLetters, rightLetters))
            itsWriter.Tag(prefix + "COMPL_END_TH", Fixed("%.2f", *end));
    } else {
        // These are free energies, where 0 stands for no cross dimer, not temperatures as in the
        // branch above.
        itsWriter.Tag(prefix + "COMPL_ANY", Fixed("%.1f", MostStable(analysed->GetCrossDimers())));
        itsWriter.Tag(prefix + "COMPL_END", Fixed("%.1f", MostStableAtThreePrime(analysed->GetCrossDimers())));
    }
    itsWriter.Tag(prefix + "PRODUCT_SIZE", std::to_string(PResultRowFigures::ProductSize(pair)));
    itsWriter.Tag(prefix + "PRODUCT_TM", Fixed("%.1f", double(pair.GetProductTm())));
}

// For searches that give single oligos: the pair count is written as 0, and the result is the sum
// of the three lists.
int PBoulderAnswer::WritePrimers(const std::vector<const PCPrimer*>& left, const std::vector<const PCPrimer*>& right,
                                 const std::vector<const PCPrimer*>& internal)
{
    WriteCounts(left.size(), right.size(), internal.size(), 0);
    for (const auto& [side, list] : {std::pair{"LEFT", &left}, {"RIGHT", &right}, {"INTERNAL", &internal}})
        for (std::size_t index = 0; index < list->size(); ++index)
            WriteOligo(side, index, *(*list)[index]);
    return static_cast<int>(left.size() + right.size() + internal.size());
}

void PBoulderAnswer::WriteOligo(const std::string& side, std::size_t index, const PCPrimer& oligo)
{
    // The copy is made only when free energies are wanted, which spares an analysis whose lists
    // nobody would read.
    const std::unique_ptr<PCPrimer> analysed = Aligns() ? nullptr : Analysed(oligo);
    WritePrimer(side, index, oligo, analysed.get());
}

// Writes primers the request gives rather than finds; an empty string means that side was not
// given. The caller must give at least one. A place below 0 counts as 0.
int PBoulderAnswer::WriteGiven(const std::string& left, const std::string& right)
{
    std::unique_ptr<PCPrimer> sense = left.empty() ? nullptr : MakePrimer(left, std::max(itsRequest.leftPlace, 0), true);
    std::unique_ptr<PCPrimer> antisense = right.empty() ? nullptr : MakePrimer(right, std::max(itsRequest.rightPlace, 0), false);
    if (sense && antisense) {
        // The pair analyses both primers as it is made, so neither needs an Analyze call of its
        // own, unlike the lone primer below.
        const PPair pair(sense.get(), antisense.get());
        return WritePairs({&pair});
    }
    PCPrimer& given = sense ? *sense : *antisense;
    // Has to come before the writing, which reads the rating and the other figures from this very
    // object.
    given.Analyze(itsDocument, 1);
    return sense ? WritePrimers({&given}, {}, {}) : WritePrimers({}, {&given}, {});
}

void PBoulderAnswer::WritePrimer(const std::string& side, std::size_t index, const PCPrimer& primer,
                                 const PCPrimer* analysed)
{
    const std::string prefix = "PRIMER_" + side + "_" + std::to_string(index);
    itsWriter.Tag(prefix + "_PENALTY", std::to_string(std::max(0, 100 - primer.GetRating())));
    itsWriter.Tag(prefix + "_SEQUENCE", primer.GetSequence().str());
    // The bare prefix, such as PRIMER_LEFT_0, is itself the tag of the oligo's place. Only the
    // right side counts from its far end; a probe is placed like a left primer.
    itsWriter.Tag(prefix, Place(primer, side == "RIGHT"));
    itsWriter.Tag(prefix + "_TM", Fixed("%.3f", double(primer.GetTm())));
    itsWriter.Tag(prefix + "_GC_PERCENT", Fixed("%.3f", double(primer.GetGcPercent())));
    WriteStructures(prefix, primer, analysed);
    const std::string stability = PPrimerFigures::ThreePrimeStability(primer, itsDocument);
    // "--" is the text for no figure, so the tag is left out.
    if (stability != "--")
        itsWriter.Tag(prefix + "_END_STABILITY", stability);
}

void PBoulderAnswer::WriteStructures(const std::string& prefix, const PCPrimer& primer, const PCPrimer* analysed)
{
    // With a copy at hand, free energies are written and the alignment is not asked.
    if (analysed != nullptr) {
        itsWriter.Tag(prefix + "_SELF_ANY", Fixed("%.1f", MostStable(analysed->GetDimers())));
        itsWriter.Tag(prefix + "_SELF_END", Fixed("%.1f", MostStableAtThreePrime(analysed->GetDimers())));
        itsWriter.Tag(prefix + "_HAIRPIN", Fixed("%.1f", MostStable(analysed->GetHairpins())));
        return;
    }
    const std::string letters = primer.GetSequence().str();
    if (const std::optional<double> any = itsMelting.SelfAny(letters))
        itsWriter.Tag(prefix + "_SELF_ANY_TH", Fixed("%.2f", *any));
    if (const std::optional<double> end = itsMelting.SelfEnd(letters))
        itsWriter.Tag(prefix + "_SELF_END_TH", Fixed("%.2f", *end));
    if (const std::optional<double> hairpin = itsMelting.Hairpin(letters))
        itsWriter.Tag(prefix + "_HAIRPIN_TH", Fixed("%.2f", *hairpin));
}

// Gives the 5' end and the length. At position 100 with 20 bases and a first base index of 1, a
// left primer is "101,20" and a right one "120,20", since the 5' end of a right primer is its
// highest base.
std::string PBoulderAnswer::Place(const PCPrimer& primer, bool rightSide) const
{
    const auto length = static_cast<int>(primer.GetSequence().length());
    const int fivePrime = rightSide ? primer.GetPosition() + length - 1 : primer.GetPosition();
    return std::to_string(fivePrime + itsRequest.firstBaseIndex) + "," + std::to_string(length);
}

void PBoulderAnswer::WriteExplain(const PHeadlessSearchProgress& progress, const PHeadlessSearchProgress* probes)
{
    // In a probe search the main progress is the probes' own, held on the sense side, so there is
    // no left or right to tell.
    if (itsRequest.IsProbeSearch()) {
        WriteStrandExplain("INTERNAL", progress, true);
        return;
    }
    WriteStrandExplain("LEFT", progress, true);
    WriteStrandExplain("RIGHT", progress, false);
    if (probes != nullptr)
        WriteStrandExplain("INTERNAL", *probes, true);
}

void PBoulderAnswer::WriteStrandExplain(const std::string& side, const PHeadlessSearchProgress& progress, bool sense)
{
    const std::optional<int64_t> considered = progress.GetFigure(sense, kConsideredRow);
    // Without a count of oligos considered the side gets no tag at all.
    if (!considered)
        return;
    std::string text = "considered " + std::to_string(*considered);
    // Steps that rejected nothing are left out, while the closing "ok" is written even when it is
    // 0, as in "considered 500, tm failed 120, ok 0".
    for (const ExplainStep& step : kExplainSteps)
        if (const std::optional<int64_t> rejected = progress.GetFigure(sense, step.row); rejected && *rejected > 0)
            text += std::string(", ") + step.name + " " + std::to_string(*rejected);
    text += ", ok " + std::to_string(progress.GetFigure(sense, kOptimalRow).value_or(0));
    itsWriter.Tag("PRIMER_" + side + "_EXPLAIN", text);
}
