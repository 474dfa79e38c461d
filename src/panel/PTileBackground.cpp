/*
 * Counts the products a primer pair makes in a background genome besides its own amplicon.
 * Construction obtains the index of the settings' files from the shared loaded backgrounds, and
 * each count runs a finder with the settings' limits over that index.
 */
#include "panel/PTileBackground.h"

#include "background/PLoadedBackground.h"
#include "background/POffTargetFinder.h"
#include "search/POffTargetCheck.h"
#include "store/PSilentProgress.h"

#include <filesystem>
#include <vector>

PTileBackground::PTileBackground(const POffTargetSettings& settings) : itsSettings(settings)
{
    if (!settings.IsOn())
        return;
    PSilentProgress progress;
    const std::vector<std::filesystem::path> files(settings.files.begin(), settings.files.end());
    itsIndex = PLoadedBackground::Shared().Obtain(files, progress).index;
}

PTileBackground::~PTileBackground() = default;

int PTileBackground::OffTargets(const std::string& left, const std::string& right, const std::string& amplicon) const
{
    // A pair that cannot be searched counts 0, the same as one that makes no products.
    if (!itsIndex || !POffTargetFinder::IsSearchable(left) || !POffTargetFinder::IsSearchable(right))
        return 0;
    POffTargetLimits limits;
    limits.maxProductLength = static_cast<std::uint64_t>(itsSettings.maxProductLength);
    limits.maxMismatches = itsSettings.maxMismatches;
    limits.threePrimeExact = itsSettings.threePrimeExact;
    const POffTargetFinder finder(*itsIndex, limits);
    return POffTargetCheck::CountOthers(*itsIndex, finder.Find(left, right), amplicon);
}
