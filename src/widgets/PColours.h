#pragma once

#include "platform/toolkit/XvtTypes.h"

// Colours beyond the toolkit's named ones that several windows draw primers in.
inline constexpr COLOR kNavy = XvtMakeColor(0, 0, 128);
inline constexpr COLOR kMaroon = XvtMakeColor(128, 0, 0);
