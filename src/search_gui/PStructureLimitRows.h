#pragma once

#include "platform/classlib/PWR_CView.h"
#include "search/PStructureLimits.h"

class PWR_CSubview;
class PWR_CText;
class PWR_NCheckBox;
class PWR_PNLineText;

// The two rows of the Dimer/Hairpin criterion that limit the most stable hairpin and self dimer:
// by free energy, and by structure Tm below the primer's own. The classic model has no structure
// Tm, so there the Tm row stays disabled and says why. The views belong to the box they lie in.
class PStructureLimitRows {
public:
    static constexpr const char* kClassicReason = "(only the unified model gives a structure Tm)";

    // Places the rows in box from top, their switches at left.
    PStructureLimitRows(PWR_CSubview* box, UNITS top, UNITS left, bool unified);

    void Show(const PStructureLimits& limits);
    // The limits as the rows hold them; the Tm row keeps what it was shown under the classic model.
    PStructureLimits Read() const;
    // With the criterion's switch: the rows follow it (the Tm row only under the unified model).
    void Enable(bool on);
    UNITS Bottom() const { return bottom; }

    PWR_NCheckBox* GetFreeEnergySwitch() const { return freeEnergySwitch; }
    PWR_PNLineText* GetFreeEnergyField() const { return freeEnergyField; }
    PWR_NCheckBox* GetTmMarginSwitch() const { return tmMarginSwitch; }
    PWR_PNLineText* GetTmMarginField() const { return tmMarginField; }
    // Null under the unified model.
    PWR_CText* GetReason() const { return reason; }

private:
    UNITS BuildRow(PWR_CSubview* box, UNITS top, UNITS left, const char* before, const char* after,
                   PWR_NCheckBox*& toggle, PWR_PNLineText*& field);

    bool unified;
    PStructureLimits shown;
    PWR_NCheckBox* freeEnergySwitch = nullptr;
    PWR_PNLineText* freeEnergyField = nullptr;
    PWR_NCheckBox* tmMarginSwitch = nullptr;
    PWR_PNLineText* tmMarginField = nullptr;
    PWR_CText* reason = nullptr;
    UNITS bottom = 0;
};
