#include "platform/collect/RWLocale.h"

namespace {

const RWLocale* chosen = nullptr;

const RWLocale& English()
{
    static const RWLocale english;
    return english;
}

} // namespace

RWCString RWLocale::monthName(unsigned month) const
{
    static const char* const names[] = {"January", "February", "March",     "April",
                                        "May",     "June",     "July",      "August",
                                        "September", "October", "November", "December"};
    return month >= 1 && month <= 12 ? RWCString(names[month - 1]) : RWCString();
}

const RWLocale& RWLocale::global()
{
    return chosen == nullptr ? English() : *chosen;
}

const RWLocale* RWLocale::global(const RWLocale* locale)
{
    const RWLocale* previous = &global();
    chosen = locale;
    return previous;
}
