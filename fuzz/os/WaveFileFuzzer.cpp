// Feeds arbitrary bytes to the wave file reader: a file it takes must be 8- or 16-bit PCM whose
// samples lie inside the file; nothing may read past the bytes.
#include "platform/os/OsWaveFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::uint8_t> bytes(data, data + size);
    const auto wave = OsWaveFile::Parse(bytes);
    if (!wave)
        return 0;
    const int bits = wave->GetBitsPerSample();
    if ((bits != 8 && bits != 16) || wave->GetChannels() < 1 || wave->GetChannels() > 8 || wave->GetSampleRate() <= 0 ||
        wave->GetSamples().size() > size ||
        wave->GetFrameCount() * static_cast<std::size_t>(wave->GetChannels()) * static_cast<std::size_t>(bits / 8) >
            wave->GetSamples().size())
        std::abort();
    return 0;
}
