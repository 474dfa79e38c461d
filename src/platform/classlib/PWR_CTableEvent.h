#pragma once
// What a table reports to its window (command TABLEcmd, the event as data) before it changes
// a size; the window may refuse the change.
#include "platform/classlib/PWR_Defs.h"

class PWR_CTableEvent {
public:
    enum Type { RowResized = 4, ColumnResized = 5 };

    // index is the row or the column; size is the one asked for.
    PWR_CTableEvent(Type type, int index, UNITS size) : type(type), index(index), size(size) {}

    Type GetType() const { return type; }
    int GetIndex() const { return index; }
    UNITS GetSize() const { return size; }
    void Deny() { denied = true; }
    bool IsDenied() const { return denied; }

private:
    Type type;
    int index;
    UNITS size;
    bool denied = false;
};
