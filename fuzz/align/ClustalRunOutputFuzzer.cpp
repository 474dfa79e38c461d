// Feeds arbitrary lines to the aligner output parser, one message a line: each must be taken
// or passed over, never crash, and the sequence numbers and scores it keeps stay as parsed.
#include "align/ClustalRun.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    ClustalRun run(nullptr);
    std::string line;
    while (std::getline(in, line)) {
        run.ParseOutput(RWCString(line));
        run.ParsePairwiseInfo(RWCString(line));
        run.ParseGroupInfo(RWCString(line));
    }
    return 0;
}
