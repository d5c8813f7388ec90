/*
 * Builds the tab behind a selected drive button: rounded on the left, filled by PaintFace, its
 * right edge slanted to the disc's slope at the button's mid-height.
 */
#include "DriveTabs.h"

#include "controls/WindowLayout.h"
#include "Paint.h"

#include <QPainter>

#include <cmath>

namespace {

// How far the disc's left edge moves right per pixel down, at height Y.
double DiscEdgeSlope(double Y) {
    const QRectF disc = Layout::WhiteDisc;
    const double rx = disc.width() / 2, ry = disc.height() / 2;
    const double k = (Y - disc.center().y()) / ry;
    // Derivative of the ellipse's left edge x = cx - rx sqrt(1 - k^2): zero at the centre's
    // height, negative above it.
    return rx * k / (ry * std::sqrt(1 - k * k));
}

} // namespace

QImage DriveTab(int Slot) {
    const QRect button = Layout::DriveButtons[Slot];
    const int w = Layout::DriveTabWidths[Slot], h = button.height();
    const double slope = DiscEdgeSlope(button.top() + h / 2.0);
    const double right = w - 0.5, fall = slope * (h - 1);
    // The corner the slope sends left moves by the fall and the other stays at w - 0.5, so the tab
    // stays within w.
    const double top = slope > 0 ? right - fall : right, bottom = slope > 0 ? right : right + fall;
    const double r = 8;

    QPainterPath shape;
    shape.moveTo(0.5 + r, 0.5);
    shape.lineTo(top, 0.5);
    shape.lineTo(bottom, h - 0.5);
    shape.lineTo(0.5 + r, h - 0.5);
    shape.arcTo(QRectF(0.5, h - 0.5 - 2 * r, 2 * r, 2 * r), 270, -90);
    shape.lineTo(0.5, 0.5 + r);
    shape.arcTo(QRectF(0.5, 0.5, 2 * r, 2 * r), 180, -90);
    shape.closeSubpath();

    QImage tab = NewCanvas(w, h);
    QPainter p(&tab);
    PaintFace(p, shape, {244, 244, 246}, {188, 189, 194}, {58, 59, 64});
    return tab;
}
