/*
 * Screens primer pairs against a background index and deletes or marks down those that amplify
 * more than their intended product. Prepare must fill the index first; without one, Apply leaves
 * its list untouched. Apply looks up the products of a whole list in one call, counts the foreign
 * ones and hands each pair its count. ApplyToBest feeds Apply growing batches in rating order
 * until the pairs still unchecked can no longer change what its caller reads. Under the drop
 * action pairs are deleted here, so a caller must not keep its own pointers to them.
 */
#include "search/POffTargetCheck.h"

#include "background/PLoadedBackground.h"
#include "background/POffTargetFinder.h"
#include "background/PProductFasta.h"
#include "primer/PCPrimer.h"
#include "primer/PPair.h"
#include "search/PSearchIndexProgress.h"
#include "search/PSearchProgress.h"
#include "store/PSequenceAlphabet.h"

#include <algorithm>
#include <numeric>
#include <unordered_set>

namespace {

// The first check takes this many pairs, and each next one twice as many as the one before.
constexpr std::size_t kFirstChecked = 4;

// Changes only a to z and depends on no locale, so gaps and other signs pass through as they are.
std::string Upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return text;
}

}  // namespace

// The backgrounds are held by reference and have to outlive the check.
POffTargetCheck::POffTargetCheck(POffTargetSettings settings, PLoadedBackground& backgrounds)
    : itsSettings(std::move(settings)), itsBackgrounds(backgrounds)
{
}

POffTargetCheck::~POffTargetCheck() = default;

POffTargetCheck::Readiness POffTargetCheck::Prepare(PSearchProgress& progress)
{
    // Cleared before anything can return, so a run that is off or cancelled never works with the
    // index or note of the run before.
    itsIndex.reset();
    itsNote.clear();
    if (!itsSettings.IsOn())
        return Readiness::kOff;
    PSearchIndexProgress indexProgress(progress);
    const std::vector<std::filesystem::path> files(itsSettings.files.begin(), itsSettings.files.end());
    PLoadedBackground::Loaded loaded = itsBackgrounds.Obtain(files, indexProgress);
    // Asked before the missing index is, so an abort is not noted as a background that failed.
    if (loaded.outcome == PBackgroundCache::Outcome::kCancelled)
        return Readiness::kCancelled;
    if (!loaded.index) {
        itsNote = "The background was not used: " + loaded.message;
        return Readiness::kOff;
    }
    itsIndex = std::move(loaded.index);
    return Readiness::kReady;
}

void POffTargetCheck::Apply(std::vector<PPair*>& pairs, const std::string& templateText) const
{
    if (!itsIndex)
        return;
    POffTargetLimits limits;
    limits.maxProductLength = static_cast<std::uint64_t>(itsSettings.maxProductLength);
    limits.maxMismatches = itsSettings.maxMismatches;
    limits.threePrimeExact = itsSettings.threePrimeExact;
    // Filled in the order of the pairs, because products[i] is read below as the products of
    // pairs[i].
    std::vector<POffTargetFinder::PrimerPair> primers;
    primers.reserve(pairs.size());
    for (const PPair* pair : pairs)
        primers.emplace_back(Upper(pair->GetSense()->GetSequence().str()), Upper(pair->GetAntisense()->GetSequence().str()));
    const std::vector<std::vector<POffTargetProduct>> products = POffTargetFinder(*itsIndex, limits).FindAll(primers);
    std::vector<PPair*> kept;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        PPair* pair = pairs[i];
        const int64_t start = pair->GetSense()->GetPosition();
        // Start 100 with length 250 cuts bases 100 to 349, less if the text ends sooner. A start
        // outside the text gives an empty product, which matches nothing, so each product found
        // then counts as foreign.
        const std::string templateProduct =
            start >= 0 && start < int64_t(templateText.size())
                ? Upper(templateText.substr(std::size_t(start), std::size_t(std::max(pair->GetProductLength(), 0))))
                : std::string();
        const int others = CountOthers(*itsIndex, products[i], templateProduct);
        // The count is handed over whatever the action is. The penalty is 0 unless the action is
        // to rate down.
        pair->TakeOffTargetProducts(others, itsSettings.action == POffTargetSettings::kRateDown ? POffTargetSettings::kRatingPenalty : 0);
        if (others > 0 && itsSettings.action == POffTargetSettings::kDrop)
            delete pair;
        else
            kept.push_back(pair);
    }
    pairs = std::move(kept);
}

