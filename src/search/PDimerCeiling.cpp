#include "search/PDimerCeiling.h"

#include "primer/ThermodynamicAlignment.h"

#include <memory>

namespace {

// The ceiling is summed in floats, the dimer's figure in doubles: the margin covers the rounding.
constexpr double kCeilingRounding = 0.01;

// Kept by this thread for the last conditions it was made for: each record of a batch would make
// the alignment's tables again otherwise.
ThermodynamicAlignment& CeilingAlignment(const AnalysisConditions& conditions)
{
    thread_local AnalysisConditions keptAt;
    thread_local std::unique_ptr<ThermodynamicAlignment> kept;
    if (!kept || !(keptAt == conditions)) {
        kept = std::make_unique<ThermodynamicAlignment>(conditions);
        keptAt = conditions;
    }
    return *kept;
}

}  // namespace

std::optional<float> PDimerCeiling::Of(std::string_view first, std::string_view second,
                                       const AnalysisConditions& conditions)
{
    if (ThermodynamicAlignment::Check(first) != ThermodynamicAlignment::Refusal::none ||
        ThermodynamicAlignment::Check(second) != ThermodynamicAlignment::Refusal::none)
        return std::nullopt;
    const double ceiling = CeilingAlignment(conditions).DimerCeiling(first, second, ThermodynamicAlignment::Mode::any);
    return float(ceiling + kCeilingRounding);
}
