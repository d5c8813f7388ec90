#pragma once
// An image list: equally sized 32-bit pictures with alpha, addressed by a
// zero-based index and drawn alpha-blended at a point.

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QVector>

namespace chart {

class TImageList {
public:
    TImageList() = default;
    TImageList(int Width, int Height) : FWidth(Width), FHeight(Height) {}

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    int Count() const { return int(FImages.size()); }
    const QImage &Image(int Index) const { return FImages.at(Index); }

    // Adds a picture; it is scaled to the cell size when it differs.
    void Add(const QImage &Image);
    // Cuts a strip of cells (left to right) into pictures.
    void AddStrip(const QImage &Strip);
    // Draws picture Index with its top-left corner at (X, Y); an index out
    // of range draws nothing.
    void Draw(QPainter &Canvas, int X, int Y, int Index) const;

private:
    int FWidth = 0;
    int FHeight = 0;
    QVector<QImage> FImages;
};

} // namespace chart
