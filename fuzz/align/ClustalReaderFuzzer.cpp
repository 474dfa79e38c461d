// Feeds arbitrary text to the CLUSTAL reader: it must give sound rows or refuse the input with
// a reason, never crash or hang.
#include "align/MSAlignmentSet.h"
#include "align/PClustalReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    RWCString error;
    const auto set = PClustalReader::Read(in, "fuzz.aln", error);
    if (!set) {
        if (error.isNull())
            std::abort();
        return 0;
    }
    if (set->GetRowCount() == 0 || set->GetShortestLength() == 0 || set->GetShortestLength() > set->GetLongestLength())
        std::abort();
    for (std::size_t row = 1; row <= set->GetRowCount(); ++row) {
        const RWCString sequence = set->GetRowSequence(row);
        for (char c : sequence.str()) {
            if (!((c >= 'A' && c <= 'Z') || c == '-'))
                std::abort();
        }
    }
    return 0;
}
