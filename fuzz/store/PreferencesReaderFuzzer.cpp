// Any bytes as data/PREF.TBL: a file that reads must store and read back the same.
#include "store/PPreferences.h"
#include "store/PPreferencesFile.h"
#include "platform/collect/RWFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto preferences = PPreferencesFile::RestoreFromBytes(std::string(reinterpret_cast<const char*>(data), size));
    if (!preferences)
        return 0;
    RWFile memory = RWFile::fromMemory(std::string());
    memory << static_cast<const RWCollectable*>(preferences.get());
    const auto again = PPreferencesFile::RestoreFromBytes(memory.bytes());
    if (!again || again->recentFilePaths != preferences->recentFilePaths ||
        again->reservedTexts != preferences->reservedTexts || again->runningProcessId != preferences->runningProcessId)
        std::abort();
    return 0;
}
