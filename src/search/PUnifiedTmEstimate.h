#pragma once

#include "primer/UnifiedMeltingModel.h"

#include <array>
#include <cstddef>
#include <vector>

// The unified model's Tm of a window from tables of the terms besides its stacks, made once per
// search: a few operations where the model's own figure takes many. It adds the terms in another
// order, so it may differ from the model's figure, by far less than kError; a window whose level
// it leaves in doubt is figured exactly. Only for a strand that does not pair with itself, with ions.
class PUnifiedTmEstimate {
public:
    // Degrees; the figures differ by less than a thousandth of that.
    static constexpr float kError = 1e-3f;

    PUnifiedTmEstimate(const UnifiedMeltingModel& model, int longest);

    // The terms of a window's ends and length.
    struct EndTerms {
        double entropy;
        double enthalpy;
    };

    // From the stacks' sums as the nearest-neighbour table gives them (positive), whole numbers, and
    // the terms of the window's ends and length and of its GC count, which a caller of many windows
    // reads from rows of its own made once.
    static double Of(double enthalpy, double entropyTenths, const EndTerms& ends, double inverseSalt)
    {
        const double entropy = ends.entropy - 0.1 * entropyTenths;
        const double duplexEnthalpy = ends.enthalpy - enthalpy;
        // 1 / (entropy / enthalpy + inverseSalt) with one division, the slowest step of a window.
        return duplexEnthalpy / (entropy + inverseSalt * duplexEnthalpy) - kKelvinOffset;
    }
    EndTerms EndsOf(int length, bool firstGc, bool lastGc) const
    {
        const std::size_t ends = std::size_t(firstGc) * 2 + std::size_t(lastGc);
        return {itsEndEntropy[ends] + itsLengthEntropy[std::size_t(length)], itsEndEnthalpy[ends]};
    }
    double InverseSaltOf(int length, int gcCount) const
    {
        return itsInverseSalt[std::size_t(length) * itsStride + std::size_t(gcCount)];
    }

private:
    static constexpr double kKelvinOffset = 273.15;

    std::array<double, 4> itsEndEnthalpy{};
    std::array<double, 4> itsEndEntropy{};
    std::vector<double> itsLengthEntropy;
    // By length and GC count, a row of itsStride for each length.
    std::vector<double> itsInverseSalt;
    std::size_t itsStride;
};
