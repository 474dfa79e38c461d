#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Finds every start, overlapping ones included, of many recognition sites in one DNA text, on
// the strand given. A site letter matches the text letters of its IUPAC class: A, C, G, T and
// I themselves, N any of the sixteen letters, R A, G or R, and so on; matching is
// case-sensitive. Sites are packed into 64-bit words and each word scans the text once,
// bit-parallel, so the cost grows with the total number of site letters, not with the matches.
class PSiteMatcher {
public:
    struct Matches {
        std::vector<std::int32_t> starts;
        // A match was found after `starts` had reached the limit; the scan of that site ended.
        bool more = false;
    };

    // One site a string of its letters (no cut mark), in the order of the results.
    explicit PSiteMatcher(const std::vector<std::string>& sites);

    // Groups scanned in one pass over the text, side by side.
    static constexpr std::size_t groupsAtOnce = 4;

    // The sites are scanned in groups of consecutive sites.
    std::size_t GetGroupCount() const { return groups_.size(); }
    // The index of the last site of the group.
    std::size_t GetLastSiteOf(std::size_t group) const { return groups_[group].lastSite; }
    // Fills matches[site] for the sites of the groups first .. first + count - 1 with their
    // first `limit` starts.
    void ScanGroups(std::size_t first, std::size_t count, std::string_view text, std::size_t limit,
                    std::vector<Matches>& matches) const;

    // The text letters that a site letter stands for.
    static std::string_view LetterClass(char siteLetter);

private:
    static constexpr std::size_t wordBits = 64;
    using ByteSet = std::bitset<256>;

    // A site's place in a word: its bits run from startBit to endBit.
    struct Slot {
        std::size_t site = 0;
        unsigned startBit = 0;
        unsigned endBit = 0;
    };
    struct Group {
        std::size_t lastSite = 0;
        // Sites packed into one word...
        std::vector<Slot> slots;
        std::array<std::uint64_t, 256> letterMasks{};
        // ...or one site too long for a word, matched letter by letter.
        std::vector<ByteSet> longSite;
    };

    // The groups the sites are packed into.
    static std::size_t GroupCount(const std::vector<std::string>& sites);
    void Pack(std::size_t site, const std::string& letters);
    // Up to groupsAtOnce word groups in one pass: their states advance independently, so the
    // processor works on them side by side.
    void ScanWords(const std::vector<const Group*>& words, std::string_view text, std::size_t limit,
                   std::vector<Matches>& matches) const;
    void ScanLongSite(const Group& group, std::string_view text, std::size_t limit, std::vector<Matches>& matches) const;
    static bool Record(Matches& found, std::size_t start, std::size_t limit);

    std::vector<Group> groups_;
    unsigned usedBits_ = wordBits;
};
