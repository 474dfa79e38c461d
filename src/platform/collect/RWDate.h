#pragma once
// A calendar date (day, month, year), e.g. for the date line of printed pages:
//   "%s %u, %u" with date.monthName(), date.dayOfMonth(), date.year() -> "March 9, 2000".

#include "platform/collect/RWCString.h"
#include "platform/collect/RWLocale.h"

#include <ctime>

class RWDate {
public:
    // Today, in local time.
    RWDate();
    // The day of `time` in local time.
    explicit RWDate(std::time_t time);
    // Month 1 to 12, year in full (2000, not 00). isValid() tells whether such a day exists.
    RWDate(unsigned day, unsigned month, unsigned year);

    bool isValid() const;
    unsigned dayOfMonth() const { return day_; }
    unsigned month() const { return month_; }
    unsigned year() const { return year_; }
    RWCString monthName(const RWLocale& locale = RWLocale::global()) const;
    static RWCString nameOfMonth(unsigned month, const RWLocale& locale = RWLocale::global());

    friend bool operator==(const RWDate&, const RWDate&) = default;
    bool operator<(const RWDate& other) const;

private:
    unsigned day_ = 0;
    unsigned month_ = 0;
    unsigned year_ = 0;
};
