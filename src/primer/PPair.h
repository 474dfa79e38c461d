#pragma once

#include "platform/collect/RWCollectable.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

class PCPrimer;
class PCrossDimerSearch;
class PPrimerTemplate;
class RWOrdered;
class RWSortedVector;

// A sense and an anti-sense primer (referenced, not owned) joined into a
// PCR pair: the pair rating, the cross dimers between the two primers and
// the figures of the PCR product between them.
class PPair : public RWCollectable {
public:
    static constexpr RWClassID classId = 20604;
    // The pair rating's deduction per degree of Tm difference.
    static constexpr double tmDifferenceWeight = 1.7;

    PPair();
    // Analyses both primers against the open design document, then rates
    // the pair and finds its cross dimers. Either primer may be null.
    PPair(PCPrimer* sense, PCPrimer* antisense);
    PPair(const PPair&) = delete;
    PPair& operator=(const PPair&) = delete;
    ~PPair() override;

    RWCollectable* newSpecies() const override;
    // Pairs are never copied through it: a new empty pair.
    RWCollectable* copy() const override;
    RWClassID isA() const override;
    // By the design document's sort criterion: 1 rating, 6 product size and
    // 7 annealing temperature, the higher first, 8 off-target products, the
    // fewer first; the primer criteria keep
    // pairs in the order they were inserted.
    int compareTo(const RWCollectable* other) const override;

    // The pair rating from the primers' ratings and melting temperatures
    // and the free energy of the most stable cross dimer (none for none); never negative.
    static int PairRating(int senseRating, int antisenseRating, float senseTm, float antisenseTm,
                          std::optional<float> mostStableCrossDimer, float crossDimerWeight);
    // The most the rating of a pair of these analysed primers can be before its cross dimers are
    // found: a cross dimer only takes from it, at least what one of crossDimerAtMost kcal/mol
    // takes where that is below 0; none where the weight is negative and it adds.
    static std::optional<int> RatingCeiling(const PCPrimer& sense, const PCPrimer& antisense,
                                            std::optional<float> crossDimerAtMost);
    // Degrees Celsius of a product of that GC content and length.
    static double ProductTm(float gcPercent, int length, float ionMolar);
    // From the lower primer Tm and the product Tm; never below 0.
    static float AnnealingTemp(float lowerPrimerTm, float productTm);

    // Finds the cross dimers of the primers as they are now, in place of any found before.
    void FindCrossDimers();
    void CalcProductProperties();
    // Appends collectable strings that the caller owns; list null means
    // the pair's own cross dimers. index must lie below their count.
    void GetCrossDimerLines(RWOrdered& out, const RWSortedVector* list, std::size_t index) const;

    PCPrimer* GetSense() const { return sense; }
    PCPrimer* GetAntisense() const { return antisense; }
    // 0 while the rating is withheld.
    int GetRating() const { return rating; }
    // A pair with a primer whose rating is withheld has cross dimers nobody looked for: it is
    // not rated either.
    bool IsRatingWithheld() const { return ratingWithheld; }
    // The rating as a whole number; a dash while it is withheld.
    std::string FormattedRating() const;
    // Why the cross dimers were not looked for: a primer's reason why its structures were not
    // (the sense primer's first); empty when they were.
    std::string WhyCrossDimersUnchecked() const;
    // Null until the cross dimers are found; their records are made when first asked for.
    const RWSortedVector* GetCrossDimers() const;
    // Anti-sense position + anti-sense length - sense position.
    int GetProductLength() const;
    float GetProductTm() const { return productTm; }
    float GetProductGcPercent() const { return productGcPercent; }
    float GetAnnealingTemp() const { return annealingTemp; }
    // The tick of the pair's row in the search results.
    std::int16_t GetMarked() const { return marked; }
    // The products the pair makes in the search's background besides its own; -1 when no
    // background was searched.
    int GetOffTargetProducts() const { return offTargetProducts; }
    // The pair loses penaltyEach of its rating for each product, never going below 0.
    void TakeOffTargetProducts(int count, int penaltyEach);
    void SetMarked(std::int16_t value) { marked = value; }

private:
    void AnalyzePrimers() const;
    void CalcRating();
    void CalcProductFigures(const PPrimerTemplate& primerTemplate);

    PCPrimer* sense = nullptr;
    PCPrimer* antisense = nullptr;
    int rating = 0;
    bool ratingWithheld = false;
    // What the last FindCrossDimers found the records of the most stable of: the rating needs
    // only that, a search rates many pairs whose dimers nobody reads.
    std::unique_ptr<const PCrossDimerSearch> crossDimerSearch;
    std::optional<float> mostStableCrossDimer;
    mutable std::unique_ptr<RWSortedVector> crossDimers;
    float productTm = 0;
    float productGcPercent = 0;
    float annealingTemp = 0;
    std::int16_t marked = 0;
    int offTargetProducts = -1;
};
