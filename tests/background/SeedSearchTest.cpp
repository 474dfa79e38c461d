#include "background/PSeedSearch.h"
#include "background/PSeedTable.h"

#include "background/BackgroundText.h"
#include "platform/collect/ReadOnlyFileMap.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>

namespace {

// The directory a background of about 70 Mbases gets (11 bases), over a few words written here:
// the look-ups of a stretch narrower than the directory then read several of its runs.
constexpr int kDirectoryBases = 11;
constexpr std::uint64_t kBaseCount = 70'000'000;

std::uint32_t KeyOfWord(const std::string& bases)
{
    std::uint32_t key = 0;
    for (char base : bases)
        key = (key << 2) | static_cast<std::uint32_t>(std::string("ACGT").find(base));
    return key;
}

std::vector<std::uint8_t> CodesOf(const std::string& bases)
{
    std::vector<std::uint8_t> codes;
    for (char base : bases)
        codes.push_back(static_cast<std::uint8_t>(std::string("ACGT").find(base)));
    return codes;
}

// Writes the table of a background's sampled words in the layout PSeedTable reads, and adopts it.
bool MakeTable(const std::string& path, const std::string& background, PSeedTable& table)
{
    std::multimap<std::uint32_t, std::uint32_t> words;
    for (std::size_t at = 0; at + PSeedTable::kMinWidth <= background.size(); at += PSeedTable::kStep) {
        std::string word = background.substr(at, PSeedTable::kWordBases);
        word.resize(PSeedTable::kWordBases, 'A');
        words.emplace(KeyOfWord(word), static_cast<std::uint32_t>(at / PSeedTable::kStep));
    }
    std::vector<std::uint64_t> directory((std::size_t{1} << (2 * kDirectoryBases)) + 1, 0);
    const int lowBits = 2 * (PSeedTable::kWordBases - kDirectoryBases);
    for (const auto& word : words)
        ++directory[(word.first >> lowBits) + 1];
    for (std::size_t run = 1; run < directory.size(); ++run)
        directory[run] += directory[run - 1];
    std::ofstream out(path, std::ios::binary);
    out << PSeedTable::HeadOf(kDirectoryBases, kBaseCount, words.size());
    out.write(reinterpret_cast<const char*>(directory.data()), static_cast<std::streamsize>(8 * directory.size()));
    for (const auto& [key, quarter] : words) {
        const std::uint32_t low = key & ((1u << lowBits) - 1);
        out.write(reinterpret_cast<const char*>(&low), PSeedTable::LowBytesFor(kDirectoryBases));
        out.write(reinterpret_cast<const char*>(&quarter), sizeof quarter);
    }
    out.close();
    auto mapping = std::make_shared<const ReadOnlyFileMap>(path);
    return table.Adopt(mapping, 0, mapping->Bytes().size());
}

std::vector<std::uint64_t> CandidatesOf(const PSeedSearch& search)
{
    std::vector<std::uint64_t> candidates;
    search.Candidates(candidates);
    std::sort(candidates.begin(), candidates.end());
    return candidates;
}

// Sites of a 20-base primer with every placement of up to the allowed mismatches (none among
// the bases that must match), at each of the four shifts to the sampled words, among other
// bases, are each given as a candidate, whether the bases that must match are at the primer's
// end (a plus-strand site) or its start (minus).
TEST(SeedSearch, EverySiteWithinTheMismatchesIsACandidate)
{
    TemporaryFolder folder;
    const std::string primer = BackgroundText::Filler(20, 7);
    struct Case {
        int mismatches;
        std::uint64_t exact;
    };
    const Case cases[] = {{3, 0b11ull << 18}, {3, 0b11}, {2, 0b111ull << 17}, {1, 0}, {0, 0b11ull << 18}};
    for (const Case& one : cases) {
        std::vector<std::size_t> free;
        for (std::size_t i = 0; i < primer.size(); ++i)
            if (((one.exact >> i) & 1) == 0)
                free.push_back(i);
        std::string background = BackgroundText::Filler(1000, 8);
        std::vector<std::uint64_t> sites;
        auto plant = [&](const std::vector<std::size_t>& at) {
            background += BackgroundText::Filler(17 + sites.size() % 4, static_cast<unsigned>(sites.size()));
            sites.push_back(background.size());
            background += BackgroundText::WithMismatches(primer, at);
        };
        plant({});
        for (std::size_t a = 0; a < free.size() && one.mismatches >= 1; ++a) {
            plant({free[a]});
            for (std::size_t b = a + 1; b < free.size() && one.mismatches >= 2; ++b) {
                plant({free[a], free[b]});
                for (std::size_t c = b + 1; c < free.size() && one.mismatches >= 3; ++c)
                    plant({free[a], free[b], free[c]});
            }
        }
        background += BackgroundText::Filler(1000, 9);
        PSeedTable table;
        ASSERT_TRUE(MakeTable(folder.PathOf("table" + std::to_string(one.mismatches)), background, table));
        const PSeedSearch search(table, CodesOf(primer), one.exact, one.mismatches);
        ASSERT_TRUE(search.IsPlanned());
        const std::vector<std::uint64_t> candidates = CandidatesOf(search);
        std::size_t missed = 0;
        for (std::uint64_t site : sites)
            missed += std::binary_search(candidates.begin(), candidates.end(), site) ? 0 : 1;
        EXPECT_EQ(missed, 0u) << one.mismatches << " mismatches, of " << sites.size() << " sites";
    }
}

} // namespace
