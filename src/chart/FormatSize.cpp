/*
 * Divides a byte count by 1024 until it is below 1024 or has reached EB, moves one unit further
 * from 1000 on, then prints the value with at most one decimal in the locale's format, without
 * group separators.
 */
#include "chart/FormatSize.h"

#include <QLocale>
#include <cmath>

namespace chart {

namespace {
const char *const SizeUnits[] = {"B", "KB", "MB", "GB", "TB", "PB", "EB"};
constexpr int LastUnit = 6;
} // namespace

QString FormatSize(int64_t Size) {
    double v = double(Size);
    int u = 0;
    while (u < LastUnit && v >= 1024) {
        v /= 1024;
        ++u;
    }
    // 1023 bytes stays 1023 through the loop, becomes 0.999 KB here, and its tenths round to 10,
    // so it prints as "1 KB".
    if (u < LastUnit && v >= 1000) {
        v /= 1024;
        ++u;
    }
    // One decimal, halves rounded away from zero; a zero decimal is dropped.
    const double tenths = std::round(v * 10);
    const bool whole = std::fmod(tenths, 10) == 0;
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    const QString number = locale.toString(tenths / 10, 'f', whole ? 0 : 1);
    return QStringLiteral("%1 %2").arg(number, QLatin1String(SizeUnits[u]));
}

} // namespace chart
