#pragma once

#include "store/POffTargetSettings.h"

#include <memory>
#include <string>

class PBackgroundIndex;

// The background genome a panel's amplicons are checked against: a pair's products there other
// than its own amplicon. Off unless the settings name files that can be read.
class PTileBackground {
public:
    explicit PTileBackground(const POffTargetSettings& settings);
    ~PTileBackground();

    bool IsOn() const { return itsIndex != nullptr; }
    // Whether a pair making products is left out rather than noted.
    bool Drops() const { return IsOn() && itsSettings.action == POffTargetSettings::kDrop; }
    // The products of the pair (5' to 3', plain letters) other than one of the amplicon's own bases.
    int OffTargets(const std::string& left, const std::string& right, const std::string& amplicon) const;

private:
    POffTargetSettings itsSettings;
    std::shared_ptr<const PBackgroundIndex> itsIndex;
};
