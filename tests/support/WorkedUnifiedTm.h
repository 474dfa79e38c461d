// The melting temperature of a DNA duplex worked from the published formulas, for tests to
// hold the program's figures against: the unified nearest-neighbour values of SantaLucia
// (1998, PNAS 95:1460, table 2), his salt correction on the Na+ equivalent of von Ahsen et
// al. (2001, Clin Chem 47:1956: [Na+] + 120 sqrt([Mg2+] - [dNTP]), mM), the monovalent
// correction of Owczarzy et al. (2004, Biochemistry 43:3537) and their Mg2+
// correction (2008, Biochemistry 47:5336, eq. 16, with the ratio rule). Written from the
// papers, not from the program.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>

namespace WorkedUnifiedTm {

enum class Salt { santaLucia1998, owczarzy2004, owczarzy2008 };

struct Buffer {
    double monovalentMillimolar;
    double magnesiumMillimolar;
    double dntpMillimolar;
    double strandsNanomolar;
};

struct Sums {
    double enthalpy;  // cal/mol
    double entropy;   // cal/(K mol)
};

// Table 2 of SantaLucia (1998): dH in kcal/mol, dS in cal/(K mol) of a step read 5'->3'
// on the top strand, found under the step or under its complement read the same way.
inline Sums Step(char first, char second)
{
    struct Entry {
        const char* step;
        const char* complement;
        double enthalpy, entropy;
    };
    static const Entry table[] = {
        {"AA", "TT", -7.9, -22.2}, {"AT", "AT", -7.2, -20.4}, {"TA", "TA", -7.2, -21.3},
        {"CA", "TG", -8.5, -22.7}, {"GT", "AC", -8.4, -22.4}, {"CT", "AG", -7.8, -21.0},
        {"GA", "TC", -8.2, -22.2}, {"CG", "CG", -10.6, -27.2}, {"GC", "GC", -9.8, -24.4},
        {"GG", "CC", -8.0, -19.9},
    };
    const std::string step{first, second};
    for (const Entry& entry : table)
        if (step == entry.step || step == entry.complement)
            return {entry.enthalpy * 1000, entry.entropy};
    return {0, 0};
}

inline char Complement(char base)
{
    switch (base) {
    case 'A': return 'T';
    case 'T': return 'A';
    case 'C': return 'G';
    default: return 'C';
    }
}

inline bool SelfComplementary(const std::string& oligo)
{
    for (std::size_t i = 0; i < oligo.size(); ++i)
        if (oligo[i] != Complement(oligo[oligo.size() - 1 - i]))
            return false;
    return true;
}

inline bool Strong(char base)
{
    return base == 'G' || base == 'C';
}

// The duplex at 1 M Na+: steps, initiation at each end (G-C: 0.1 kcal/mol and -2.8 eu; A-T:
// 2.3 and 4.1) and -1.4 eu for a strand that pairs with itself.
inline Sums DuplexSums(const std::string& oligo)
{
    Sums sums{0, 0};
    for (std::size_t i = 0; i + 1 < oligo.size(); ++i) {
        const Sums step = Step(oligo[i], oligo[i + 1]);
        sums.enthalpy += step.enthalpy;
        sums.entropy += step.entropy;
    }
    for (char end : {oligo.front(), oligo.back()}) {
        sums.enthalpy += Strong(end) ? 100 : 2300;
        sums.entropy += Strong(end) ? -2.8 : 4.1;
    }
    if (SelfComplementary(oligo))
        sums.entropy += -1.4;
    return sums;
}

inline double GcFraction(const std::string& oligo)
{
    return double(std::count_if(oligo.begin(), oligo.end(), Strong)) / double(oligo.size());
}

// Kelvin at 1 M Na+, with the gas constant given.
inline double KelvinAtOneMolar(const std::string& oligo, double strandsMolar, double gasConstant)
{
    const Sums sums = DuplexSums(oligo);
    const double strands = SelfComplementary(oligo) ? strandsMolar : strandsMolar / 4;
    return sums.enthalpy / (sums.entropy + gasConstant * std::log(strands));
}

inline double FreeMagnesiumMolar(const Buffer& buffer)
{
    return std::max(buffer.magnesiumMillimolar - buffer.dntpMillimolar, 0.0) / 1000;
}

inline double SodiumEquivalentMolar(const Buffer& buffer)
{
    return (buffer.monovalentMillimolar + 120 * std::sqrt(FreeMagnesiumMolar(buffer) * 1000)) / 1000;
}

// Owczarzy 2004: 1/Tm = 1/Tm(1 M) + (4.29 f(GC) - 3.95) 1e-5 ln[Na+] + 9.40e-6 ln^2[Na+].
inline double Owczarzy2004Kelvin(double kelvinAtOneMolar, double gc, double sodiumMolar)
{
    const double ln = std::log(sodiumMolar);
    return 1 / (1 / kelvinAtOneMolar + (4.29 * gc - 3.95) * 1e-5 * ln + 9.40e-6 * ln * ln);
}

// Owczarzy 2008, eq. 16 on the free Mg2+, with a, d and g taken from [Mon+] where
// sqrt([Mg2+]) / [Mon+] lies from 0.22 to below 6, and the 2004 form on [Mon+] below 0.22.
inline double Owczarzy2008Kelvin(double kelvinAtOneMolar, double gc, int length, double monovalentMolar,
                                 double magnesiumMolar)
{
    const double ratio = monovalentMolar > 0 ? std::sqrt(magnesiumMolar) / monovalentMolar : INFINITY;
    if (ratio < 0.22)
        return Owczarzy2004Kelvin(kelvinAtOneMolar, gc, monovalentMolar);
    double a = 3.92e-5, d = 1.42e-5, g = 8.31e-5;
    const double b = -9.11e-6, c = 6.26e-5, e = -4.82e-4, f = 5.25e-4;
    if (ratio < 6) {
        const double mon = std::log(monovalentMolar);
        a = 3.92e-5 * (0.843 - 0.352 * std::sqrt(monovalentMolar) * mon);
        d = 1.42e-5 * (1.279 - 4.03e-3 * mon - 8.03e-3 * mon * mon);
        g = 8.31e-5 * (0.486 - 0.258 * mon + 5.25e-3 * mon * mon * mon);
    }
    const double mg = std::log(magnesiumMolar);
    const double inverse = 1 / kelvinAtOneMolar + a + b * mg + gc * (c + d * mg) +
                           (e + f * mg + g * mg * mg) / (2.0 * (length - 1));
    return 1 / inverse;
}

// Degrees Celsius. SantaLucia's correction takes his gas constant, 1.987; Owczarzy's papers
// take 1.9872.
inline double Celsius(const std::string& oligo, Salt salt, const Buffer& buffer)
{
    const double strands = buffer.strandsNanomolar * 1e-9;
    const int length = int(oligo.size());
    if (salt == Salt::santaLucia1998) {
        const Sums sums = DuplexSums(oligo);
        const double entropy = sums.entropy + 0.368 * (length - 1) * std::log(SodiumEquivalentMolar(buffer));
        const double x = SelfComplementary(oligo) ? 1 : 4;
        return sums.enthalpy / (entropy + 1.987 * std::log(strands / x)) - 273.15;
    }
    const double atOneMolar = KelvinAtOneMolar(oligo, strands, 1.9872);
    if (salt == Salt::owczarzy2004)
        return Owczarzy2004Kelvin(atOneMolar, GcFraction(oligo), SodiumEquivalentMolar(buffer)) - 273.15;
    const double free = FreeMagnesiumMolar(buffer);
    const double monovalent = buffer.monovalentMillimolar / 1000;
    if (free <= 0)
        return Owczarzy2004Kelvin(atOneMolar, GcFraction(oligo), monovalent) - 273.15;
    return Owczarzy2008Kelvin(atOneMolar, GcFraction(oligo), length, monovalent, free) - 273.15;
}

} // namespace WorkedUnifiedTm
