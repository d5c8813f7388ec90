/*
 * Lays a grid over the union of the segments' path bounds and keeps, for each cell, the segments
 * whose bounds touch it in one flat array: cell c's run in FEntries is FCellStart[c] to
 * FCellStart[c+1]. Build fills this in three walks over the same lists, so each run keeps the
 * lists' order. Find hit-tests only the run of the point's cell.
 */
#include "chart/PieIndex.h"

#include <algorithm>
#include <cmath>

namespace chart {

namespace {
// About 8-pixel cells on a 550-pixel chart: few candidates per cell, and a
// thin outer segment still covers only a handful of cells.
constexpr double CellsAcross = 64;
// A 200-pixel extent gives 200 / 64 = 3.1, which is raised to 4-pixel cells.
constexpr double MinCellSize = 4;

template <typename F>
void forEachPath(std::initializer_list<const TPieList *> Lists, F Visit) {
    for (const TPieList *list : Lists)
        for (const auto &pie : *list)
            if (pie->Path && !pie->Path->isEmpty()) Visit(pie.get(), pie->Path->controlPointRect());
}
} // namespace

int TPieIndex::CellColumn(double X) const {
    return std::clamp(int(std::floor((X - FBounds.left()) / FCellSize)), 0, FColumns - 1);
}

int TPieIndex::CellRow(double Y) const {
    return std::clamp(int(std::floor((Y - FBounds.top()) / FCellSize)), 0, FRows - 1);
}

template <typename F>
void TPieIndex::ForEachCell(const QRectF &Rect, F Visit) const {
    const int lastRow = CellRow(Rect.bottom());
    const int lastColumn = CellColumn(Rect.right());
    for (int row = CellRow(Rect.top()); row <= lastRow; ++row)
        for (int column = CellColumn(Rect.left()); column <= lastColumn; ++column) Visit(row * FColumns + column);
}

void TPieIndex::Clear() {
    FBounds = QRectF();
    FColumns = FRows = 0;
    FCellStart.clear();
    FEntries.clear();
}

void TPieIndex::Build(std::initializer_list<const TPieList *> Lists) {
    Clear();
    forEachPath(Lists, [this](TPieParam *, const QRectF &rect) { FBounds = FBounds.united(rect); });
    if (FBounds.isNull()) return;
    const double extent = std::max(FBounds.width(), FBounds.height());
    FCellSize = std::max(MinCellSize, extent / CellsAcross);
    // The + 1 leaves room for the far edge: 640 pixels in 10-pixel cells make 65 columns, and X =
    // right lands in column 64.
    FColumns = int(FBounds.width() / FCellSize) + 1;
    FRows = int(FBounds.height() / FCellSize) + 1;

    // Counting pass, then a filling pass that keeps the search order per cell.
    FCellStart.assign(size_t(FColumns) * FRows + 1, 0);
    forEachPath(Lists, [this](TPieParam *, const QRectF &rect) {
        ForEachCell(rect, [this](int cell) { ++FCellStart[size_t(cell) + 1]; });
    });
    // The counts sit one slot to the right, so this prefix sum leaves each cell's start at its own
    // index and its end at the next index.
    for (size_t i = 1; i < FCellStart.size(); ++i) FCellStart[i] += FCellStart[i - 1];
    FEntries.resize(FCellStart.back());
    std::vector<uint32_t> next(FCellStart.begin(), FCellStart.end() - 1);
    forEachPath(Lists, [this, &next](TPieParam *pie, const QRectF &rect) {
        ForEachCell(rect, [&](int cell) { FEntries[next[size_t(cell)]++] = pie; });
    });
}

TPieParam *TPieIndex::Find(int X, int Y, THitTest Hit) const {
    // A point outside the bounds lies in no path, and the clamping in CellRow and CellColumn would
    // otherwise send it to an edge cell.
    if (FColumns == 0 || X < FBounds.left() || X > FBounds.right() || Y < FBounds.top() || Y > FBounds.bottom())
        return nullptr;
    const size_t cell = size_t(CellRow(Y)) * FColumns + CellColumn(X);
    for (uint32_t i = FCellStart[cell]; i < FCellStart[cell + 1]; ++i)
        if (Hit(FEntries[i], X, Y)) return FEntries[i];
    return nullptr;
}

} // namespace chart
