#pragma once

#include "store/POffTargetSettings.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class PBackgroundIndex;
class PLoadedBackground;
class PPair;
class PSearchProgress;
struct POffTargetProduct;

// The off-target products of a search's pairs in the background its criteria name. The index
// is obtained once a run; each pass checks all its pairs in one pass over the background, then
// drops or rates down the pairs that make products other than their own.
//
// A pair's own product is told apart by its bases: when the template lies in the background,
// one product whose bases equal the pair's product on the template, on either strand, is the
// intended one and is not counted. A second copy of the same bases elsewhere counts.
class POffTargetCheck {
public:
    enum class Readiness { kReady, kOff, kCancelled };

    POffTargetCheck(POffTargetSettings settings, PLoadedBackground& backgrounds);
    ~POffTargetCheck();

    // Loads the background; kOff with a note when it cannot be used, or when the settings
    // name none. The reading shows on the search's progress and its Abort cancels it.
    Readiness Prepare(PSearchProgress& progress);
    bool IsReady() const { return itsIndex != nullptr; }
    // Why the search went on without its background; empty when it did not.
    const std::string& Note() const { return itsNote; }

    // Gives each pair its count of products besides its own on the template text (the
    // sense strand of the pairs' positions), then drops (deleting) or rates down the pairs
    // with any, as the settings say.
    void Apply(std::vector<PPair*>& pairs, const std::string& templateText) const;
    // As Apply, for a caller that reads no more than the two best pairs and whether `required`
    // pairs remain: the pairs are checked best first, a few more each time, until those are as
    // Apply would leave them. Pairs after them may stay unchecked.
    void ApplyToBest(std::vector<PPair*>& pairs, const std::string& templateText, std::size_t required) const;

    // Whether the product's bases in the background equal the template's product.
    static bool IsIntendedProduct(const PBackgroundIndex& index, const POffTargetProduct& product,
                                  const std::string& templateProduct);
    // The pair's product on the template, found by its primers' bases (the reverse primer
    // written 5' to 3'), in capitals; empty when the template holds no such product.
    static std::string TemplateProductOf(const std::string& templateText, const std::string& forward,
                                         const std::string& reverse);
    // The products besides one that is the template's own.
    static int CountOthers(const PBackgroundIndex& index, const std::vector<POffTargetProduct>& products,
                           const std::string& templateProduct);

private:
    // Whether the checked pairs (the first `checked` of the order, best first) settle the two
    // best pairs and the count required.
    bool AreBestKnown(const std::vector<PPair*>& pairs, const std::vector<std::size_t>& order, std::size_t checked,
                      const std::vector<bool>& dropped, std::size_t required) const;

    POffTargetSettings itsSettings;
    PLoadedBackground& itsBackgrounds;
    std::shared_ptr<const PBackgroundIndex> itsIndex;
    std::string itsNote;
};
