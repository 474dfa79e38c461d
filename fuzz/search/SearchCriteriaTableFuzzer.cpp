// Any bytes as data/SRCHCRIT.TBL: a record that reads holds only values the program writes,
// and stores and reads back the same.
#include "platform/collect/RWFile.h"
#include "search/PSearchCriteria.h"
#include "search/PSearchCriteriaFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    RWFile input = RWFile::fromMemory(std::string(reinterpret_cast<const char*>(data), size));
    const auto criteria = PSearchCriteriaFile::Restore(input);
    if (!criteria)
        return 0;
    if (!criteria->HasValidFields())
        std::abort();
    RWFile memory = RWFile::fromMemory(std::string());
    criteria->recursiveSaveOn(memory);
    const auto again = PSearchCriteriaFile::Restore(memory);
    if (!again || std::memcmp(again->criterionMin, criteria->criterionMin, sizeof criteria->criterionMin) != 0 ||
        std::memcmp(again->useCriterion, criteria->useCriterion, sizeof criteria->useCriterion) != 0 ||
        again->spare != criteria->spare || again->stringency != criteria->stringency)
        std::abort();
    return 0;
}
