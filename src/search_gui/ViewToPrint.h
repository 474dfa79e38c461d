#pragma once
// A collectable of two values and a point that the collectable factory can make by its class
// id or its name. Nothing gives the values a meaning.
#include "platform/classlib/PWR_CPoint.h"
#include "platform/collect/RWCollectable.h"

#include <cstdint>

class ViewToPrint : public RWCollectable {
public:
    static constexpr RWClassID classId = 20621;

    ViewToPrint() = default;

    RWCollectable* newSpecies() const override;
    RWCollectable* copy() const override;
    RWClassID isA() const override;

    std::int32_t GetFirstValue() const { return firstValue; }
    const PWR_CPoint& GetPoint() const { return point; }
    std::int32_t GetSecondValue() const { return secondValue; }

private:
    std::int32_t firstValue = 0;
    PWR_CPoint point;
    std::int32_t secondValue = 0;
};
