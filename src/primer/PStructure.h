#pragma once

#include "platform/collect/RWCString.h"
#include "platform/collect/RWCollectable.h"
#include "primer/PStructureLines.h"

#include <cstdint>
#include <memory>
#include <optional>

class PStructureDrawing;

// One secondary structure of a primer or pair: a hairpin, a self dimer, a
// false priming site or a cross dimer, with its free energy and the four
// lines that draw it. Sorted lists run from the most stable record. Never
// stored in a file: analysis rebuilds the lists. The lines are either given
// or drawn by a shared drawing when first asked for; copies share them.
class PStructure : public RWCollectable {
public:
    static constexpr RWClassID classId = 20613;

    PStructure() = default;
    PStructure(float freeEnergy, int loopSize, int pairedLength, RWCString line1, RWCString line2, RWCString line3,
               RWCString line4, std::int16_t threePrimeFlag, std::int16_t firstMarker, std::int16_t secondMarker,
               int reserved);
    PStructure(float freeEnergy, int loopSize, int pairedLength, std::shared_ptr<const PStructureDrawing> drawing,
               int drawingNumber, std::int16_t threePrimeFlag, std::int16_t firstMarker, std::int16_t secondMarker,
               int reserved);
    PStructure(const PStructure&) = default;
    PStructure& operator=(const PStructure&) = default;

    RWCollectable* newSpecies() const override;
    RWCollectable* copy() const override;
    RWClassID isA() const override;
    // By free energy: the more stable record sorts first.
    int compareTo(const RWCollectable* other) const override;

    float GetFreeEnergy() const { return freeEnergy; }
    int GetLoopSize() const { return loopSize; }
    int GetPairedLength() const { return pairedLength; }
    const RWCString& GetLine1() const { return Lines().line1; }
    const RWCString& GetLine2() const { return Lines().line2; }
    const RWCString& GetLine3() const { return Lines().line3; }
    const RWCString& GetLine4() const { return Lines().line4; }
    std::int16_t GetThreePrimeFlag() const { return threePrimeFlag; }
    std::int16_t GetFirstMarker() const { return firstMarker; }
    std::int16_t GetSecondMarker() const { return secondMarker; }
    // The structure's Tm in °C where the model gives one (the unified model's alignment).
    std::optional<float> GetMeltingTemperature() const { return meltingTemperature; }
    void SetMeltingTemperature(float celsius) { meltingTemperature = celsius; }
    // The drawings mark the bend of a hairpin whose line 4 begins with '|'.
    void SetLine3(RWCString line);

private:
    const PStructureLines& Lines() const;

    float freeEnergy = 0;
    [[maybe_unused]] int reserved = 0;  // carried by copies, never read
    int loopSize = 0;
    int pairedLength = 0;
    std::shared_ptr<const PStructureDrawing> drawing;
    int drawingNumber = 0;
    // Drawn on first use; a record whose lines change gets lines of its own.
    mutable std::shared_ptr<const PStructureLines> lines;
    std::int16_t firstMarker = 0;
    std::int16_t secondMarker = 0;
    std::int16_t threePrimeFlag = 0;
    std::optional<float> meltingTemperature;
};
