#include "primer/POligoTmProfile.h"

#include "primer/NearestNeighborTable.h"
#include "primer/UnifiedMeltingModel.h"

#include <algorithm>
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

// The unified table's step sums are whole numbers, so sliding them loses nothing. The sums take
// each letter's base once, as it enters at either end. The window owns no model, so that the
// compiler keeps it in registers.
class UnifiedWindow {
public:
    UnifiedWindow(std::string_view letters, int length) : letters(letters)
    {
        duplex.length = length;
        firstBase = BaseAt(0);
        lastBase = firstBase;
        duplex.gcCount = IsGcBase(firstBase);
        for (std::size_t i = 1; i < std::size_t(length); ++i)
            AddLast(BaseAt(i));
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

    const UnifiedNearestNeighborTable::Duplex& Described()
    {
        duplex.firstGc = IsGcBase(firstBase) != 0;
        duplex.lastGc = IsGcBase(lastBase) != 0;
        // Only a strand whose two outer pairs of bases pair can pair with itself; the test of both
        // at once, free of branches, leaves the few that pass to be checked whole.
        const std::size_t last = first + std::size_t(duplex.length) - 1;
        const bool outerPairsPair = (firstBase + lastBase == 3) & (BaseAt(first + 1) + BaseAt(last - 1) == 3);
        duplex.selfComplementary = outerPairsPair && UnifiedNearestNeighborTable::IsSelfComplementary(
                                                         letters.substr(first, std::size_t(duplex.length)));
        return duplex;
    }

    float Stability(float kelvin) const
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
    UnifiedNearestNeighborTable::Duplex duplex;
    std::size_t first = 0;
    int firstBase = 0;
    int lastBase = 0;
};

// The least, greatest and sum of the windows' values from the first one's, kept apart from the
// summary returned so that they stay in registers.
class Tally {
public:
    explicit Tally(float first) : minimum(first), maximum(first) { total += first; }

    // No value is -0: each is a whole number or a figure near 273.15 less 273.15, and a difference
    // that is not 0 lies far above the smallest float. So max and min, which keep the first of
    // equals, keep the same figures as comparisons that take the later; a NaN both pass over.
    void Add(float value)
    {
        maximum = std::max(maximum, value);
        minimum = std::min(minimum, value);
        total += value;
    }

    void Into(POligoTmProfile::Summary& summary) const
    {
        summary.minimum = minimum;
        summary.maximum = maximum;
        summary.average = total / summary.windows;
    }

private:
    float minimum;
    float maximum;
    double total = 0;
};

UnifiedMeltingModel ModelFor(std::size_t windows, int length, const AnalysisConditions& conditions)
{
    UnifiedMeltingModel model(conditions);
    // A table of the salt terms pays where the windows outnumber its entries; the figures stay the same.
    if (std::size_t(length) * std::size_t(length + 1) / 2 <= windows)
        model.TabulateSaltCorrection(length);
    return model;
}

}  // namespace

POligoTmProfile::Summary POligoTmProfile::CalcUnified(std::string_view letters, int n, bool stability,
                                                      const Conditions& conditions, std::vector<float>* values)
{
    Summary summary;
    summary.windows = int(letters.size()) - n + 1;
    if (values)
        values->assign(std::size_t(summary.windows), 0.0f);
    const UnifiedMeltingModel model = ModelFor(std::size_t(summary.windows), n, conditions.thermodynamics);
    UnifiedWindow window(letters, n);
    const auto valueOf = [&] {
        return stability ? window.Stability(conditions.freeEnergyKelvin)
                         : float(model.MeltingTemperature(window.Described()));
    };
    const float first = valueOf();
    Tally tally(first);
    if (values)
        values->front() = first;
    for (std::size_t start = 1; start < std::size_t(summary.windows); ++start) {
        window.Slide(start);
        const float value = valueOf();
        tally.Add(value);
        if (values)
            (*values)[start] = value;
    }
    tally.Into(summary);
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
