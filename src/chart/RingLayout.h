#pragma once
// The ring layout: turns a list of elements into the chart's ring segments.
// Ring 1 holds the list's elements, ring 2 their children, and so on up to
// ring 5; each segment's sweep is its share of one total, and children start
// where their parent starts.

#include <cstdint>

namespace scan {
class TDiscElementList;
}

namespace chart {

class TGDIChart;

// Radius of the centre disc and inner radius of ring 1.
constexpr float CenterRadius = 100.0f;
// Gap between the outermost ring and the chart's edge.
constexpr float RingMargin = 5.0f;
// Each ring is this much narrower than the one inside it.
constexpr float RingWidthFactor = 0.9f;
constexpr int MaxRings = 5;
// Elements whose sweep is below this get no segment, nor do their children.
constexpr double MinSweep = 0.1;

// Size's share of Total in degrees (0 when Total is 0).
float SizeToSweep(int64_t Size, int64_t Total);

// Fills the chart's ring lists from List, measured against Total, with
// palette colours and radii that fit the rings into the chart's width.
// The chart must be between BeginUpdate and EndUpdate, its lists empty.
void BuildRings(TGDIChart &Chart, const scan::TDiscElementList &List, int64_t Total);

} // namespace chart
