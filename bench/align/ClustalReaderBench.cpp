// Reading a CLUSTAL file of many rows in several blocks: each row line finds its row by name.
#include "align/MSAlignmentSet.h"
#include "align/PClustalReader.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

namespace {

std::string ClustalText(int rows, int blocks)
{
    std::string text = "CLUSTAL 2.1 multiple sequence alignment\n\n\n";
    for (int block = 0; block < blocks; ++block) {
        for (int row = 0; row < rows; ++row)
            text += "sequence_" + std::to_string(row) + "      ACGTACGTAC-GTACGTACGTACGTACGTACGTACGTACGTACGTACGTACGTACGTACGT\n";
        text += "                     ** ** *******\n\n";
    }
    return text;
}

void BM_ReadTenThousandRowsInThreeBlocks(benchmark::State& state)
{
    const std::string text = ClustalText(10000, 3);
    for (auto _ : state) {
        std::istringstream in(text);
        RWCString error;
        benchmark::DoNotOptimize(PClustalReader::Read(in, "bench.aln", error));
    }
}
BENCHMARK(BM_ReadTenThousandRowsInThreeBlocks)->Unit(benchmark::kMillisecond);

} // namespace
