#pragma once
// The records the chart draws and hit-tests: one segment (a ring segment or
// a centre pie) and the centre caption.

#include "chart/ChartColors.h"

#include <QPainterPath>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace scan {
class TDiscElement;
}

namespace chart {

// Angles in degrees, clockwise on screen from the 3 o'clock direction;
// radii in pixels from the chart's centre.
class TPieParam {
public:
    float Radius = 0;    // outer radius
    float RadiusMin = 0; // inner radius (ring segments only)
    float StartAngle = 0;
    float SweepAngle = 0; // clockwise
    // Made when the chart renders; kept for hit tests and the highlight.
    std::optional<QPainterPath> Path;
    TARGB Color = 0;
    scan::TDiscElement *Link = nullptr; // not owned; none for the centre pies
};

// The segments of one ring in the order the layout made them (clockwise).
using TPieList = std::vector<std::unique_ptr<TPieParam>>;

// The caption in the chart's centre.
class TCenterInfo {
public:
    QString Text;          // first line; empty means no caption at all
    int64_t TotalSize = 0; // bytes written on the second line
    int64_t FullSize = 0;  // used bytes of a drive, reported for the used-space pie
};

} // namespace chart
