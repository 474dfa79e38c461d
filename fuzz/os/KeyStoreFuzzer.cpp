// Feeds arbitrary text to the key store's reader: every value it takes has a plain name and
// writes back to a text that reads as the same values.
#include "platform/os/OsKeyStore.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const auto values = OsKeyStore::Parse(in);
    std::ostringstream written;
    for (const auto& [name, value] : values) {
        if (name.empty() || name.size() > 64 || name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_") != std::string::npos)
            std::abort();
        written << name << '=' << value << '\n';
    }
    std::istringstream again(written.str());
    if (OsKeyStore::Parse(again) != values)
        std::abort();
    return 0;
}
