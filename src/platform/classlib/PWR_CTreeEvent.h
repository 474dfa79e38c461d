#pragma once
// What a tree view reports with its command (TREEcmd).
class PWR_CTreeNodeItem;

struct PWR_CTreeEvent {
    enum Kind { FOCUS = 0, EXPANDED = 1, COLLAPSED = 2, DOUBLE_CLICK = 3 };
    Kind kind = FOCUS;
    PWR_CTreeNodeItem* item = nullptr;
};
