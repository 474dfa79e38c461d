#include "primer/PStructure.h"

#include "platform/collect/RWFactoryRegistration.h"

namespace {

const auto registration = RWFactoryRegistration::of<PStructure>(PStructure::classId, "PStructure");

}  // namespace

PStructure::PStructure(float energy, int loop, int paired, RWCString first, RWCString second, RWCString third,
                       RWCString fourth, std::int16_t threePrime, std::int16_t firstMark, std::int16_t secondMark,
                       int reservedValue)
    : freeEnergy(energy),
      reserved(reservedValue),
      loopSize(loop),
      pairedLength(paired),
      line1(std::move(first)),
      line2(std::move(second)),
      line3(std::move(third)),
      line4(std::move(fourth)),
      firstMarker(firstMark),
      secondMarker(secondMark),
      threePrimeFlag(threePrime)
{
}

RWCollectable* PStructure::newSpecies() const
{
    return new PStructure;
}

RWCollectable* PStructure::copy() const
{
    return new PStructure(*this);
}

RWClassID PStructure::isA() const
{
    return classId;
}

int PStructure::compareTo(const RWCollectable* other) const
{
    const float otherEnergy = static_cast<const PStructure*>(other)->freeEnergy;
    if (freeEnergy == otherEnergy)
        return 0;
    return freeEnergy < otherEnergy ? -1 : 1;
}
