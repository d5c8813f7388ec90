#pragma once
// Conversions of file times (FileSystem.h: 100-nanosecond intervals since
// 1601-01-01) to local time and to calendar fields.

#include "platform/FileSystem.h"

#include <cstdint>

namespace platform {

struct SYSTEMTIME {
    uint16_t wYear = 0;
    uint16_t wMonth = 0;     // 1..12
    uint16_t wDayOfWeek = 0; // 0 Sunday .. 6 Saturday
    uint16_t wDay = 0;
    uint16_t wHour = 0;
    uint16_t wMinute = 0;
    uint16_t wSecond = 0;
    uint16_t wMilliseconds = 0;
};

// UTC to local time, with the zone offset in force at that moment. False
// (ERROR_INVALID_PARAMETER) for a time beyond the range Windows accepts.
bool FileTimeToLocalFileTime(FileTime Time, FileTime &LocalTime);
bool FileTimeToSystemTime(FileTime Time, SYSTEMTIME &SystemTime);

} // namespace platform
