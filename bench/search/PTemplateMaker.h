#pragma once

#include <cstddef>
#include <string>

// Templates for the search benchmarks: uniform random bases, and real-looking DNA with
// isochores of drifting GC content, scarce CpG, microsatellites, poly-A stretches and
// dispersed copies of a mutated repeat element.
class PTemplateMaker {
public:
    static std::string Random(std::size_t length, unsigned seed);
    static std::string RealLooking(std::size_t length, unsigned seed);
    // The complementary strand of a template, letter for letter.
    static std::string Complement(const std::string& bases);
};
