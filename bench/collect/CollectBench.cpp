// Speed of the collection library's hot paths: the site search's regular expression scan
// and reading and writing stored collections.
#include "platform/collect/RWCRegexp.h"
#include "platform/collect/RWCString.h"
#include "platform/collect/RWCollectableString.h"
#include "platform/collect/RWFile.h"
#include "platform/collect/RWOrdered.h"
#include "platform/collect/RWpistream.h"
#include "platform/collect/RWpostream.h"

#include <benchmark/benchmark.h>

#include <random>
#include <sstream>

namespace {

RWCString RandomDna(std::size_t length)
{
    // The fixed seed gives the same bases in every run and on every call, so equal lengths yield
    // equal texts.
    std::mt19937 generator(7);
    std::uniform_int_distribution<int> base(0, 3);
    std::string text(length, 'A');
    for (char& c : text) {
        c = "ACGT"[base(generator)];
    }
    return RWCString(text);
}

// One item of the site search: every match of a degenerate site in a long sequence.
void RegexpSiteScan(benchmark::State& state)
{
    const RWCString text = RandomDna(static_cast<std::size_t>(state.range(0)));
    const RWCRegexp site("GC[ACGT][ACGT][ACGT][ACGT][ACGT]GC");
    for (auto _ : state) {
        std::size_t matches = 0;
        // Going on from at + 1 rather than past the match also counts overlapping ones: a site at
        // 0 covers 0 to 8, and its closing GC at 7 may open the next.
        for (std::size_t at = text.index(site); at != RW_NPOS; at = text.index(site, at + 1)) {
            ++matches;
        }
        benchmark::DoNotOptimize(matches);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(RegexpSiteScan)->Arg(50000);

// The caller owns both the list and its heap-made items: clearAndDestroy frees the items, then
// delete frees the list.
RWOrdered* MakeList(std::size_t entries)
{
    auto* list = new RWOrdered;
    for (std::size_t i = 0; i < entries; ++i) {
        list->append(new RWCollectableString(RandomDna(60)));
    }
    return list;
}

void BinaryStoreRoundTrip(benchmark::State& state)
{
    RWOrdered* list = MakeList(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        RWFile file = RWFile::fromMemory("");
        file << list;
        // Writing leaves the position at the end of the data, so reading needs it set back first.
        file.SeekToBegin();
        RWOrdered* restored = nullptr;
        file >> restored;
        // The read builds a second list with items of its own; freeing it here, within the timed
        // loop, keeps memory from growing with the iterations.
        restored->clearAndDestroy();
        delete restored;
    }
    list->clearAndDestroy();
    delete list;
}
BENCHMARK(BinaryStoreRoundTrip)->Arg(1000);

void PortableStreamRoundTrip(benchmark::State& state)
{
    RWOrdered* list = MakeList(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        std::stringstream text;
        RWpostream out(text);
        out << list;
        // No rewind is needed here, since a stringstream keeps separate positions for reading and
        // writing.
        RWpistream in(text);
        RWOrdered* restored = nullptr;
        in >> restored;
        restored->clearAndDestroy();
        delete restored;
    }
    list->clearAndDestroy();
    delete list;
}
BENCHMARK(PortableStreamRoundTrip)->Arg(1000);

} // namespace
