#pragma once

// The user's number of a 0-based template index: there is no base 0, so
// with a negative first-base number the count skips from -1 to 1.
constexpr int UserBaseNumber(int index, int firstBaseNumber)
{
    const int number = firstBaseNumber + index;
    return firstBaseNumber < 0 && number >= 0 ? number + 1 : number;
}
