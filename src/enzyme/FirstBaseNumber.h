#pragma once
// The user's number of the current sequence's first base; PSeqNumbering turns it and a 0-based
// index into the user's base number.

#include <cstdint>

// Where the number comes from: the application's sequence document registers its reader at
// start; without one the number is 1.
using FirstBaseNumberSource = std::int32_t (*)();
void SetFirstBaseNumberSource(FirstBaseNumberSource source);

// 1 by default, possibly negative, never 0.
std::int32_t GetCurrentFirstBaseNumber();
