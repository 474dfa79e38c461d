#pragma once
// Backgrounds with primer sites planted by hand, and the products each should give.

#include "background/POffTargetProduct.h"

#include <string>
#include <utility>
#include <vector>

struct PlantedCase {
    const char* what;
    std::vector<std::pair<std::string, std::string>> records;  // name, bases
    std::vector<POffTargetProduct> products;
};

namespace PlantedCases {

inline const std::string kForward = "GATCCTAGGCTTACGAGTCC";
inline const std::string kReverse = "TGCAAGTCGGATCCATGACG";

std::vector<PlantedCase> All();

} // namespace PlantedCases
