#pragma once

#include "CliProcess.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

// oligotm run as a real program, an independent calculator of the unified Tm: with the
// SantaLucia (1) or the Owczarzy 2004 (2) salt correction; ions in mM, strands in nM.
struct OligotmBuffer {
    double monovalent, magnesium, dntp, strands;
};

inline std::string OligotmNumber(double value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

inline double OligotmTm(const std::string& oligo, int saltCorrection, const OligotmBuffer& buffer)
{
    CliProcess::Start start;
    start.program = "/usr/bin/oligotm";
    const CliProcess::Outcome run = CliProcess::Run(
        {"-tp", "1", "-sc", std::to_string(saltCorrection), "-mv", OligotmNumber(buffer.monovalent), "-dv",
         OligotmNumber(buffer.magnesium), "-n", OligotmNumber(buffer.dntp), "-d", OligotmNumber(buffer.strands), oligo},
        "", "", start);
    EXPECT_EQ(run.status, 0) << run.err;
    return std::stod(run.out);
}
