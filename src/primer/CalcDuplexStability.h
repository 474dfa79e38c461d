#pragma once

#include <string_view>

// Nearest-neighbour stability in kcal/mol of the duplex that a base string
// forms with its complement by the table of the current model, positive when
// stable; 0 below two letters.
// Structure energies are its negative.
float CalcDuplexStability(std::string_view bases, float freeEnergyKelvin);

// The same at the process-wide temperature for free energy.
float CalcDuplexStability(std::string_view bases);
