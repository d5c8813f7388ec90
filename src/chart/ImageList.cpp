#include "chart/ImageList.h"

namespace chart {

void TImageList::Add(const QImage &Image) {
    QImage cell = Image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const qreal ratio = cell.devicePixelRatio();
    const QSize pixels = QSizeF(FWidth * ratio, FHeight * ratio).toSize();
    if (cell.size() != pixels) {
        cell = cell.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        cell.setDevicePixelRatio(ratio);
    }
    FImages.append(cell);
}

// The cells of a 2x strip are cut at twice the positions and keep the
// strip's device pixel ratio.
void TImageList::AddStrip(const QImage &Strip) {
    const qreal ratio = Strip.devicePixelRatio();
    const int w = qRound(FWidth * ratio), h = qRound(FHeight * ratio);
    for (int x = 0; w > 0 && x + w <= Strip.width(); x += w) Add(Strip.copy(x, 0, w, h));
}

void TImageList::Draw(QPainter &Canvas, int X, int Y, int Index) const {
    if (Index < 0 || Index >= Count()) return;
    Canvas.save();
    Canvas.setRenderHint(QPainter::SmoothPixmapTransform); // 2x cells on a 1.5x screen
    Canvas.drawImage(X, Y, FImages.at(Index));
    Canvas.restore();
}

} // namespace chart
