#include "ImageList.h"

void TImageList::Add(const QImage &Image) {
    QImage cell = Image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (cell.width() != FWidth || cell.height() != FHeight)
        cell = cell.scaled(FWidth, FHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    FImages.append(cell);
}

void TImageList::AddStrip(const QImage &Strip) {
    for (int x = 0; FWidth > 0 && x + FWidth <= Strip.width(); x += FWidth)
        Add(Strip.copy(x, 0, FWidth, FHeight));
}

void TImageList::Draw(QPainter &Canvas, int X, int Y, int Index) const {
    if (Index < 0 || Index >= Count()) return;
    Canvas.drawImage(X, Y, FImages.at(Index));
}