void POffTargetCheck::ApplyToBest(std::vector<PPair*>& pairs, const std::string& templateText,
                                  std::size_t required) const
{
    // Best first as the pair list puts them: by rating, the first made first among equals.
    std::vector<std::size_t> order(pairs.size());
    // Positions are sorted rather than the pairs, so the list keeps its own order. Ratings 70, 90,
    // 70 give the order 1, 0, 2.
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&pairs](std::size_t a, std::size_t b) { return pairs[a]->GetRating() > pairs[b]->GetRating(); });
    std::vector<bool> dropped(pairs.size(), false);
    std::size_t checked = 0;
    // Batches of 4, 8 and 16 end at 4, 12 and 28 pairs checked. An empty list never enters the
    // loop.
    for (std::size_t batch = kFirstChecked; checked < order.size() && !AreBestKnown(pairs, order, checked, dropped, required);
         batch *= 2) {
        const std::size_t end = std::min(order.size(), checked + batch);
        std::vector<PPair*> some;
        for (std::size_t i = checked; i < end; ++i)
            some.push_back(pairs[order[i]]);
        Apply(some, templateText);
        // Apply has deleted the pairs it dropped, so from here their pointers are compared as
        // addresses and never followed.
        const std::unordered_set<const PPair*> kept(some.begin(), some.end());
        for (std::size_t i = checked; i < end; ++i)
            dropped[order[i]] = kept.count(pairs[order[i]]) == 0;
        checked = end;
    }
    std::vector<PPair*> kept;
    // Rebuilt in the order the list came in, not by rating. Unchecked pairs stay, as their flag
    // was never set.
    for (std::size_t i = 0; i < pairs.size(); ++i)
        if (!dropped[i])
            kept.push_back(pairs[i]);
    pairs = std::move(kept);
}

// Dropped pairs leave the others as they were, so the first two left of the order are the two
// best once the count is there. Rated down, an unchecked pair ends no higher than it stands now,
// and after an equal one made before it.
bool POffTargetCheck::AreBestKnown(const std::vector<PPair*>& pairs, const std::vector<std::size_t>& order,
                                   std::size_t checked, const std::vector<bool>& dropped, std::size_t required) const
{
    std::vector<std::size_t> left;
    for (std::size_t i = 0; i < checked; ++i)
        if (!dropped[order[i]])
            left.push_back(order[i]);
    // With 1 required two pairs must still be left, with 5 required five. If too few survive, the
    // answer stays false until the whole list is checked.
    if (itsSettings.action == POffTargetSettings::kDrop)
        return left.size() >= std::max<std::size_t>(required, 2);
    // Rating down removes no pair, so the required number plays no part from here on.
    if (left.size() < 2)
        return false;
    // Penalties may have reordered the checked pairs, so the two best are picked anew, the lower
    // position winning a tie.
    std::partial_sort(left.begin(), left.begin() + 2, left.end(), [&pairs](std::size_t a, std::size_t b) {
        return pairs[a]->GetRating() != pairs[b]->GetRating() ? pairs[a]->GetRating() > pairs[b]->GetRating() : a < b;
    });
    const std::size_t second = left[1];
    const int secondRating = pairs[second]->GetRating();
    // With the second best at 80, an unchecked 85 keeps the search going, and so does an unchecked
    // 80 made earlier. Beating the best implies beating the second, so one comparison is enough.
    for (std::size_t i = checked; i < order.size(); ++i) {
        const int rating = pairs[order[i]]->GetRating();
        if (rating > secondRating || (rating == secondRating && order[i] < second))
            return false;
    }
    return true;
}

std::string POffTargetCheck::TemplateProductOf(const std::string& templateText, const std::string& forward,
                                               const std::string& reverse)
{
    const std::string text = Upper(templateText);
    const std::size_t start = text.find(Upper(forward));
    const std::string reverseSite = PSequenceAlphabet::ReverseComplement(Upper(reverse));
    // A missing forward primer passes npos on, so one test below covers both misses. Forward ACG
    // and reverse GCC on AACGTTTGGCA find ACG at 1 and GGC at 7, which gives the nine bases
    // ACGTTTGGC.
    const std::size_t end = start == std::string::npos ? start : text.find(reverseSite, start);
    if (end == std::string::npos)
        return {};
    return text.substr(start, end + reverseSite.size() - start);
}

int POffTargetCheck::CountOthers(const PBackgroundIndex& index, const std::vector<POffTargetProduct>& products,
                                 const std::string& templateProduct)
{
    // Only the first match is taken as the pair's own: of three products, two with the template's
    // bases, two are counted.
    bool ownFound = false;
    int others = 0;
    for (const POffTargetProduct& product : products) {
        if (!ownFound && IsIntendedProduct(index, product, templateProduct))
            ownFound = true;
        else
            ++others;
    }
    return others;
}

bool POffTargetCheck::IsIntendedProduct(const PBackgroundIndex& index, const POffTargetProduct& product,
                                        const std::string& templateProduct)
{
    // Product starts count from 1, so a start of 0 would read the base before the record.
    if (templateProduct.empty() || product.length != templateProduct.size() || product.start == 0)
        return false;
    // The background is read on its plus strand, so a template lying on the other strand shows up
    // as its reverse complement.
    const std::string reversed = PSequenceAlphabet::ReverseComplement(templateProduct);
    // Each record bearing the product's name is tried. One too short for the product's end is
    // passed over, which keeps the read inside the record.
    for (const PBackgroundIndex::Record& record : index.Records()) {
        if (record.name != product.sequenceName || product.end > record.length)
            continue;
        const std::string bases = PProductFasta::PlusStrand(index, record.start + product.start - 1, product.length);
        if (bases == templateProduct || bases == reversed)
            return true;
    }
    return false;
}
