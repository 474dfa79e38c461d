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

namespace {

std::string Upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return text;
}

}  // namespace

POffTargetCheck::POffTargetCheck(POffTargetSettings settings, PLoadedBackground& backgrounds)
    : itsSettings(std::move(settings)), itsBackgrounds(backgrounds)
{
}

POffTargetCheck::~POffTargetCheck() = default;

POffTargetCheck::Readiness POffTargetCheck::Prepare(PSearchProgress& progress)
{
    itsIndex.reset();
    itsNote.clear();
    if (!itsSettings.IsOn())
        return Readiness::kOff;
    PSearchIndexProgress indexProgress(progress);
    const std::vector<std::filesystem::path> files(itsSettings.files.begin(), itsSettings.files.end());
    PLoadedBackground::Loaded loaded = itsBackgrounds.Obtain(files, indexProgress);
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
    std::vector<POffTargetFinder::PrimerPair> primers;
    primers.reserve(pairs.size());
    for (const PPair* pair : pairs)
        primers.emplace_back(Upper(pair->GetSense()->GetSequence().str()), Upper(pair->GetAntisense()->GetSequence().str()));
    const std::vector<std::vector<POffTargetProduct>> products = POffTargetFinder(*itsIndex, limits).FindAll(primers);
    std::vector<PPair*> kept;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        PPair* pair = pairs[i];
        const int64_t start = pair->GetSense()->GetPosition();
        const std::string templateProduct =
            start >= 0 && start < int64_t(templateText.size())
                ? Upper(templateText.substr(std::size_t(start), std::size_t(std::max(pair->GetProductLength(), 0))))
                : std::string();
        const int others = CountOthers(*itsIndex, products[i], templateProduct);
        pair->TakeOffTargetProducts(others, itsSettings.action == POffTargetSettings::kRateDown ? POffTargetSettings::kRatingPenalty : 0);
        if (others > 0 && itsSettings.action == POffTargetSettings::kDrop)
            delete pair;
        else
            kept.push_back(pair);
    }
    pairs = std::move(kept);
}

std::string POffTargetCheck::TemplateProductOf(const std::string& templateText, const std::string& forward,
                                               const std::string& reverse)
{
    const std::string text = Upper(templateText);
    const std::size_t start = text.find(Upper(forward));
    const std::string reverseSite = PSequenceAlphabet::ReverseComplement(Upper(reverse));
    const std::size_t end = start == std::string::npos ? start : text.find(reverseSite, start);
    if (end == std::string::npos)
        return {};
    return text.substr(start, end + reverseSite.size() - start);
}

int POffTargetCheck::CountOthers(const PBackgroundIndex& index, const std::vector<POffTargetProduct>& products,
                                 const std::string& templateProduct)
{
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
    if (templateProduct.empty() || product.length != templateProduct.size() || product.start == 0)
        return false;
    const std::string reversed = PSequenceAlphabet::ReverseComplement(templateProduct);
    for (const PBackgroundIndex::Record& record : index.Records()) {
        if (record.name != product.sequenceName || product.end > record.length)
            continue;
        const std::string bases = PProductFasta::PlusStrand(index, record.start + product.start - 1, product.length);
        if (bases == templateProduct || bases == reversed)
            return true;
    }
    return false;
}
