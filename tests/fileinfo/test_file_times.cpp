// File times to calendar fields and to local time.

#include "TimeZone.h"

#include "platform/Errors.h"
#include "platform/FileTimes.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace platform;

namespace {
// Counts 100-nanosecond ticks since 1601-01-01: days since that date are folded into milliseconds,
// then multiplied by 10000 ticks per millisecond; for example 1601-01-01 01:00:00.000 is 3600000
// ms, or 36000000000 ticks.
FileTime ticksOf(QDate Date, int Hour, int Minute, int Second, int Milli) {
    // Keeping days as int64_t keeps the products wide; the 2100 case runs to about 1.6e10
    // milliseconds, which does not fit in an int.
    const int64_t days = QDate(1601, 1, 1).daysTo(Date);
    return FileTime((((days * 24 + Hour) * 60 + Minute) * 60 + Second) * 1000 + Milli) * 10000;
}
} // namespace

// Each case goes through ticksOf and back, so date, weekday, clock fields and milliseconds must
// all come out as they went in.
TEST(FileTimes, CalendarFields) {
    const struct {
        QDate Date;
        int Hour, Minute, Second, Milli;
    } cases[] = {
        {{1601, 1, 1}, 0, 0, 0, 0},  {{1700, 2, 28}, 23, 59, 59, 999}, {{1900, 3, 1}, 12, 0, 0, 1},
        {{2000, 2, 29}, 6, 7, 8, 9}, {{2024, 12, 31}, 23, 59, 59, 0},  {{2100, 3, 1}, 1, 2, 3, 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Date.toString(Qt::ISODate).toStdString());
        SYSTEMTIME st;
        // The extra 9999 ticks fall just short of one more millisecond, so the fields match only
        // if the part below a millisecond is dropped and not rounded up.
        ASSERT_TRUE(FileTimeToSystemTime(ticksOf(c.Date, c.Hour, c.Minute, c.Second, c.Milli) + 9999, st));
        EXPECT_EQ(QDate(st.wYear, st.wMonth, st.wDay), c.Date);
        // QDate numbers Monday to Sunday as 1 to 7, so the remainder keeps Monday to Saturday at 1
        // to 6.
        EXPECT_EQ(st.wDayOfWeek, c.Date.dayOfWeek() % 7); // Sunday is 0
        EXPECT_EQ(st.wHour, c.Hour);
        EXPECT_EQ(st.wMinute, c.Minute);
        EXPECT_EQ(st.wSecond, c.Second);
        EXPECT_EQ(st.wMilliseconds, c.Milli);
    }
    // The last time Windows accepts, and one past it.
    SYSTEMTIME last;
    // The largest signed 64-bit tick count must still convert; setting only the top bit, as in the
    // next call, must fail.
    ASSERT_TRUE(FileTimeToSystemTime(0x7FFFFFFFFFFFFFFFULL, last));
    EXPECT_EQ(QDate(last.wYear, last.wMonth, last.wDay), QDate(30828, 9, 14));
    EXPECT_EQ(last.wMilliseconds, 477);
    EXPECT_FALSE(FileTimeToSystemTime(0x8000000000000000ULL, last));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(FileTimes, LocalTimeUsesTheZonesOffset) {
    TimeZoneScope zone("UTC0");
    const FileTime noon = ticksOf({2021, 6, 15}, 12, 0, 0, 0);
    FileTime local = 0;
    // POSIX TZ strings give the offset west of UTC, so "PLT-3" is three hours ahead of UTC and
    // "XYZ+5" five hours behind.
    for (const auto &[name, hours] : {std::pair{"PLT-3", 3}, std::pair{"XYZ+5", -5}, std::pair{"UTC0", 0}}) {
        zone.Set(name);
        ASSERT_TRUE(FileTimeToLocalFileTime(noon, local));
        // One hour is 3600 s times 10000000 ticks per second, so three hours is 108000000000
        // ticks.
        EXPECT_EQ(int64_t(local) - int64_t(noon), int64_t(hours) * 3600 * 10000000) << name;
    }
    // Before 1601 there is nothing to give.
    zone.Set("XYZ+5");
    // 01:00 on the first day, moved five hours back, would fall before the first tick, so the
    // conversion fails.
    EXPECT_FALSE(FileTimeToLocalFileTime(ticksOf({1601, 1, 1}, 1, 0, 0, 0), local));
}
