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

PSiteMatcher::PSiteMatcher(const std::vector<std::string>& sites)
{
    for (std::size_t site = 0; site < sites.size(); ++site)
        Pack(site, sites[site]);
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

void PSiteMatcher::ScanGroup(std::size_t group, std::string_view text, std::size_t limit,
                             std::vector<Matches>& matches) const
{
    if (groups_[group].longSite.empty())
        ScanWord(groups_[group], text, limit, matches);
    else
        ScanLongSite(groups_[group], text, limit, matches);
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

// Bit k of a site's slot is set after text letter i when the site's first k + 1 letters match
// the text ending at i; a site whose matches reached the limit is masked out of the word.
void PSiteMatcher::ScanWord(const Group& group, std::string_view text, std::size_t limit,
                            std::vector<Matches>& matches) const
{
    std::uint64_t starts = 0;
    std::uint64_t ends = 0;
    std::array<const Slot*, wordBits> slotEndingAt{};
    for (const Slot& slot : group.slots) {
        starts |= std::uint64_t{1} << slot.startBit;
        ends |= std::uint64_t{1} << slot.endBit;
        slotEndingAt[slot.endBit] = &slot;
    }
    std::uint64_t live = ~std::uint64_t{0};
    std::uint64_t state = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        state = ((state << 1) | starts) & group.letterMasks[static_cast<unsigned char>(text[i])] & live;
        for (std::uint64_t found = state & ends; found != 0; found &= found - 1) {
            const Slot& slot = *slotEndingAt[static_cast<unsigned>(std::countr_zero(found))];
            if (!Record(matches[slot.site], i + slot.startBit - slot.endBit, limit)) {
                live &= ~BitsOf(slot.startBit, slot.endBit);
                state &= live;
            }
        }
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
