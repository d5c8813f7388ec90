/*
 * Builds the button symbols as filled QPainterPaths in a 100 x 100 design box, from polygons,
 * boxes, circles and stroked lines joined with path union, subtraction and simplification. The
 * helpers here make those primitives, most results pass through Paint's Grow with a small amount,
 * and ArrowRight is ArrowLeft mirrored.
 */
#include "Symbols.h"

#include "Paint.h"

#include <QPainterPathStroker>
#include <QPolygonF>
#include <QTransform>

#include <cmath>

namespace {

QPainterPath Polygon(std::initializer_list<QPointF> Points) {
    QPainterPath path;
    path.addPolygon(QPolygonF(Points));
    // Closing the subpath joins the last point back to the first, so a point list need not repeat
    // its start.
    path.closeSubpath();
    return path;
}

// Takes two opposite corners rather than a corner and a size.
QPainterPath Box(qreal X1, qreal Y1, qreal X2, qreal Y2) {
    QPainterPath path;
    path.addRect(QRectF(QPointF(X1, Y1), QPointF(X2, Y2)));
    return path;
}

// Turns a line into the fillable outline of its stroke, Width wide in all, with round joins and
// caps.
QPainterPath Stroke(const QPainterPath &Line, qreal Width) {
    QPainterPathStroker stroker;
    stroker.setWidth(Width);
    stroker.setJoinStyle(Qt::RoundJoin);
    stroker.setCapStyle(Qt::RoundCap);
    return stroker.createStroke(Line);
}

// A point at Degrees (counter-clockwise from 3 o'clock) and Radius around Centre.
QPointF Polar(const QPointF &Centre, qreal Degrees, qreal Radius) {
    const qreal a = Degrees * M_PI / 180.0;
    // The y offset is negated because screen y grows downward, so positive degrees go up:
    // Polar((50, 50), 90, 10) is (50, 40).
    return Centre + QPointF(Radius * std::cos(a), -Radius * std::sin(a));
}

} // namespace

namespace Symbols {

QPainterPath ArrowLeft() {
    return Grow(Polygon({{16, 50}, {48, 18}, {48, 38}, {82, 38}, {82, 62}, {48, 62}, {48, 82}}), 4);
}

// Mapping x to 100 - x mirrors across the box's centre line, so the left tip (16, 50) becomes (84,
// 50).
QPainterPath ArrowRight() { return QTransform(-1, 0, 0, 1, 100, 0).map(ArrowLeft()); }

QPainterPath ArrowTurningUp() {
    QPainterPath line;
    line.moveTo(80, 74);
    line.lineTo(54, 74);
    line.quadTo(38, 74, 38, 58);
    line.lineTo(38, 44);
    const QPainterPath head = Grow(Polygon({{16, 48}, {60, 48}, {38, 16}}), 3.5);
    // Simplifying merges the overlapping stroke and head into one outline with no inner edges.
    return Stroke(line, 17).united(head).simplified();
}

QPainterPath ArrowsOverBar() {
    QPainterPath down = Box(26, 14, 36, 40).united(Polygon({{17, 38}, {45, 38}, {31, 58}}));
    QPainterPath up = Box(64, 36, 74, 60).united(Polygon({{55, 38}, {83, 38}, {69, 18}}));
    return Grow(down.united(up).united(Box(16, 72, 84, 82)), 2.5);
}

QPainterPath OpenFolder() {
    QPainterPath back = Polygon({{14, 24}, {38, 24}, {45, 31}, {76, 31}, {76, 76}, {14, 76}});
    const QPainterPath flap = Polygon({{28, 46}, {90, 46}, {76, 78}, {12, 78}});
    // Cutting a grown copy of the flap out of the back before adding the plain flap leaves a gap
    // between the two.
    back = back.subtracted(Grow(flap, 4));
    return Grow(back.united(flap), 2);
}

QPainterPath CircularArrow() {
    const QPointF c(50, 53);
    const qreal outer = 35, inner = 22, mid = (outer + inner) / 2;
    // Sweeping 275 degrees from 40 leaves an 85-degree opening, where the head sits.
    const qreal start = 40, sweep = 275; // from the head, counter-clockwise
    QPainterPath ring;
    ring.arcMoveTo(QRectF(c.x() - outer, c.y() - outer, 2 * outer, 2 * outer), start);
    ring.arcTo(QRectF(c.x() - outer, c.y() - outer, 2 * outer, 2 * outer), start, sweep);
    // The inner arc runs backwards from the outer arc's end to its start, so the two arcs bound
    // one closed band.
    ring.arcTo(QRectF(c.x() - inner, c.y() - inner, 2 * inner, 2 * inner), start + sweep, -sweep);
    ring.closeSubpath();
    // The head points clockwise: the arrow turns like a refresh.
    const QPainterPath head =
        Polygon({Polar(c, start + 3, mid - 17), Polar(c, start + 3, mid + 17), Polar(c, start - 34, mid)});
    return Grow(ring.united(head), 1.5);
}

QPainterPath RecycleBin() {
    QPainterPath lid = Box(18, 22, 82, 30);
    QPainterPath handle = Box(39, 12, 61, 22).subtracted(Box(45, 17, 55, 22));
    QPainterPath body = Polygon({{25, 34}, {75, 34}, {70, 88}, {30, 88}});
    // Cuts three slots 5 wide, from row 42 to 80, out of the body.
    for (qreal x : {36.0, 47.5, 59.0}) body = body.subtracted(Box(x, 42, x + 5, 80));
    return Grow(lid.united(handle).united(body), 1.5);
}

QPainterPath Gear() {
    const QPointF c(50, 50);
    const qreal outer = 44, root = 32;
    QPolygonF teeth;
    for (int i = 0; i < 8; ++i) {
        const qreal a = i * 45.0;
        // Each of the 8 teeth, 45 degrees apart, rises from the root at a - 13 to a 16-degree top
        // at the outer radius and falls at a + 13; the root point at a + 22.5 lies midway to the
        // next tooth.
        teeth << Polar(c, a - 13, root) << Polar(c, a - 8, outer) << Polar(c, a + 8, outer) << Polar(c, a + 13, root)
              << Polar(c, a + 22.5, root);
    }
    QPainterPath gear;
    gear.addPolygon(teeth);
    gear.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(c, 14, 14);
    // The hole is cut after Grow, so it keeps its radius of 14.
    return Grow(gear, 1.5).subtracted(hole);
}

QPainterPath Dash() {
    QPainterPath path;
    // A 60 x 16 bar centred on (50, 50).
    path.addRoundedRect(QRectF(20, 42, 60, 16), 6, 6);
    return path;
}

QPainterPath Cross() {
    QPainterPath line;
    line.moveTo(28, 28);
    line.lineTo(72, 72);
    // moveTo starts the second diagonal as its own subpath; simplifying then merges the overlap at
    // the centre.
    line.moveTo(72, 28);
    line.lineTo(28, 72);
    return Stroke(line, 15).simplified();
}

} // namespace Symbols
