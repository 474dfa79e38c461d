#pragma once
// The class library's string is the collection library's string.
#include "platform/collect/RWCString.h"

using PWR_CStringRW = RWCString;
