// Feeds arbitrary bytes to the Parameter.tbl reader: a table it takes must hold only plain
// names, and one it refuses must leave the parameters as they were.
#include "align/PAlignParameterTable.h"
#include "align/PMSAlignParameter.h"
#include "platform/collect/RWFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    RWFile file = RWFile::fromMemory(std::string(reinterpret_cast<const char*>(data), size), "Parameter.tbl");
    PMSAlignParameter parameters;
    parameters.SetPairGap(7);
    RWCString error;
    const auto status = PAlignParameterTable::Load(file, parameters, error);
    if (status != PAlignParameterTable::Status::Loaded && parameters.GetPairGap() != 7)
        std::abort();
    if (parameters.GetDnaMatrix().length() > PMSAlignParameter::maxStoredText ||
        parameters.GetDnaMatrix().contains("/"))
        std::abort();
    return 0;
}
