#pragma once

#include <string_view>

// Nearest-neighbour stability in kcal/mol of the duplex that a base string
// forms with its complement by the table of the current model, positive when
// stable; 0 below two letters.
// Structure energies are its negative.
float CalcDuplexStability(std::string_view bases, float freeEnergyKelvin);

// The same at the process-wide temperature for free energy.
float CalcDuplexStability(std::string_view bases);

// The same from the sums over the string's steps: the classic table's sums in single precision
// (evaluated in double, as their single-precision values go in), the unified table's in whole
// units.
inline float ClassicDuplexStability(float enthalpy, float entropy, float freeEnergyKelvin)
{
    return float((double(enthalpy) - double(freeEnergyKelvin) * entropy) / 1000.0);
}

inline float UnifiedDuplexStability(int enthalpy, int entropyTenths, float freeEnergyKelvin)
{
    return float((enthalpy - double(freeEnergyKelvin) * entropyTenths / 10.0) / 1000.0);
}
