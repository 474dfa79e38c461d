#pragma once
// The colours the program gives the sense and the anti-sense primer's drawings.

#include "platform/toolkit/XvtTypes.h"

constexpr COLOR kNavy = XvtMakeColor(0, 0, 128);
constexpr COLOR kMaroon = XvtMakeColor(128, 0, 0);
