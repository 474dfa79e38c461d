#pragma once

#include <istream>
#include <ostream>

// The standard streams of a subcommand, and whether standard error is a terminal (only then
// is progress shown).
struct PCliStreams {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
    bool errIsTerminal = false;

    std::ostream* Progress() const { return errIsTerminal ? &err : nullptr; }
};
