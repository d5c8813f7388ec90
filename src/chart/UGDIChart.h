#pragma once
// The ring chart: the chart control with its segment records, the palette
// and colour operations, FormatSize, and the ring layout.

#include "chart/ChartColors.h"
#include "chart/FormatSize.h"
#include "chart/GDIChart.h"
#include "chart/PieParam.h"
#include "chart/RingLayout.h"
