#pragma once
// Small backgrounds built from planted primer sites and a filler with no site of its own.

#include <cstddef>
#include <string>
#include <vector>

namespace BackgroundText {

// Bases of a fixed pseudo-random filler; the same seed gives the same bases.
std::string Filler(std::size_t length, unsigned seed);
std::string ReverseComplement(const std::string& bases);
// The bases with the one at index (from 0) replaced by another base.
std::string MismatchAt(std::string bases, std::size_t index);
// The bases with a mismatch at each of the indexes.
std::string WithMismatches(std::string bases, const std::vector<std::size_t>& at);
// Waits until the file system's clock has moved past the file's last change, so that a later
// change is told by the file's identity alone.
void WaitUntilOlderThanTheClock(const std::string& path);

} // namespace BackgroundText
