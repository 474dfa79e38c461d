/*
 * Joins two primers into a PCR pair, scores the pair and works out the figures of its product.
 * Construction analyses the primers first, because the rating reads their ratings and melting
 * temperatures, and then searches for cross dimers, whose strongest energy lowers the score. The
 * search object is kept so that the full dimer records can be made later, on the first request.
 * Product figures are a separate step that needs an open design document with its template. The
 * current PAnalysisSettings supplies the document, the conditions and the cross dimer weight
 * throughout.
 */
#include "primer/PPair.h"

#include "platform/collect/RWCollectableString.h"
#include "platform/collect/RWFactoryRegistration.h"
#include "platform/collect/RWOrdered.h"
#include "platform/collect/RWSortedVector.h"
#include "primer/IupacLetterTable.h"
#include "primer/PAnalysisDocument.h"
#include "primer/PAnalysisSettings.h"
#include "primer/PCPrimer.h"
#include "primer/PCrossDimerSearch.h"
#include "primer/PPrimerTemplate.h"
#include "primer/PStructure.h"
#include "primer/PStructureList.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

const auto pairRegistration = RWFactoryRegistration::of<PPair>(PPair::classId, "PPair");

PAnalysisDocument* DesignDocument()
{
    return PAnalysisSettings::Current().GetDesignDocument();
}

// Gives -1 when mine is the greater, which puts it earlier in a sorted list. Swapping the
// arguments turns the order round, as compareTo does for off-target products.
template <typename T>
int HigherFirst(T mine, T theirs)
{
    if (mine == theirs)
        return 0;
    return mine > theirs ? -1 : 1;
}

}  // namespace

PPair::PPair() = default;

// With either primer missing, the pair keeps rating 0 and no cross dimer search is run, so
// GetCrossDimers returns null until FindCrossDimers is called.
PPair::PPair(PCPrimer* sensePrimer, PCPrimer* antisensePrimer) : sense(sensePrimer), antisense(antisensePrimer)
{
    AnalyzePrimers();
    if (sense && antisense)
        CalcRating();
}

PPair::~PPair()
{
    PStructureList::Release(crossDimers);
}

RWCollectable* PPair::newSpecies() const
{
    return new PPair;
}

RWCollectable* PPair::copy() const
{
    return new PPair;
}

RWClassID PPair::isA() const
{
    return classId;
}

// Without a design document the primers keep what they have and their
// ratings count as 0.
void PPair::AnalyzePrimers() const
{
    const PAnalysisDocument* document = DesignDocument();
    if (!document)
        return;
    for (PCPrimer* primer : {sense, antisense})
        if (primer)
            primer->Analyze(*document, 0);
}

// Both primers must be present, as they are used here without a test. The cross dimer search has
// to come before PairRating, which reads the energy it leaves in mostStableCrossDimer.
void PPair::CalcRating()
{
    const bool rated = DesignDocument() != nullptr;
    FindCrossDimers();
    ratingWithheld = sense->IsRatingWithheld() || antisense->IsRatingWithheld();
    if (ratingWithheld) {
        rating = 0;
        return;
    }
    rating = PairRating(rated ? sense->GetRating() : 0, rated ? antisense->GetRating() : 0, sense->GetTm(),
                        antisense->GetTm(), mostStableCrossDimer, PAnalysisSettings::Current().GetCrossDimerWeight());
}

std::string PPair::FormattedRating() const
{
    return ratingWithheld ? "–" : std::to_string(rating);
}

std::string PPair::WhyCrossDimersUnchecked() const
{
    for (const PCPrimer* primer : {sense, antisense})
        if (primer)
            if (std::string reason = primer->WhyStructuresUnchecked(); !reason.empty())
                return reason;
    return {};
}

// Works on the current rating, so it belongs after CalcRating and a second call deducts again. A
// rating of 80 with 3 products at 10 each becomes 50; with 9 products it stops at 0.
void PPair::TakeOffTargetProducts(int count, int penaltyEach)
{
    offTargetProducts = count;
    rating = std::max(0, rating - count * penaltyEach);
}

