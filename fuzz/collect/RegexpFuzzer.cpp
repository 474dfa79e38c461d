// Feeds arbitrary patterns and texts to the regular expressions: compiling and searching
// must stay within bounds and take time in proportion to text times pattern. The input is
// the pattern, a zero byte, then the text.
#include "platform/collect/RWCRegexp.h"
#include "platform/collect/RWCString.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    if (split == std::string_view::npos) {
        return 0;
    }
    const RWCString pattern(input.substr(0, split));
    const RWCString text(input.substr(split + 1));
    const RWCRegexp regexp(pattern);
    std::size_t length = 0;
    for (std::size_t at = text.index(regexp, &length); at != RW_NPOS;
         at = text.index(regexp, &length, at + 1)) {
        if (at + length > text.length()) {
            __builtin_trap();
        }
    }
    return 0;
}
