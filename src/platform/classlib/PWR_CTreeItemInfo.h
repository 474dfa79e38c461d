#pragma once
// The description of a tree item that a tree source gives: its text (tab-separated fields),
// whether it is terminal (has no children) and its height.
#include "platform/classlib/PWR_Defs.h"

#include <string>

struct PWR_CTreeItemInfo {
    std::string text;
    bool terminal = false;
    UNITS height = 0;
};
