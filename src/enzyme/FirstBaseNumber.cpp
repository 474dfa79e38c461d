#include "enzyme/FirstBaseNumber.h"

namespace {

FirstBaseNumberSource currentSource = nullptr;

} // namespace

void SetFirstBaseNumberSource(FirstBaseNumberSource source)
{
    currentSource = source;
}

std::int32_t GetCurrentFirstBaseNumber()
{
    const std::int32_t number = currentSource ? currentSource() : 1;
    return number == 0 ? 1 : number;
}
