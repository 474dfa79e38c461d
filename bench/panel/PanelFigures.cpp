/*
 * Works out the figures of a primer scheme in up to three steps, each deeper depth including the
 * ones before it. Coverage is counted here from the amplicons' inserts, while melting temperatures
 * and dimers come from running oligotm and ntthal and reading the numbers in their output. The
 * constructor does all the work and leaves the results in the public fields; a step that is not
 * asked for leaves its fields at their initial values. Both programs get their ions from the same
 * Reaction, so their figures belong to the same conditions.
 */
#include "PanelFigures.h"

#include "support/ProgramRun.h"
#include "support/TemporaryFolder.h"

#include <algorithm>
#include <cstdlib>
#include <future>
#include <sstream>

namespace {

// The table text in PanelYardstickBench names 37 C as well and has to change with this.
constexpr const char* kDimerTemperature = "37";

// The value at the share q of the sorted values, between the two nearest ranks.
double Quantile(std::vector<double> values, double q)
{
    // The values must not be empty, or size() - 1 would wrap round. For 50, 60, 70, 80 and q = 0.9
    // the rank is 2.7, which gives 70 + 0.7 * 10 = 77.
    std::sort(values.begin(), values.end());
    const double rank = q * double(values.size() - 1);
    const std::size_t below = std::size_t(rank);
    // At q = 1 the rank is already the last index, so the upper neighbour is held there.
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (rank - double(below)) * (values[above] - values[below]);
}

// Gives five figures, or none for no values; callers that index the result check its size first.
std::vector<double> Quantiles(const std::vector<double>& values)
{
    std::vector<double> figures;
    if (!values.empty())
        for (const double q : {0.0, 0.1, 0.5, 0.9, 1.0})
            figures.push_back(Quantile(values, q));
    return figures;
}

std::string Shown(double value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

// ntthal's most stable dimer among the pairs of one file, in kcal/mol.
double NtthalWorst(const std::vector<std::string>& ions, const std::string& mode, const std::string& pairs)
{
    std::vector<std::string> words = {"ntthal", "-i", "-a", mode, "-t", kDimerTemperature};
    words.insert(words.end(), ions.begin(), ions.end());
    // The last argument is the path of the pairs file, not its text, so the file must be complete
    // before this runs.
    const ProgramRun run = ProgramRun::Of(words, pairs);
    double worst = 0;
    // The number follows the five characters of the label and is in cal/mol: -8500 becomes -8.5.
    // Starting from 0, the minimum passes over positive energies.
    for (std::size_t found = run.output.find("dG = "); found != std::string::npos;
         found = run.output.find("dG = ", found + 5))
        worst = std::min(worst, std::strtod(run.output.c_str() + found + 5, nullptr) / 1000);
    return worst;
}

}  // namespace

std::vector<std::string> PanelFigures::Reaction::Ions() const
{
    return {"-mv", Shown(monovalentMm), "-dv", Shown(magnesiumMm), "-n", Shown(dntpMm), "-d", Shown(strandNm)};
}

std::string PanelFigures::Reaction::Text() const
{
    return "SantaLucia 1998, salt correction " + std::string(saltCorrection == 2 ? "Owczarzy 2004" : "SantaLucia 1998") +
           ", " + Shown(monovalentMm) + " mM monovalent, " + Shown(magnesiumMm) + " mM Mg2+, " + Shown(dntpMm) +
           " mM dNTP, " + Shown(strandNm) + " nM";
}

PanelFigures::PanelFigures(const SchemePrimers& scheme, const std::string& reference, const Reaction& reaction,
                           Depth depth)
{
    FigureCoverage(scheme, reference.size());
    if (depth != Depth::kCoverage)
        FigureTm(scheme, reaction);
    if (depth == Depth::kDimers)
        FigureDimers(scheme, reaction);
}

void PanelFigures::FigureCoverage(const SchemePrimers& scheme, std::size_t referenceLength)
{
    const std::vector<SchemePrimers::Amplicon> all = scheme.GetAmplicons();
    amplicons = all.size();
    if (all.empty() || referenceLength == 0)
        return;
    // One flag per base, so a base under two overlapping inserts counts once.
    std::vector<bool> covered(referenceLength, false);
    firstInsertBase = long(referenceLength);
    for (const SchemePrimers::Amplicon& amplicon : all) {
        firstInsertBase = std::min(firstInsertBase, amplicon.insertStart);
        lastInsertBase = std::max(lastInsertBase, amplicon.insertEnd);
        for (long base = amplicon.insertStart; base < std::min(amplicon.insertEnd, long(referenceLength)); ++base)
            covered[std::size_t(base)] = true;
    }
    const auto count = [&](long from, long to) { return double(std::count(covered.begin() + from, covered.begin() + to, true)); };
    // With inserts 30-400 and 450-830 on 1,000 bases, 750 bases are covered: 750 / 800 = 0.9375
    // here and 0.75 of the reference below.
    insertCoverage = lastInsertBase > firstInsertBase ? count(firstInsertBase, lastInsertBase) / double(lastInsertBase - firstInsertBase) : 0;
    referenceCoverage = count(0, long(referenceLength)) / double(referenceLength);
}

void PanelFigures::FigureTm(const SchemePrimers& scheme, const Reaction& reaction)
{
    std::vector<double> tms, lengths;
    for (const SchemePrimers::Primer& primer : scheme.GetPrimers()) {
        std::vector<std::string> words = {"oligotm", "-tp", "1", "-sc", std::to_string(reaction.saltCorrection)};
        const std::vector<std::string> ions = reaction.Ions();
        words.insert(words.end(), ions.begin(), ions.end());
        words.push_back(primer.letters);
        const ProgramRun run = ProgramRun::Of(words);
        // A primer that oligotm fails on gives no Tm, but its length still counts, so the two sets
        // of quantiles can rest on different numbers of primers.
        if (run.status == 0)
            tms.push_back(std::strtod(run.output.c_str(), nullptr));
        lengths.push_back(double(primer.letters.size()));
    }
    tmQuantiles = Quantiles(tms);
    // A quantile between two ranks can be fractional; adding 0.5 before the cut rounds it, so 22.5
    // becomes 23.
    for (const double length : Quantiles(lengths))
        lengthQuantiles.push_back(std::size_t(length + 0.5));
}

void PanelFigures::FigureDimers(const SchemePrimers& scheme, const Reaction& reaction)
{
    // Declared before the futures, so it is destroyed after them. Futures from std::async wait for
    // their task when destroyed, so the folder outlasts the ntthal runs even when an exception
    // leaves this method.
    TemporaryFolder folder;
    std::vector<std::future<double>> runs;
    for (const auto& [pool, primers] : scheme.Pools()) {
        std::string pairs;
        // Starting j at i pairs each primer with itself too: 4 primers give 10 pairs.
        for (std::size_t i = 0; i < primers.size(); ++i)
            for (std::size_t j = i; j < primers.size(); ++j)
                pairs += primers[i].letters + "," + primers[j].letters + "\n";
        const std::string path = folder.PathOf("pool-" + pool + ".txt");
        TemporaryFolder::WriteAll(path, pairs);
        // The three modes read the same file at the same time, each on a thread of its own, so two
        // pools make six ntthal runs at once.
        for (const char* mode : {"ANY", "END1", "END2"})
            runs.push_back(std::async(std::launch::async, NtthalWorst, reaction.Ions(), std::string(mode), path));
    }
    for (std::future<double>& run : runs)
        worstDimer = std::min(worstDimer, run.get());
}
