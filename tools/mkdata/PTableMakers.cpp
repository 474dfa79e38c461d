#include "mkdata/PTableMakers.h"

#include "mkdata/PPreferencesMaker.h"

std::vector<std::unique_ptr<PTableMaker>> AllTableMakers()
{
    std::vector<std::unique_ptr<PTableMaker>> makers;
    makers.push_back(std::make_unique<PPreferencesMaker>());
    return makers;
}
