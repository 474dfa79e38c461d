#pragma once
// Menu bars by resource id, read from the program's menu resources (res/menus/<id>.menu).
//
// One entry a line, nested by two blanks of indentation:
//   submenu <id> "<text>"
//   item <id> "<text>" [checkable] [checked] [disabled]
//   separator
// Blank lines and lines starting with '#' are skipped.
#include "platform/classlib/PWR_CMenuItem.h"

#include <optional>
#include <string>
#include <vector>

class PWR_CMenuResource {
public:
    static std::optional<std::vector<PWR_CMenuItem>> Load(long resourceId);
    // Nothing when a line cannot be read.
    static std::optional<std::vector<PWR_CMenuItem>> Parse(const std::string& text);
};
