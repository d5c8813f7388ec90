/*
 * Converts FILETIME values (100-nanosecond ticks since 1601) to local time and to calendar fields.
 * Both functions reject values above the signed 64-bit maximum with ERROR_INVALID_PARAMETER and
 * set ERROR_SUCCESS on success.
 */
#include "platform/FileTimes.h"

#include "platform/Errors.h"

#include <ctime>

namespace platform {

namespace {

constexpr FileTime maxFileTime = 0x7FFFFFFFFFFFFFFFULL;

bool invalid() {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
}

} // namespace

bool FileTimeToLocalFileTime(FileTime Time, FileTime &LocalTime) {
    if (Time > maxFileTime) return invalid();
    // Only whole seconds reach localtime_r to find the offset; the ticks below a second stay in
    // Time and pass into the result unchanged.
    const time_t unixSeconds = time_t(int64_t(Time / FileTimeTicksPerSecond) - SecondsFrom1601To1970);
    struct tm local;
    if (!localtime_r(&unixSeconds, &local)) return invalid();
    const int64_t shifted = int64_t(Time) + int64_t(local.tm_gmtoff) * int64_t(FileTimeTicksPerSecond);
    // A time closer to 1601 than a negative zone offset, such as 0 with an offset of minus five
    // hours, would fall before the epoch and is refused.
    if (shifted < 0) return invalid();
    LocalTime = FileTime(shifted);
    SetLastError(ERROR_SUCCESS);
    return true;
}

bool FileTimeToSystemTime(FileTime Time, SYSTEMTIME &SystemTime) {
    if (Time > maxFileTime) return invalid();
    const uint64_t seconds = Time / FileTimeTicksPerSecond;
    const int64_t days = int64_t(seconds / 86400);
    const uint64_t secondOfDay = seconds % 86400;
    // Counted from 0000-03-01 instead of 1601-01-01 (a Monday), a year ends
    // with its leap day, which makes the civil date plain arithmetic.
    const int64_t z = days + 584694;
    // An era is 400 Gregorian years, 146097 days, after which the calendar repeats.
    const int64_t era = z / 146097;
    const int64_t dayOfEra = z - era * 146097;
    // Tracing Time 0: z is 584694, era 4, dayOfEra 306, yearOfEra 0, dayOfYear 306, mp 10, so day
    // 1, month 1 and year 1601.
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t mp = (5 * dayOfYear + 2) / 153;
    const int64_t day = dayOfYear - (153 * mp + 2) / 5 + 1;
    const int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const int64_t year = yearOfEra + era * 400 + (month <= 2);
    SystemTime.wYear = uint16_t(year);
    SystemTime.wMonth = uint16_t(month);
    SystemTime.wDay = uint16_t(day);
    // Day 0 was a Monday, and adding 1 makes it 1, which is Monday when 0 is Sunday.
    SystemTime.wDayOfWeek = uint16_t((days + 1) % 7);
    SystemTime.wHour = uint16_t(secondOfDay / 3600);
    SystemTime.wMinute = uint16_t(secondOfDay / 60 % 60);
    SystemTime.wSecond = uint16_t(secondOfDay % 60);
    SystemTime.wMilliseconds = uint16_t(Time % FileTimeTicksPerSecond / 10000);
    SetLastError(ERROR_SUCCESS);
    return true;
}

} // namespace platform
