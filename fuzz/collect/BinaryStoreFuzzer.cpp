// Feeds arbitrary bytes to the binary store's reader (FuzzRoundTrip.h says what must hold).
#include "FuzzRoundTrip.h"

#include "platform/collect/RWFile.h"

namespace {

RWCollectable* RestoreFrom(std::string bytes)
{
    RWFile file = RWFile::fromMemory(std::move(bytes));
    RWCollectable* object = nullptr;
    file >> object;
    return object;
}

std::string StoreOf(const RWCollectable* object)
{
    RWFile file = RWFile::fromMemory("");
    file << object;
    return file.bytes();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return FuzzRoundTrip(data, size, &RestoreFrom, &StoreOf);
}
