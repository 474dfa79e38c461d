#pragma once
// Builds the bytes of a PSeedTable from a background's index without holding the table: the
// words are counted in one pass, which gives the directory, then gathered in passes over the
// index, each of a bounded share of the entries (those of a run of directory buckets), sorted
// and handed on. Memory thus stays near the directory and a pass's words, which take half a byte
// a base at most (beyond kFewestPassEntries) and never more than kPassEntries words, whatever
// the background's size; the pages of a mapped index are let go as each pass has read them.
// Every pass reads the whole index, so that they are kept few: four for most backgrounds. Every
// pass runs on all cores.

#include "background/PSeedTable.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

class PBackgroundIndex;

class PSeedTableBuilder {
public:
    // The most entries gathered at once: eight bytes each. A pass of a smaller background holds
    // a base's share of them, one in 16 bases, but not fewer than kFewestPassEntries.
    static constexpr std::uint64_t kPassEntries = std::uint64_t{256} << 20;
    static constexpr std::uint64_t kFewestPassEntries = std::uint64_t{1} << 20;
    static constexpr std::uint64_t kBasesAPassEntry = 16;

    explicit PSeedTableBuilder(const PBackgroundIndex& index);

    // The table's size in bytes, known once Count has run.
    std::uint64_t Count();
    std::uint64_t Size() const;
    // How many passes Write makes, known once Count has run.
    std::uint64_t Passes() const { return itsPasses.size(); }
    // Hands the bytes on in pieces; progress(passes done) after each pass. False when put or
    // progress returned false, which stops the work.
    bool Write(const std::function<bool(std::string_view)>& put,
               const std::function<bool(std::uint64_t)>& progress) const;

private:
    struct Pass {
        std::uint64_t firstBucket;
        std::uint64_t endBucket;
    };

    // Calls word(key, position) for each sampled word of the positions [from, to) that is kept.
    template <typename Word>
    void ForEachWord(std::uint64_t from, std::uint64_t to, Word&& word) const;
    // Runs task on [from, to) of the sampled positions, cut in pieces across the cores.
    void Spread(const std::function<void(std::uint64_t, std::uint64_t)>& task) const;
    std::vector<std::uint64_t> Gather(const Pass& pass) const;
    std::uint64_t EntryBytes() const { return static_cast<std::uint64_t>(PSeedTable::LowBytesFor(itsDirectoryBases)) + 4; }

    const PBackgroundIndex& itsIndex;
    std::uint64_t itsWordEnd = 0;  // no word starts at or past it
    std::uint64_t itsPassEntries = 0;
    int itsDirectoryBases = 0;
    int itsLowBits = 0;
    std::vector<std::uint64_t> itsDirectory;
    std::vector<Pass> itsPasses;
};
