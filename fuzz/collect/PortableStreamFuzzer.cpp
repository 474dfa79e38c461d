// Feeds arbitrary text to the portable stream's reader: it must restore a graph or throw
// RWExternalErr, never read out of bounds, leak, hang or allocate without bound. What it
// restores must store and restore again.
#include "FuzzGraph.h"

#include "platform/collect/RWCollectable.h"
#include "platform/collect/RWExternalErr.h"
#include "platform/collect/RWpistream.h"
#include "platform/collect/RWpostream.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

namespace {

RWCollectable* RestoreFrom(const std::string& text)
{
    std::istringstream in(text);
    RWpistream stream(in);
    RWCollectable* object = nullptr;
    stream >> object;
    return object;
}

std::string StoreOf(const RWCollectable* object)
{
    std::ostringstream out;
    RWpostream stream(out);
    stream << object;
    return out.str();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    RWCollectable* restored = nullptr;
    try {
        restored = RestoreFrom(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const RWExternalErr&) {
        return 0;
    }
    RWCollectable* again = RestoreFrom(StoreOf(restored));
    DeleteGraph(again);
    DeleteGraph(restored);
    return 0;
}
