#include "enzyme/PSiteMatcher.h"

#include <bit>

namespace {

constexpr std::uint64_t BitsOf(unsigned first, unsigned last)
{
    const std::uint64_t upTo = last == 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (last + 1)) - 1;
    return upTo & ~((std::uint64_t{1} << first) - 1);
}

std::array<char, 256> EveryByte()
{
    std::array<char, 256> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i);
    return bytes;
}

} // namespace

// A group holds a 2 KB table: the groups are counted first, so that none is copied as the
// vector of them grows.
PSiteMatcher::PSiteMatcher(const std::vector<std::string>& sites)
{
    groups_.reserve(GroupCount(sites));
    for (std::size_t site = 0; site < sites.size(); ++site)
        Pack(site, sites[site]);
}

std::size_t PSiteMatcher::GroupCount(const std::vector<std::string>& sites)
{
    std::size_t groups = 0;
    unsigned usedBits = wordBits;
    for (const std::string& letters : sites) {
        if (letters.empty())
            continue;
        if (letters.size() > wordBits || usedBits + letters.size() > wordBits) {
            ++groups;
            usedBits = letters.size() > wordBits ? wordBits : 0;
        }
        if (letters.size() <= wordBits)
            usedBits += static_cast<unsigned>(letters.size());
    }
    return groups;
}

std::string_view PSiteMatcher::LetterClass(char siteLetter)
{
    switch (siteLetter) {
    case 'B': return "CGTB";
    case 'D': return "AGTD";
    case 'H': return "ACTH";
    case 'K': return "GTK";
    case 'M': return "ACM";
    case 'N': return "ACGTBDHIKMNRSVYW";
    case 'R': return "AGR";
    case 'S': return "CGS";
    case 'V': return "ACGV";
    case 'Y': return "CTY";
    case 'W': return "ATW";
    default: break;
    }
    static const std::array<char, 256> themselves = EveryByte();
    return {&themselves[static_cast<unsigned char>(siteLetter)], 1};
}

// A site without letters matches nothing and takes no place.
void PSiteMatcher::Pack(std::size_t site, const std::string& letters)
{
    if (letters.empty())
        return;
    if (letters.size() > wordBits) {
        Group& group = groups_.emplace_back();
        group.lastSite = site;
        for (char letter : letters) {
            ByteSet& allowed = group.longSite.emplace_back();
            for (char c : LetterClass(letter))
                allowed.set(static_cast<unsigned char>(c));
        }
        usedBits_ = wordBits;
        return;
    }
    if (usedBits_ + letters.size() > wordBits) {
        groups_.emplace_back();
        usedBits_ = 0;
    }
    Group& group = groups_.back();
    group.lastSite = site;
    const Slot slot{site, usedBits_, usedBits_ + static_cast<unsigned>(letters.size()) - 1};
    group.slots.push_back(slot);
    for (unsigned k = 0; k < letters.size(); ++k)
        for (char c : LetterClass(letters[k]))
            group.letterMasks[static_cast<unsigned char>(c)] |= std::uint64_t{1} << (slot.startBit + k);
    usedBits_ = slot.endBit + 1;
}

void PSiteMatcher::ScanGroups(std::size_t first, std::size_t count, std::string_view text, std::size_t limit,
                              std::vector<Matches>& matches) const
{
    std::vector<const Group*> words;
    for (std::size_t group = first; group < first + count; ++group) {
        if (!groups_[group].longSite.empty()) {
            ScanLongSite(groups_[group], text, limit, matches);
            continue;
        }
        words.push_back(&groups_[group]);
        if (words.size() == groupsAtOnce) {
            ScanWords(words, text, limit, matches);
            words.clear();
        }
    }
    if (!words.empty())
        ScanWords(words, text, limit, matches);
}

bool PSiteMatcher::Record(Matches& found, std::size_t start, std::size_t limit)
{
    if (found.starts.size() < limit) {
        found.starts.push_back(static_cast<std::int32_t>(start));
        return true;
    }
    found.more = true;
    return false;
}

namespace {

// One word group's scan: bit k of a site's slot is set after text letter i when the site's
// first k + 1 letters match the text ending at i; a site whose matches reached the limit is
// masked out of the word.
struct WordScan {
    const std::array<std::uint64_t, 256>* letterMasks = nullptr;
    std::uint64_t starts = 0;
    std::uint64_t ends = 0;
    std::uint64_t live = ~std::uint64_t{0};
};

const std::array<std::uint64_t, 256> noLetters{};

} // namespace

void PSiteMatcher::ScanWords(const std::vector<const Group*>& words, std::string_view text, std::size_t limit,
                             std::vector<Matches>& matches) const
{
    // Lanes without a group match nothing.
    std::array<WordScan, groupsAtOnce> lanes;
    std::array<std::array<const Slot*, wordBits>, groupsAtOnce> slotEndingAt{};
    for (std::size_t lane = 0; lane < lanes.size(); ++lane) {
        lanes[lane].letterMasks = lane < words.size() ? &words[lane]->letterMasks : &noLetters;
        if (lane >= words.size())
            continue;
        for (const Slot& slot : words[lane]->slots) {
            lanes[lane].starts |= std::uint64_t{1} << slot.startBit;
            lanes[lane].ends |= std::uint64_t{1} << slot.endBit;
            slotEndingAt[lane][slot.endBit] = &slot;
        }
    }
    static_assert(groupsAtOnce == 4, "the scan below advances four lanes");
    // The lanes' states in locals, so that they stay in registers.
    std::uint64_t state0 = 0, state1 = 0, state2 = 0, state3 = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto letter = static_cast<unsigned char>(text[i]);
        state0 = ((state0 << 1) | lanes[0].starts) & (*lanes[0].letterMasks)[letter] & lanes[0].live;
        state1 = ((state1 << 1) | lanes[1].starts) & (*lanes[1].letterMasks)[letter] & lanes[1].live;
        state2 = ((state2 << 1) | lanes[2].starts) & (*lanes[2].letterMasks)[letter] & lanes[2].live;
        state3 = ((state3 << 1) | lanes[3].starts) & (*lanes[3].letterMasks)[letter] & lanes[3].live;
        if (((state0 & lanes[0].ends) | (state1 & lanes[1].ends) | (state2 & lanes[2].ends) |
             (state3 & lanes[3].ends)) == 0)
            continue;
        // Records the sites of the lane that end here; the lane's state without the sites
        // whose matches reached the limit.
        const auto record = [&](std::size_t lane, std::uint64_t state) {
            WordScan& scan = lanes[lane];
            for (std::uint64_t found = state & scan.ends; found != 0; found &= found - 1) {
                const Slot& slot = *slotEndingAt[lane][static_cast<unsigned>(std::countr_zero(found))];
                if (!Record(matches[slot.site], i + slot.startBit - slot.endBit, limit))
                    scan.live &= ~BitsOf(slot.startBit, slot.endBit);
            }
            return state & scan.live;
        };
        state0 = record(0, state0);
        state1 = record(1, state1);
        state2 = record(2, state2);
        state3 = record(3, state3);
    }
}

void PSiteMatcher::ScanLongSite(const Group& group, std::string_view text, std::size_t limit,
                                std::vector<Matches>& matches) const
{
    const std::vector<ByteSet>& site = group.longSite;
    for (std::size_t start = 0; start + site.size() <= text.size(); ++start) {
        std::size_t k = 0;
        while (k < site.size() && site[k].test(static_cast<unsigned char>(text[start + k])))
            ++k;
        if (k == site.size() && !Record(matches[group.lastSite], start, limit))
            return;
    }
}
