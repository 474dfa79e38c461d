/*
 * Checks the ranges of the structure limits and stores them as an optional tagged block, whose
 * fields are written and read in the same order.
 */
#include "search/PStructureLimits.h"

#include "platform/collect/RWExternalErr.h"
#include "platform/collect/RWFile.h"

#include <cmath>
#include <cstring>
#include <string>

bool PStructureLimits::HasValidFields() const
{
    return std::isfinite(leastFreeEnergy) && leastFreeEnergy >= kMostStableLimit && leastFreeEnergy <= 0 &&
           std::isfinite(tmMargin) && tmMargin >= 0 && tmMargin <= kWidestMargin;
}

void PStructureLimits::WriteTagged(RWFile& file) const
{
    // A changed figure is stored even while its switch is off, since the comparison takes in every
    // field.
    if (*this == PStructureLimits{})
        return;
    file.Write(kTag, sizeof kTag);
    file.Write(static_cast<unsigned char>(useFreeEnergy));
    file.Write(leastFreeEnergy);
    file.Write(static_cast<unsigned char>(useTmMargin));
    file.Write(tmMargin);
}

void PStructureLimits::ReadTaggedIfThere(RWFile& file)
{
    *this = {};
    const long start = file.CurOffset();
    char tag[sizeof kTag] = {};
    if (file.RemainingBytes() < sizeof tag)
        return;
    file.Read(tag, sizeof tag);
    if (std::memcmp(tag, kTag, sizeof kTag) != 0) {
        file.SeekTo(start);
        return;
    }
    unsigned char freeEnergySwitch = 0;
    unsigned char marginSwitch = 0;
    file.Read(freeEnergySwitch);
    file.Read(leastFreeEnergy);
    file.Read(marginSwitch);
    file.Read(tmMargin);
    useFreeEnergy = freeEnergySwitch != 0;
    useTmMargin = marginSwitch != 0;
    // The fields are already overwritten when this throws, so the object then holds the damaged
    // values. A switch byte of 2 counts as damage, though it would convert to on.
    if (freeEnergySwitch > 1 || marginSwitch > 1 || !HasValidFields())
        throw RWExternalErr(std::string(file.GetName()) + ": the structure limits hold values out of range");
}
