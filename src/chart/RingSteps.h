#pragma once
// Moving the chart's outline with the keyboard, from segment to segment.

#include "chart/GDIChart.h"

namespace chart {

enum class TRingStep {
    Next,     // the next segment of the same ring, clockwise, wrapping
    Previous, // the previous one, anticlockwise, wrapping
    Outward,  // the first child, one ring out
    Inward,   // the parent, one ring in
};

// Where a step from From leads: from no segment, any step but Inward goes
// to the first segment of ring 1. None when there is nowhere to go (no
// child, no parent ring, an empty chart).
const TPieParam *StepFrom(TGDIChart &Chart, const TPieParam *From, TRingStep Step);

} // namespace chart
