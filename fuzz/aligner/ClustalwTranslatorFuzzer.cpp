// Feeds arbitrary lines of clustalw's output to the adapter's translator: every message it
// makes is one line that fits one read of the program (at most 80 bytes with the line feed
// that the writer puts after it).
#include "aligner/ClustalwTranslator.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

void Check(const std::string& message)
{
    if (message.empty() || message.size() + 1 > ClustalwTranslator::maxMessage || message.find('\n') != std::string::npos)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    ClustalwTranslator translator;
    std::string line;
    while (std::getline(in, line)) {
        if (const auto message = translator.Translate(line))
            Check(*message);
        Check(ClustalwTranslator::ErrorMessage(line));
    }
    return 0;
}