// Goes through the same PairRating as CalcRating, so the truncations agree and the ceiling can be
// compared directly with a finished rating. A withheld primer gives 0, just as CalcRating does.
std::optional<int> PPair::RatingCeiling(const PCPrimer& sense, const PCPrimer& antisense,
                                        std::optional<float> crossDimerAtMost)
{
    const float weight = PAnalysisSettings::Current().GetCrossDimerWeight();
    if (weight < 0)
        return std::nullopt;
    if (sense.IsRatingWithheld() || antisense.IsRatingWithheld())
        return 0;
    const bool rated = DesignDocument() != nullptr;
    // PairRating deducts the absolute value of the energy, so a bound of 0 or more must be passed
    // as none; otherwise +3 would cost as much as -3.
    return PairRating(rated ? sense.GetRating() : 0, rated ? antisense.GetRating() : 0, sense.GetTm(),
                      antisense.GetTm(), crossDimerAtMost && *crossDimerAtMost < 0 ? crossDimerAtMost : std::nullopt,
                      weight);
}

// Every step drops its fraction, so merging or reordering steps would change ratings. Ratings 81
// and 76 average to 78; Tms of 62.9 and 60.1 differ by 2 whole degrees, and 78 - 3.4 becomes 74. A
// dimer of -7.8 counts as 7, and with a weight of 1.5 the result is 74 - 10.5, cut to 63.
int PPair::PairRating(int senseRating, int antisenseRating, float senseTm, float antisenseTm,
                      std::optional<float> mostStableCrossDimer, float crossDimerWeight)
{
    const int average = (senseRating + antisenseRating) / 2;
    const int tmDifference = std::abs(int(std::trunc(senseTm - antisenseTm)));
    double result = std::trunc(average - tmDifference * tmDifferenceWeight);
    if (mostStableCrossDimer) {
        const int deduction = std::abs(int(std::trunc(*mostStableCrossDimer)));
        result = std::trunc(result - deduction * double(crossDimerWeight));
    }
    return result < 0 ? 0 : int(result);
}

// The length must not be 0. 500 / length is a whole-number division, so 300 letters take off 1
// degree and more than 500 take off none. With 50 % GC, 300 letters and 0.05 M ions the result is
// about 79.2.
double PPair::ProductTm(float gcPercent, int length, float ionMolar)
{
    const double ions = ionMolar;
    return 81.5 + 16.6 * std::log10(ions / (1 + 0.7 * ions)) + 0.41 * double(gcPercent) - double(500 / length);
}

// A lower primer Tm of 60 and a product Tm of 80 give 18 + 56 - 25 = 49 degrees.
float PPair::AnnealingTemp(float lowerPrimerTm, float productTm)
{
    const double annealing = 0.3 * double(lowerPrimerTm) + 0.7 * double(productTm) - 25;
    return annealing < 0 ? 0 : float(annealing);
}

// The primers may have changed since the last search: what an earlier search found goes.
void PPair::FindCrossDimers()
{
    // The list, the search and the energy are dropped together; a list left behind would keep
    // GetCrossDimers from asking the new search.
    PStructureList::Release(crossDimers);
    crossDimerSearch.reset();
    mostStableCrossDimer.reset();
    if (!sense || !antisense) {
        // An empty list instead of null makes GetCrossDimers report a search without results.
        crossDimers = PStructureList::MakeEmpty();
        return;
    }
    crossDimerSearch = std::make_unique<const PCrossDimerSearch>(sense->GetSequence().str(),
                                                                 antisense->GetSequence().str(), sense->GetStrand(),
                                                                 antisense->GetStrand(),
                                                                 PAnalysisSettings::Current().GetConditions());
    mostStableCrossDimer = crossDimerSearch->MostStableEnergy();
}

