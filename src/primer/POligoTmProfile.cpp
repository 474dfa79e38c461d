#include "primer/POligoTmProfile.h"

#include "primer/NearestNeighborTable.h"

#include <cmath>

namespace {

constexpr double gasConstant = 1.987;
constexpr float initiationEntropy = 15.1f;

class WindowValue {
public:
    WindowValue(const POligoTmProfile::Conditions& conditions, bool stabilityWanted)
        : stability(stabilityWanted), kelvin(conditions.freeEnergyKelvin)
    {
        const double strands = conditions.nucleicAcidPicomolar * 1e-12;
        concentrationTerm = float(gasConstant * std::log(strands / 4));
        const double ions = double(conditions.naEquivalentMillimolar) * 0.001;
        saltTerm = float(16.6 * std::log10(ions / (1 + 0.7 * ions)) - 273.15);
    }

    float operator()(float entropy, float enthalpy) const
    {
        if (stability)
            return float((double(enthalpy) - double(kelvin) * (double(entropy) - double(initiationEntropy))) / 1000.0);
        return float(double(saltTerm) - double(enthalpy) / (double(concentrationTerm) - double(entropy)));
    }

private:
    bool stability;
    float kelvin;
    float concentrationTerm;
    float saltTerm;
};

}  // namespace

POligoTmProfile::Summary POligoTmProfile::CalcOligoTm(std::string_view letters, int n, bool stability,
                                                      const Conditions& conditions, std::vector<float>* values)
{
    Summary summary;
    if (n < 2 || letters.size() < std::size_t(n))
        return summary;
    const WindowValue value(conditions, stability);
    float entropy = initiationEntropy;
    float enthalpy = 0;
    for (int i = 1; i < n; ++i) {
        const int step = NearestNeighborTable::StepIndex(letters[std::size_t(i - 1)], letters[std::size_t(i)]);
        entropy += NearestNeighborTable::Entropy(step);
        enthalpy += NearestNeighborTable::Enthalpy(step);
    }
    summary.windows = int(letters.size()) - n + 1;
    if (values)
        values->assign(std::size_t(summary.windows), 0.0f);
    float current = value(entropy, enthalpy);
    summary.minimum = summary.maximum = current;
    double total = current;
    if (values)
        (*values)[0] = current;
    for (std::size_t i = std::size_t(n); i < letters.size(); ++i) {
        const int added = NearestNeighborTable::StepIndex(letters[i - 1], letters[i]);
        const int dropped = NearestNeighborTable::StepIndex(letters[i - std::size_t(n)], letters[i - std::size_t(n) + 1]);
        entropy += NearestNeighborTable::Entropy(added);
        enthalpy += NearestNeighborTable::Enthalpy(added);
        entropy -= NearestNeighborTable::Entropy(dropped);
        enthalpy -= NearestNeighborTable::Enthalpy(dropped);
        current = value(entropy, enthalpy);
        if (current >= summary.maximum)
            summary.maximum = current;
        if (current <= summary.minimum)
            summary.minimum = current;
        total += current;
        if (values)
            (*values)[i - std::size_t(n) + 1] = current;
    }
    summary.average = total / summary.windows;
    return summary;
}
