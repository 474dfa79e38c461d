#include "platform/collect/RWDate.h"

#include <chrono>
#include <tuple>

RWDate::RWDate() : RWDate(std::time(nullptr)) {}

RWDate::RWDate(std::time_t time)
{
    std::tm local{};
    if (::localtime_r(&time, &local) != nullptr) {
        day_ = static_cast<unsigned>(local.tm_mday);
        month_ = static_cast<unsigned>(local.tm_mon + 1);
        year_ = static_cast<unsigned>(local.tm_year + 1900);
    }
}

RWDate::RWDate(unsigned day, unsigned month, unsigned year)
    : day_(day), month_(month), year_(year)
{
}

bool RWDate::isValid() const
{
    const std::chrono::year_month_day date{std::chrono::year(static_cast<int>(year_)),
                                           std::chrono::month(month_),
                                           std::chrono::day(day_)};
    return year_ > 0 && year_ <= 9999 && date.ok();
}

RWCString RWDate::monthName(const RWLocale& locale) const
{
    return nameOfMonth(month_, locale);
}

RWCString RWDate::nameOfMonth(unsigned month, const RWLocale& locale)
{
    return locale.monthName(month);
}

bool RWDate::operator<(const RWDate& other) const
{
    return std::tie(year_, month_, day_) < std::tie(other.year_, other.month_, other.day_);
}
