#pragma once
// A byte count as text with a unit, for the chart's caption and the hint.

#include <QString>
#include <cstdint>

namespace chart {

// "999 B", "1 KB", "976.6 KB", "8 EB": at most one decimal, no trailing
// zero, the user's locale's decimal separator. From 1000 of a unit on, the
// next unit is used, so the number never shows four digits before the
// separator (except for negative byte counts, which stay in bytes).
QString FormatSize(int64_t Size);

} // namespace chart
