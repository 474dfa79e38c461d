/*
 * Asks the model once for each end, length and salt term up to the longest window, laid out by the
 * indexes that EndsOf and InverseSaltOf compute.
 */
#include "search/PUnifiedTmEstimate.h"

PUnifiedTmEstimate::PUnifiedTmEstimate(const UnifiedMeltingModel& model, int longest)
    : itsInverseSalt(std::size_t(longest + 1) * std::size_t(longest + 1)), itsStride(std::size_t(longest + 1))
{
    for (const bool firstGc : {false, true}) {
        for (const bool lastGc : {false, true}) {
            const std::size_t ends = std::size_t(firstGc) * 2 + std::size_t(lastGc);
            itsEndEnthalpy[ends] = UnifiedMeltingModel::EndEnthalpy(firstGc, lastGc);
            itsEndEntropy[ends] = model.EndEntropy(firstGc, lastGc);
        }
    }
    for (int length = 0; length <= longest; ++length) {
        itsLengthEntropy.push_back(model.LengthEntropy(length));
        for (int gcCount = 0; gcCount <= length; ++gcCount) {
            // With longest 36 a row holds 37 places, so length 20 with 11 GC lands at 20 * 37 + 11
            // = 751.
            itsInverseSalt[std::size_t(length) * itsStride + std::size_t(gcCount)] = model.InverseSalt(gcCount, length);
        }
    }
}
