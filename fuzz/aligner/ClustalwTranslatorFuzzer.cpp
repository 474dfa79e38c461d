// Feeds arbitrary lines of clustalw's output to the adapter's translator: every message it
// makes fits one read of the program (at most 80 bytes with its line feed) and ends the line.
#include "aligner/ClustalwTranslator.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

void Check(const std::string& message)
{
    if (message.empty() || message.size() > ClustalwTranslator::maxMessage || message.back() != '\n' ||
        message.find('\n') != message.size() - 1)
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
