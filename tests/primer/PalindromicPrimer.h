#pragma once

// The primer the structure tests work by hand: it holds the palindrome GGATCC twice.
inline constexpr const char* kPalindromicPrimer = "GGATCCGTTTTCGGATCCAA";
