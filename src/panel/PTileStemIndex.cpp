/*
 * Keeps a pool's primers filed by their stems so that possible dimer partners are found by hash
 * lookup. Add and Remove work on the stems of a primer's reverse complement, while Partners looks
 * up the stems of the primer as it reads; a stem in common means the two can pair there. StemsOf
 * computes the stems of a sequence once and serves all three.
 */
#include "panel/PTileStemIndex.h"

#include "primer/CalcDuplexStability.h"
#include "store/PSequenceAlphabet.h"

#include <algorithm>
#include <string_view>

namespace {

bool IsPlainBase(char letter)
{
    return letter == 'A' || letter == 'C' || letter == 'G' || letter == 'T';
}

}  // namespace

PTileStemIndex::PTileStemIndex(float stability, float kelvin) : itsStability(stability), itsKelvin(kelvin) {}

std::vector<std::string> PTileStemIndex::Stems(const std::string& letters, float stability, float kelvin)
{
    std::vector<std::string> stems;
    const std::string_view view(letters);
    for (std::size_t first = 0; first < view.size(); ++first) {
        for (std::size_t end = first + 1; end <= view.size() && IsPlainBase(view[end - 1]); ++end) {
            // The stretch is weighed exactly as the cross-dimer search weighs a run.
            if (CalcDuplexStability(view.substr(first, end - first), kelvin) >= stability) {
                stems.emplace_back(view.substr(first, end - first));
                // Longer stretches from this base begin with the same stem and would add nothing.
                // A base from which no stretch is stable enough yields no stem.
                break;
            }
        }
    }
    return stems;
}

void PTileStemIndex::Add(const std::string& primer, std::size_t key)
{
    // A stem the primer holds twice is filed once.
    for (const std::string& stem : StemsOf(PSequenceAlphabet::ReverseComplement(primer))) {
        Keys& keys = itsKeys[stem];
        // During one call this key can stand only at the back of a list, so looking there is
        // enough to spot a repeated stem.
        if (keys.empty() || keys.back() != key)
            keys.push_back(key);
    }
}

void PTileStemIndex::Remove(const std::string& primer, std::size_t key)
{
    for (const std::string& stem : StemsOf(PSequenceAlphabet::ReverseComplement(primer))) {
        // Throws for a stem that was never filed. A stem the primer holds twice finds its key gone
        // the second time and is passed over.
        Keys& keys = itsKeys.at(stem);
        if (const auto filed = std::find(keys.begin(), keys.end(), key); filed != keys.end()) {
            *filed = keys.back();
            // The last key takes the freed place, which avoids shifting the rest but gives up
            // their order.
            keys.pop_back();
        }
    }
}

const std::vector<std::string>& PTileStemIndex::StemsOf(const std::string& letters)
{
    const auto [known, added] = itsStems.try_emplace(letters);
    if (added)
        known->second = Stems(letters, itsStability, itsKelvin);
    // References to an unordered_map's values outlive later insertions, so callers may keep this
    // one while other stems are added.
    return known->second;
}

std::vector<std::size_t> PTileStemIndex::Partners(const std::string& primer)
{
    std::vector<std::size_t> partners;
    for (const std::string& stem : StemsOf(primer)) {
        if (const auto filed = itsKeys.find(stem); filed != itsKeys.end())
            partners.insert(partners.end(), filed->second.begin(), filed->second.end());
    }
    // The lists are unordered, and a member sharing several stems turns up once for each.
    std::sort(partners.begin(), partners.end());
    partners.erase(std::unique(partners.begin(), partners.end()), partners.end());
    return partners;
}
