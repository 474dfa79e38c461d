#include "background/PSeedWalk.h"

#include "background/PAllCores.h"
#include "background/PSeedTable.h"

#include <algorithm>
#include <utility>

namespace {

// Look-ups are filed by this many first bits of the run they read: a filing of a 3 Gbase
// table spans 4096 runs of the directory, 32 KiB, and their words, about 1 MiB, which a core's
// cache and its table of pages hold. More filings would scatter the filing's writes.
constexpr int kFilingBits = 12;
// The searches are filed by this many tasks, and the filings walked in this many parts.
constexpr std::size_t kFilingTasks = 8;
constexpr std::size_t kParts = 256;
constexpr std::uint64_t kAhead = 16;

} // namespace

PSeedWalk::PSeedWalk(const PSeedTable& table, const std::vector<PSeedSearch>& searches)
    : itsTable(table), itsSearches(searches)
{
    itsFilingShift = std::max(0, 2 * table.DirectoryBases() - kFilingBits);
    itsFilings = (std::size_t{1} << (2 * table.DirectoryBases())) >> itsFilingShift;
    itsPartsWalked.resize(std::min(kParts, itsFilings));
    File();
}

std::size_t PSeedWalk::FilingOf(const Filed& filed) const
{
    return static_cast<std::size_t>(itsSearches[filed.search].RunOf(filed.lookup) >> itsFilingShift);
}

// A counting sort: each task counts the look-ups of its share of the searches by filing, which
// gives each task where its look-ups of each filing go, and then makes them again to put them
// there (making them costs less than keeping them).
void PSeedWalk::File()
{
    const std::size_t tasks = std::min(kFilingTasks, itsSearches.size());
    // Where task t's next look-up of a filing goes, at filing * tasks + t: the sums run in order.
    std::vector<std::uint64_t> next(itsFilings * tasks, 0);
    auto eachLookup = [this, tasks](std::size_t task, auto&& take) {
        std::vector<PSeedSearch::Lookup> lookups;
        for (std::size_t search = task * itsSearches.size() / tasks; search < (task + 1) * itsSearches.size() / tasks;
             ++search) {
            lookups.clear();
            itsSearches[search].Lookups(lookups);
            for (const PSeedSearch::Lookup& lookup : lookups)
                take(Filed{lookup, static_cast<std::uint32_t>(search)});
        }
    };
    PAllCores::Run(tasks, [&](std::uint64_t task) {
        eachLookup(task, [&](const Filed& filed) { ++next[FilingOf(filed) * tasks + task]; });
    });
    itsFilingStart.assign(itsFilings + 1, 0);
    std::uint64_t filed = 0;
    for (std::size_t filing = 0; filing < itsFilings; ++filing) {
        itsFilingStart[filing] = filed;
        for (std::size_t task = 0; task < tasks; ++task)
            filed += std::exchange(next[filing * tasks + task], filed);
    }
    itsFilingStart[itsFilings] = filed;
    // Left unset: the tasks below touch its pages first, each its own, on all cores.
    itsFiled.reset(new Filed[filed]);
    PAllCores::Run(tasks, [&](std::uint64_t task) {
        eachLookup(task, [&](const Filed& one) { itsFiled[next[FilingOf(one) * tasks + task]++] = one; });
    });
}

// The directory is asked for kAhead look-ups ahead, and the first word of a run half as far.
void PSeedWalk::WalkPart(std::size_t part)
{
    const std::size_t parts = itsPartsWalked.size();
    const std::uint64_t from = itsFilingStart[part * itsFilings / parts];
    const std::uint64_t to = itsFilingStart[(part + 1) * itsFilings / parts];
    std::vector<Found>& found = itsPartsWalked[part];
    std::vector<std::uint64_t> starts;
    for (std::uint64_t i = from; i < to; ++i) {
        if (i + kAhead < to)
            itsTable.PrefetchRun(itsSearches[itsFiled[i + kAhead].search].RunOf(itsFiled[i + kAhead].lookup));
        if (i + kAhead / 2 < to)
            itsSearches[itsFiled[i + kAhead / 2].search].PrefetchWords(itsFiled[i + kAhead / 2].lookup);
        const Filed& filed = itsFiled[i];
        starts.clear();
        itsSearches[filed.search].Read(filed.lookup, starts);
        for (std::uint64_t start : starts)
            found.push_back({filed.search, start});
    }
}

std::vector<std::vector<std::uint64_t>> PSeedWalk::Candidates() const
{
    std::vector<std::vector<std::uint64_t>> candidates(itsSearches.size());
    for (const std::vector<Found>& found : itsPartsWalked)
        for (const Found& one : found)
            candidates[one.search].push_back(one.start);
    return candidates;
}
