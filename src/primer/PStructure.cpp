/*
 * Holds one structure's numbers together with its four text lines, which are either given at once
 * or drawn on demand. A record made with a drawing keeps only the shared drawing and its number in
 * it until a getter calls Lines, which draws and keeps the result. The registration at the top
 * ties the class to its classId.
 */
#include "primer/PStructure.h"

#include "platform/collect/RWFactoryRegistration.h"
#include "primer/PStructureDrawing.h"

namespace {

const auto structureRegistration = RWFactoryRegistration::of<PStructure>(PStructure::classId, "PStructure");

}  // namespace

PStructure::PStructure(float energy, int loop, int paired, RWCString first, RWCString second, RWCString third,
                       RWCString fourth, std::int16_t threePrime, std::int16_t firstMark, std::int16_t secondMark,
                       int reservedValue)
    : freeEnergy(energy),
      reserved(reservedValue),
      loopSize(loop),
      pairedLength(paired),
      lines(std::make_shared<const PStructureLines>(
          PStructureLines{std::move(first), std::move(second), std::move(third), std::move(fourth)})),
      firstMarker(firstMark),
      secondMarker(secondMark),
      threePrimeFlag(threePrime)
{
}

PStructure::PStructure(float energy, int loop, int paired, std::shared_ptr<const PStructureDrawing> linesDrawing,
                       int number, std::int16_t threePrime, std::int16_t firstMark, std::int16_t secondMark,
                       int reservedValue)
    : freeEnergy(energy),
      reserved(reservedValue),
      loopSize(loop),
      pairedLength(paired),
      drawing(std::move(linesDrawing)),
      drawingNumber(number),
      firstMarker(firstMark),
      secondMarker(secondMark),
      threePrimeFlag(threePrime)
{
}

// A record made without lines or a drawing has four empty lines.
const PStructureLines& PStructure::Lines() const
{
    // Filling the cache inside a const method changes the record without a lock, so two threads
    // must not make the first request on one record together. A copy taken before this point draws
    // its own lines later.
    if (!lines)
        lines = std::make_shared<const PStructureLines>(drawing ? drawing->Draw(drawingNumber) : PStructureLines{});
    return *lines;
}

void PStructure::SetLine3(RWCString line)
{
    // The lines may be shared with copies of this record, so a changed set replaces the pointer
    // and the copies keep the old text. References obtained earlier from the line getters may
    // dangle afterwards.
    PStructureLines changed = Lines();
    changed.line3 = std::move(line);
    lines = std::make_shared<const PStructureLines>(std::move(changed));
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
    // The cast is unchecked: other must be a PStructure.
    const float otherEnergy = static_cast<const PStructure*>(other)->freeEnergy;
    if (freeEnergy == otherEnergy)
        return 0;
    return freeEnergy < otherEnergy ? -1 : 1;
}
