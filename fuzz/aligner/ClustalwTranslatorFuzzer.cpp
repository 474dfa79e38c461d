// Feeds arbitrary lines of clustalw's output to the adapter's translator: every message it
// makes is one line that fits one read of the program (at most 80 bytes with the line feed
// that the writer puts after it), and the line written holds no control byte before its end.
#include "aligner/ClustalwTranslator.h"
#include "aligner/ProtocolWriter.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

void Check(const std::string& message)
{
    if (message.empty() || message.size() + 1 > ClustalwTranslator::maxMessage)
        std::abort();
    const std::string line = ProtocolWriter::LineOf(message);
    const bool controlInside = std::any_of(line.begin(), line.end() - 1, [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
    if (line.size() != message.size() + 1 || line.back() != '\n' || controlInside)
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
