#pragma once
// The user's number of the current sequence's first base and the conversions between 0-based
// sequence indexes and the user's base numbers, which have no base 0.

#include <cstdint>

// Where the number comes from: the application's sequence document registers its reader at
// start; without one the number is 1.
using FirstBaseNumberSource = std::int32_t (*)();
void SetFirstBaseNumberSource(FirstBaseNumberSource source);

// 1 by default, possibly negative, never 0.
std::int32_t GetCurrentFirstBaseNumber();

// n = index + first, plus 1 when first is negative and n is 0 or more.
std::int64_t ToUserBaseNumber(std::int64_t index, std::int32_t firstBaseNumber);
// The inverse of ToUserBaseNumber.
std::int64_t ToSequenceIndex(std::int64_t baseNumber, std::int32_t firstBaseNumber);
