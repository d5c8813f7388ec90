#pragma once

namespace chart {

// How assistive technology sees the ring chart: a chart whose value is the
// outlined segment, announced whenever the outline moves.

// Makes Qt's accessibility ask this layer for the chart's interface; once
// per program, before the first chart is queried.
void InstallChartAccessible();

} // namespace chart
