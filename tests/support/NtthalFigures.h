#pragma once
// The free energy and Tm that ntthal (primer3's thermodynamic aligner, an independent program)
// gives a structure, for the tests that compare a shown figure with it.

#include "support/ProgramRun.h"

#include <cstdio>
#include <string>
#include <vector>

struct NtthalFigures {
    static constexpr const char* kProgram = "/usr/bin/ntthal";

    // The buffer: mM of monovalent ions, Mg2+ and dNTP; nM of strands; degrees Celsius.
    struct Buffer {
        double monovalent = 50;
        double magnesium = 0;
        double dntp = 0;
        double strandsNanomolar = 50;
        double celsius = 37;
    };

    bool formed = false;
    double freeEnergy = 0;  // kcal/mol
    double meltingTemperature = 0;

    // mode: ANY, END1, END2 or HAIRPIN; second is left out for a hairpin.
    static NtthalFigures Of(const std::string& mode, const std::string& first, const std::string& second,
                            const Buffer& buffer)
    {
        std::vector<std::string> arguments = {kProgram,
                                              "-a",
                                              mode,
                                              "-mv",
                                              Number(buffer.monovalent),
                                              "-dv",
                                              Number(buffer.magnesium),
                                              "-n",
                                              Number(buffer.dntp),
                                              "-d",
                                              Number(buffer.strandsNanomolar),
                                              "-t",
                                              Number(buffer.celsius),
                                              "-s1",
                                              first};
        if (mode != "HAIRPIN")
            arguments.insert(arguments.end(), {"-s2", second});
        const std::string output = ProgramRun::Of(arguments).output;
        NtthalFigures figures;
        const std::size_t dG = output.find("dG = ");
        const std::size_t t = output.find("t = ");
        if (dG == std::string::npos || t == std::string::npos)
            return figures;
        figures.formed = true;
        figures.freeEnergy = std::stod(output.substr(dG + 5)) / 1000;
        figures.meltingTemperature = std::stod(output.substr(t + 4));
        return figures;
    }

private:
    static std::string Number(double value)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%g", value);
        return text;
    }
};
