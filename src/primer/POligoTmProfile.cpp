#include "primer/POligoTmProfile.h"

#include "primer/NearestNeighborTable.h"
#include "primer/UnifiedMeltingModel.h"

#include <cmath>

namespace {

constexpr float initiationEntropy = 15.1f;

class WindowValue {
public:
    WindowValue(const POligoTmProfile::Conditions& conditions, bool stabilityWanted)
        : stability(stabilityWanted), kelvin(conditions.freeEnergyKelvin)
    {
        const double strands = conditions.nucleicAcidPicomolar * 1e-12;
        concentrationTerm = float(NearestNeighborTable::gasConstant * std::log(strands / 4));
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

// The unified table's step sums are whole numbers, so sliding them loses nothing. Each letter's
// base is looked up once, as it enters at either end.
class UnifiedWindow {
public:
    UnifiedWindow(std::string_view letters, int length, const POligoTmProfile::Conditions& conditions)
        : letters(letters), model(conditions.thermodynamics), kelvin(conditions.freeEnergyKelvin)
    {
        duplex.length = length;
        firstBase = BaseAt(0);
        lastBase = firstBase;
        duplex.gcCount = IsGcBase(firstBase);
        for (std::size_t i = 1; i < std::size_t(length); ++i)
            AddLast(BaseAt(i));
        // A table of the salt terms pays where the windows outnumber its entries; the figures stay the same.
        const std::size_t windows = letters.size() - std::size_t(length) + 1;
        if (std::size_t(length) * std::size_t(length + 1) / 2 <= windows)
            model.TabulateSaltCorrection(length);
    }

    void Slide(std::size_t start)
    {
        const int secondBase = BaseAt(start);
        const int step = 4 * firstBase + secondBase;
        duplex.enthalpy -= UnifiedNearestNeighborTable::Enthalpy(step);
        duplex.entropyTenths -= UnifiedNearestNeighborTable::EntropyTenths(step);
        duplex.gcCount -= IsGcBase(firstBase);
        firstBase = secondBase;
        AddLast(BaseAt(start + std::size_t(duplex.length) - 1));
        first = start;
    }

    float Tm()
    {
        duplex.firstGc = IsGcBase(firstBase) != 0;
        duplex.lastGc = IsGcBase(lastBase) != 0;
        // Only ends that pair with each other can open a strand that pairs with itself.
        duplex.selfComplementary = firstBase + lastBase == 3 &&
                                   UnifiedNearestNeighborTable::IsSelfComplementary(
                                       letters.substr(first, std::size_t(duplex.length)));
        return float(model.MeltingTemperature(duplex));
    }

    float Stability() const
    {
        return float((duplex.enthalpy - double(kelvin) * duplex.entropyTenths / 10.0) / 1000.0);
    }

private:
    int BaseAt(std::size_t at) const { return NearestNeighborTable::BaseIndex(letters[at]); }
    // C and G are bases 1 and 2.
    static int IsGcBase(int base) { return unsigned(base - 1) < 2 ? 1 : 0; }

    void AddLast(int base)
    {
        const int step = 4 * lastBase + base;
        duplex.enthalpy += UnifiedNearestNeighborTable::Enthalpy(step);
        duplex.entropyTenths += UnifiedNearestNeighborTable::EntropyTenths(step);
        duplex.gcCount += IsGcBase(base);
        lastBase = base;
    }

    std::string_view letters;
    UnifiedMeltingModel model;
    float kelvin;
    UnifiedNearestNeighborTable::Duplex duplex;
    std::size_t first = 0;
    int firstBase = 0;
    int lastBase = 0;
};

void Record(POligoTmProfile::Summary& summary, double& total, std::size_t window, float value,
            std::vector<float>* values)
{
    if (window == 0 || value >= summary.maximum)
        summary.maximum = value;
    if (window == 0 || value <= summary.minimum)
        summary.minimum = value;
    total += value;
    if (values)
        (*values)[window] = value;
}

}  // namespace

POligoTmProfile::Summary POligoTmProfile::CalcUnified(std::string_view letters, int n, bool stability,
                                                      const Conditions& conditions, std::vector<float>* values)
{
    Summary summary;
    summary.windows = int(letters.size()) - n + 1;
    if (values)
        values->assign(std::size_t(summary.windows), 0.0f);
    UnifiedWindow window(letters, n, conditions);
    double total = 0;
    for (std::size_t start = 0; start < std::size_t(summary.windows); ++start) {
        if (start > 0)
            window.Slide(start);
        Record(summary, total, start, stability ? window.Stability() : window.Tm(), values);
    }
    summary.average = total / summary.windows;
    return summary;
}

POligoTmProfile::Summary POligoTmProfile::CalcOligoTm(std::string_view letters, int n, bool stability,
                                                      const Conditions& conditions, std::vector<float>* values)
{
    Summary summary;
    if (n < 2 || letters.size() < std::size_t(n))
        return summary;
    if (conditions.thermodynamics.model == ThermodynamicModel::unified)
        return CalcUnified(letters, n, stability, conditions, values);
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
