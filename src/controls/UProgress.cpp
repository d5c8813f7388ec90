/*
 * A pill-shaped progress bar: resizing masks the widget to two end circles joined by a rectangle,
 * and each paint fills white, then stretches the stored picture over a width proportional to the
 * percentage. SetProgress caps values above 100, repaints at once and notifies assistive
 * technology.
 */
#include "controls/UProgress.h"

#include <QAccessible>
#include <QPainter>

namespace controls {

TProgress::TProgress(QWidget *AOwner) : QWidget(AOwner) {
    setAttribute(Qt::WA_OpaquePaintEvent); // every pixel of the shape is painted here
}

void TProgress::SetImageProgress(const QImage &Value) {
    QImage copy(Value.size(), QImage::Format_ARGB32_Premultiplied);
    copy.setDevicePixelRatio(Value.devicePixelRatio());
    copy.fill(Qt::transparent);
    // The picture is painted onto a transparent premultiplied ARGB image of the same size and
    // pixel ratio, so the stored copy always has that format.
    QPainter(&copy).drawImage(0, 0, Value);
    FImageProgress = copy;
}

void TProgress::SetProgress(double Value) {
    // The comparison uses the uncapped value, so passing 150 repeatedly repaints each time.
    if (Value == FProgress) return;
    FProgress = Value > 100 ? 100 : Value;
    repaint();
    QAccessibleValueChangeEvent event(this, FProgress);
    QAccessible::updateAccessibility(&event);
}

void TProgress::UpdateShape() {
    const int w = width(), h = height();
    QRegion shape(0, 0, h + 1, h + 1, QRegion::Ellipse);
    shape += QRegion(w - h + 1, 0, h + 1, h + 1, QRegion::Ellipse);
    // With width 200 and height 20 the rectangle runs from x 7 for 187 pixels, joining the circles
    // at both ends.
    shape += QRegion(h / 2 - 3, 0, w - h / 2 + 4 - (h / 2 - 3), h + 1);
    setMask(shape);
}

void TProgress::resizeEvent(QResizeEvent *) { UpdateShape(); }

void TProgress::paintEvent(QPaintEvent *) {
    if (FImageProgress.isNull()) return;
    QPainter canvas(this);
    canvas.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    canvas.fillRect(rect(), Qt::white);
    // At 0 percent a 3-pixel strip shows; at 100 the fill runs 3 pixels past the edge.
    const double fill = width() / 100.0 * FProgress + 3;
    // The picture is stretched to the fill width; a negative percentage can make the width zero or
    // less, which draws nothing.
    if (fill > 0) canvas.drawImage(QRectF(0, 0, fill, height()), FImageProgress);
}

} // namespace controls
