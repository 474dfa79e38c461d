// Feeds arbitrary text to the portable stream's reader (FuzzRoundTrip.h says what must hold).
#include "FuzzRoundTrip.h"

#include "platform/collect/RWpistream.h"
#include "platform/collect/RWpostream.h"

#include <sstream>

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
    return FuzzRoundTrip(data, size, &RestoreFrom, &StoreOf);
}
