#pragma once
// Basic types shared by the collection library.

#include <cstddef>
#include <cstdint>

using RWClassID = std::uint16_t;
using RWBoolean = bool;

// "No position": what the searching members of RWCString return when nothing is found.
inline constexpr std::size_t RW_NPOS = static_cast<std::size_t>(-1);

// Class ids of the library's own collectables. The program's records use ids below 0x8000.
inline constexpr RWClassID RWIdCollectable = 0x8000;
inline constexpr RWClassID RWIdOrdered = 0x8001;
inline constexpr RWClassID RWIdSortedVector = 0x8002;
inline constexpr RWClassID RWIdCollectableInt = 0x8003;
inline constexpr RWClassID RWIdCollectableString = 0x8004;
