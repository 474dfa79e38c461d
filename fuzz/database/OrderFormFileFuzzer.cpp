// Feeds arbitrary bytes to the order form file reader: it must give eleven texts within their
// limits that write back to the same bytes, or refuse the file by its name, never crash.
#include "database/POrderFormFile.h"
#include "platform/collect/RWFile.h"
#include "platform/collect/TextLength.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const POrderFormFile::Loaded loaded = POrderFormFile::Parse(bytes, "fuzz.ord");
    if (!loaded.texts) {
        if (loaded.error != "fuzz.ord is not a Synthesis Form file or is corrupt.")
            std::abort();
        return 0;
    }
    RWFile again = RWFile::fromMemory("");
    for (std::size_t field = 0; field < POrderFormFile::kFieldCount; ++field) {
        const std::string& text = (*loaded.texts)[field];
        if (TextLength::Of(text) > POrderFormFile::LimitOf(static_cast<POrderFormFile::Field>(field)))
            std::abort();
        again.WriteString(text);
    }
    if (again.bytes() != bytes)
        std::abort();
    return 0;
}
