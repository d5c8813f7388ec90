#include "Outline.h"

#include "controls/WindowLayout.h"

#include <algorithm>
#include <cmath>

namespace {

double Circle(const QPointF &P, const QPointF &Centre, double Radius) {
    return std::hypot(P.x() - Centre.x(), P.y() - Centre.y()) - Radius;
}

double CircleAround(const QPointF &P, const QRect &Button, double Margin) {
    return Circle(P, QRectF(Button).center(), Button.width() / 2.0 + Margin);
}

// A band HalfWidth thick along the arc of Radius around Centre, from From to
// To degrees (clockwise from 3 o'clock, as the screen's y runs down), with
// round ends.
double Band(const QPointF &P, const QPointF &Centre, double Radius, double HalfWidth, double From, double To) {
    const double dx = P.x() - Centre.x(), dy = P.y() - Centre.y();
    const double mid = (From + To) / 2, half = (To - From) / 2;
    double delta = std::atan2(dy, dx) * 180 / M_PI - mid;
    delta = std::remainder(delta, 360.0);
    if (std::abs(delta) <= half) return std::abs(std::hypot(dx, dy) - Radius) - HalfWidth;
    const double end = (delta > 0 ? To : From) * M_PI / 180;
    const QPointF tip = Centre + QPointF(Radius * std::cos(end), Radius * std::sin(end));
    return Circle(P, tip, HalfWidth);
}

double RoundBox(const QPointF &P, const QRectF &Box, double Radius) {
    const double qx = std::abs(P.x() - Box.center().x()) - Box.width() / 2 + Radius;
    const double qy = std::abs(P.y() - Box.center().y()) - Box.height() / 2 + Radius;
    return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - Radius;
}

// Union with a rounded fillet where two shapes meet.
double Blend(double A, double B, double K = 16) {
    const double h = std::max(K - std::abs(A - B), 0.0) / K;
    return std::min(A, B) - h * h * K / 4;
}

} // namespace

double OutlineDistance(const QPointF &P) {
    using namespace Layout;
    const QPointF c = DiscCentre;
    // The ring's bottom is the outline's lowest row (709), the drive band's
    // far left its leftmost column (30), the right band its rightmost (714)
    // and the tab lobe's top its highest row (37).
    double d = Circle(P, c, 323.3);
    d = Blend(d, Band(P, c, 300, 49.3, 146, 206));             // drive buttons
    d = Blend(d, Band(P, c, 300, 35.3, -27, 33));              // right-hand buttons
    d = Blend(d, RoundBox(P, QRectF(452, 37.3, 132, 84), 24)); // minimise, close
    d = Blend(d, Circle(P, LogoBadge, 50));
    for (const QRect &b : {Prev, Next, Back, Refresh}) d = Blend(d, CircleAround(P, b, 13));
    d = Blend(d, CircleAround(P, Settings, 11));
    // The web-site button and the version label share one round lobe.
    d = Blend(d, Blend(CircleAround(P, WWW, 13), Circle(P, QPointF(627, 636), 60), 24));
    d = Blend(d, CircleAround(P, RecycleBin, 11));
    return d;
}
