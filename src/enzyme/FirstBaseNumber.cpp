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

std::int64_t ToUserBaseNumber(std::int64_t index, std::int32_t firstBaseNumber)
{
    const std::int64_t number = index + firstBaseNumber;
    return firstBaseNumber < 0 && number >= 0 ? number + 1 : number;
}

std::int64_t ToSequenceIndex(std::int64_t baseNumber, std::int32_t firstBaseNumber)
{
    const std::int64_t index = baseNumber - firstBaseNumber;
    return firstBaseNumber < 0 && baseNumber > 0 ? index - 1 : index;
}
