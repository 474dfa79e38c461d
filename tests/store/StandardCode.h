#pragma once

#include "seqedit/POrganism.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The table named "Standard" of the shipped codon source, built as the program holds it.
inline POrganism StandardCodeFromSource()
{
    std::ifstream in(std::string(VANTIRO_SOURCE_DATA) + "/codons.txt");
    POrganism table;
    table.SetName("Standard");
    bool inStandard = false;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string first;
        if (!(words >> first) || first[0] == '#')
            continue;
        if (first == "table") {
            std::string name;
            words >> name;
            inStandard = name == "Standard";
            continue;
        }
        if (!inStandard)
            continue;
        std::vector<RWCString> codons;
        for (std::string codon; words >> codon;)
            codons.emplace_back(codon);
        for (std::size_t slot = 0; slot < POrganism::slotCount; ++slot)
            if (first == POrganism::OneLetterNames[slot])
                table.SetCodons(slot, codons);
    }
    return table;
}
