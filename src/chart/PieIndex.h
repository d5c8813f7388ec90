#pragma once
// Finds the segment under a point without testing every segment: a grid of
// cells over the segments' path bounds, each cell listing the segments whose
// bounds touch it, in search order. A path never contains a point outside
// its bounds, so testing a cell's list in order finds exactly the segment
// that testing every list in order would find.

#include "chart/PieParam.h"

#include <QRectF>
#include <initializer_list>
#include <vector>

namespace chart {

class TPieIndex {
public:
    using THitTest = bool (*)(const TPieParam *Pie, int X, int Y);

    // Indexes the segments that have a path, Lists in search order.
    void Build(std::initializer_list<const TPieList *> Lists);
    void Clear();
    // The first indexed segment, in search order, for which Hit holds.
    TPieParam *Find(int X, int Y, THitTest Hit) const;

private:
    template <typename F>
    void ForEachCell(const QRectF &Rect, F Visit) const;
    int CellColumn(double X) const;
    int CellRow(double Y) const;

    QRectF FBounds;
    double FCellSize = 1;
    int FColumns = 0;
    int FRows = 0;
    std::vector<uint32_t> FCellStart; // FColumns * FRows + 1 offsets into FEntries
    std::vector<TPieParam *> FEntries;
};

} // namespace chart
