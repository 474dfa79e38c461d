// Feeds any bytes to the sequence file reader as a file of one of the layouts' kinds.
#include "support/HeadlessSequenceDoc.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    HeadlessSequenceDoc headless(1 + data[0] % 3);
    headless.ImportFile(data[0] & 0x80 ? "/fuzz/page.htm" : "/fuzz/input.seq",
                        std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    return 0;
}
