#include "platform/collect/RWDate.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

std::string DateLine(const RWDate& date)
{
    char line[64];
    std::snprintf(line, sizeof line, "%s %u, %u", date.monthName().data(), date.dayOfMonth(),
                  date.year());
    return line;
}

TEST(RWDate, DateLineUsesTheFullEnglishMonthName)
{
    EXPECT_EQ(DateLine(RWDate(9, 3, 2000)), "March 9, 2000");
    EXPECT_EQ(DateLine(RWDate(31, 12, 1999)), "December 31, 1999");
    EXPECT_EQ(DateLine(RWDate(1, 1, 2027)), "January 1, 2027");
}

TEST(RWDate, TellsRealDaysFromImpossibleOnes)
{
    EXPECT_TRUE(RWDate(29, 2, 2000).isValid());
    EXPECT_FALSE(RWDate(29, 2, 1900).isValid());
    EXPECT_FALSE(RWDate(31, 4, 2001).isValid());
    EXPECT_FALSE(RWDate(1, 13, 2001).isValid());
    EXPECT_FALSE(RWDate(0, 1, 2001).isValid());
    EXPECT_EQ(RWDate::nameOfMonth(13), "");
}

TEST(RWDate, TodayIsTheLocalDate)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    const RWDate today(now);
    EXPECT_EQ(today.dayOfMonth(), static_cast<unsigned>(local.tm_mday));
    EXPECT_EQ(today.month(), static_cast<unsigned>(local.tm_mon + 1));
    EXPECT_EQ(today.year(), static_cast<unsigned>(local.tm_year + 1900));
    EXPECT_TRUE(RWDate().isValid());
    EXPECT_LT(RWDate(31, 12, 1999), RWDate(1, 1, 2000));
}

class Shouting : public RWLocale {
public:
    RWCString monthName(unsigned month) const override
    {
        return toUpper(RWLocale::monthName(month));
    }
};

TEST(RWDate, GlobalLocaleNamesTheMonths)
{
    const Shouting shouting;
    const RWLocale* previous = RWLocale::global(&shouting);
    EXPECT_EQ(RWDate(9, 3, 2000).monthName(), "MARCH");
    RWLocale::global(previous);
    EXPECT_EQ(RWDate(9, 3, 2000).monthName(), "March");
}

} // namespace
