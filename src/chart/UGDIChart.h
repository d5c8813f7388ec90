#pragma once
// The ring chart: the chart control with its segment records, the palette
// and colour operations, FormatSize, and the ring layout.

#include "ChartColors.h"
#include "FormatSize.h"
#include "GDIChart.h"
#include "PieParam.h"
#include "RingLayout.h"
