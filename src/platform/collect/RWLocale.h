#pragma once
// The names a date is written with. The global locale is English unless a program sets
// another; numbers are always written in the "C" form whatever the locale.

#include "platform/collect/RWCString.h"

class RWLocale {
public:
    virtual ~RWLocale() = default;

    // The full name of a month 1 to 12; empty for any other number.
    virtual RWCString monthName(unsigned month) const;

    static const RWLocale& global();
    // Makes `locale` (which must outlive its use) the global one; returns the previous one.
    // nullptr restores the English locale.
    static const RWLocale* global(const RWLocale* locale);
};
