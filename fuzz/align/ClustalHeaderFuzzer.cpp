// Feeds arbitrary text to the CLUSTAL header check: any input gets an answer, and a blank one
// is never taken for an alignment.
#include "align/PClustalHeader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream in(text);
    const auto result = PClustalHeader::Check(in);
    if (result == PClustalHeader::Result::Clustal && text.find("CLUSTAL") == std::string::npos)
        std::abort();
    return 0;
}
