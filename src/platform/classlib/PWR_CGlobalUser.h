#pragma once
// The program's hook for program-wide state; the program derives its own global user.
#include "platform/classlib/PWR_CTypeInfo.h"

class PWR_CGlobalUser {
public:
    PWR_CGlobalUser() = default;
    virtual ~PWR_CGlobalUser() = default;
    PWR_CGlobalUser(const PWR_CGlobalUser&) = delete;
    PWR_CGlobalUser& operator=(const PWR_CGlobalUser&) = delete;

    static const PWR_CTypeInfo& StaticTypeInfo();
    virtual const PWR_CTypeInfo* GetRunTimeTypeInfo() const { return &StaticTypeInfo(); }
};