const RWSortedVector* PPair::GetCrossDimers() const
{
    // The records are made once and kept in the mutable member; later calls return the same list
    // until FindCrossDimers releases it, so callers should not hold the pointer across that call.
    if (!crossDimers && crossDimerSearch)
        PStructureList::Fill(crossDimers, crossDimerSearch->Find());
    return crossDimers.get();
}

// Measured from the first letter of the sense primer to the end of the anti-sense one: positions
// 100 and 380 with an anti-sense length of 20 give 300. It can be 0 or negative when the
// anti-sense primer lies before the sense primer.
int PPair::GetProductLength() const
{
    if (!sense || !antisense)
        return 0;
    return antisense->GetPosition() + int(antisense->GetSequence().length()) - sense->GetPosition();
}

void PPair::CalcProductProperties()
{
    AnalyzePrimers();
    // Cleared first, so that a missing document or primer, or a product off the template, leaves
    // zeros instead of the figures of an earlier call.
    productTm = productGcPercent = annealingTemp = 0;
    const PAnalysisDocument* document = DesignDocument();
    if (document && sense && antisense)
        CalcProductFigures(document->GetPrimerTemplate());
}

// Only a product that lies on the template has figures.
void PPair::CalcProductFigures(const PPrimerTemplate& primerTemplate)
{
    const int length = GetProductLength();
    const int start = sense->GetPosition();
    // This also protects the steps below: the length is a divisor here and in ProductTm, and start
    // and length select the letters of the template.
    if (length < 1 || start < 0 || start + length > primerTemplate.Length())
        return;
    float gcSum = 0;
    for (char letter : primerTemplate.Text().substr(std::size_t(start), std::size_t(length)))
        gcSum += IupacLetterTable::GcWeight(letter);
    productGcPercent = float(double(gcSum) / length * 100);
    productTm = float(ProductTm(productGcPercent, length, PAnalysisSettings::Current().GetConditions().monovalentIonMolar));
    annealingTemp = AnnealingTemp(std::min(sense->GetTm(), antisense->GetTm()), productTm);
}

// The other object must be a PPair, as the cast is not checked. Without a document, or under a
// criterion not listed, pairs compare as equal.
int PPair::compareTo(const RWCollectable* otherObject) const
{
    const PPair& other = *static_cast<const PPair*>(otherObject);
    const PAnalysisDocument* document = DesignDocument();
    switch (document ? document->GetSortCriterion() : 0) {
    case 1: return HigherFirst(rating, other.rating);
    case 6: return HigherFirst(GetProductLength(), other.GetProductLength());
    case 7: return HigherFirst(annealingTemp, other.annealingTemp);
    // Fewer off-target products first.
    case 8: return HigherFirst(other.offTargetProducts, offTargetProducts);
    default: return 0;
    }
}

void PPair::GetCrossDimerLines(RWOrdered& out, const RWSortedVector* list, std::size_t index) const
{
    const RWSortedVector* dimers = list ? list : GetCrossDimers();
    if (!dimers || dimers->isEmpty()) {
        // The reason for an unchecked pair is given only for the pair's own dimers; an empty list
        // handed in by the caller just reads as none found.
        const std::string unchecked = list ? std::string() : WhyCrossDimersUnchecked();
        out.insert(new RWCollectableString(unchecked.empty() ? "No cross dimers found" : unchecked));
        return;
    }
    const PStructure& dimer = *static_cast<const PStructure*>(dimers->at(index));
    if (index == 0)
        out.insert(new RWCollectableString("Most stable cross dimer:"));
    out.insert(new RWCollectableString("D"));
    char energy[96];
    std::snprintf(energy, sizeof energy, "G =%.1f  [kcals/mol]%s", double(dimer.GetFreeEnergy()),
                  dimer.GetThreePrimeFlag() ? " (3' Cross dimer)" : "");
    out.insert(new RWCollectableString(energy));
    const RWCString empty;
    for (const RWCString* line : {&dimer.GetLine1(), &empty, &dimer.GetLine4(), &dimer.GetLine3(), &dimer.GetLine2(),
                                  &empty})
        out.insert(new RWCollectableString(*line));
}
