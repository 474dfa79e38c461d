// The consensus of a whole alignment, and the update that follows one gap edit.
#include "align/MSAlignmentSet.h"
#include "align/PMSCollectableSeq.h"
#include "platform/collect/RWOrdered.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>

namespace {

// Related rows: one random ancestor with about one position in ten changed or gapped.
RWOrdered Rows(std::size_t count, std::size_t columns)
{
    std::mt19937 random(4711);
    const std::string bases = "ACGT";
    std::string ancestor;
    for (std::size_t i = 0; i < columns; ++i)
        ancestor += bases[random() % 4];
    RWOrdered rows;
    for (std::size_t row = 0; row < count; ++row) {
        std::string sequence = ancestor;
        for (char& c : sequence) {
            if (random() % 10 == 0)
                c = "ACGT-"[random() % 5];
        }
        sequence.back() = 'A';
        rows.append(new PMSCollectableSeq(RWCString("row" + std::to_string(row)), sequence));
    }
    return rows;
}

void BM_ConsensusOf50RowsBy10000Columns(benchmark::State& state)
{
    RWOrdered rows = Rows(50, 10000);
    MSAlignmentSet set(rows);
    for (auto _ : state) {
        set.ComputeConsensus(1, 10000);
        benchmark::DoNotOptimize(set.GetMajorityConsensus());
    }
}
BENCHMARK(BM_ConsensusOf50RowsBy10000Columns)->Unit(benchmark::kMillisecond);

// A gap inserted and taken out again mid-row, the consensus kept over all 5,000 columns:
// each iteration is two edits with their updates.
void BM_GapEditUpdateOn20RowsBy5000Columns(benchmark::State& state)
{
    RWOrdered rows = Rows(20, 5000);
    MSAlignmentSet set(rows);
    set.SetColumnRange(1, 5000);
    set.ComputeConsensus(1, 5000);
    for (auto _ : state) {
        set.InsertGap(7, 2500);
        set.RemoveGap(7, 2500);
    }
    state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(BM_GapEditUpdateOn20RowsBy5000Columns)->Unit(benchmark::kMicrosecond);

} // namespace
