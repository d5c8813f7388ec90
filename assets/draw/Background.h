#pragma once
// The window's face: a dark frame around the white disc, and the key colour
// (127, 0, 55) outside it, from which the window's outline is cut.

#include <QImage>
#include <QPointF>

class QPainter;

// 750 x 750, opaque; throws when the outline misses its bounding box.
QImage BackgroundPicture();

// The product's logo, a small ring chart, in its sunk badge of radius 42
// around Centre; the program's icon is this badge.
void PaintBadge(QPainter &P, const QPointF &Centre);
