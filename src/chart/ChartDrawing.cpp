// The chart's drawing steps: segment paths, the rings with their white
// discs, the centre pies and caption, the pictures, and the highlight.

#include "chart/FormatSize.h"
#include "chart/GDIChart.h"
#include "chart/VisibleText.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace chart {

namespace {

// Point sizes are meant at 96 dots per inch, whatever the screen reports.
constexpr int DotsPerMeterAt96Dpi = 3780;

constexpr QRgb White = 0xFFFFFFFF;

// Arc angles as the path functions can take them whatever the layout
// produced: a finite start within one turn, a sweep of at most one turn.
struct TArc {
    double Start;
    double Sweep;
    double End() const { return Start + Sweep; }
};

TArc arcOf(float StartAngle, float SweepAngle) {
    const double start = std::isfinite(StartAngle) ? std::fmod(double(StartAngle), 360.0) : 0.0;
    const double sweep = std::isfinite(SweepAngle) ? std::clamp(double(SweepAngle), -360.0, 360.0) : 0.0;
    return {start, sweep};
}

// A radius that is not positive (or not a number) shrinks to the centre.
double radiusOf(float Radius) { return Radius > 0 ? double(Radius) : 0.0; }

QPen outlinePen(TARGB Color, double Width) {
    QPen pen(QColor::fromRgba(Color), Width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

void drawCaptionLine(QPainter &Graphics, const QRectF &Rect, int PointSize, bool Bold, const QString &Text) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(PointSize);
    font.setBold(Bold);
    Graphics.setFont(font);
    // Centred both ways, wrapped at word boundaries and clipped to the rectangle.
    Graphics.drawText(Rect, Qt::AlignCenter | Qt::TextWordWrap, Text);
}

} // namespace

QPointF TGDIChart::Center() const { return QPointF(width() / 2.0, height() / 2.0); }

QPointF TGDIChart::PointAt(double Angle, double Radius) const {
    const double a = Angle * std::numbers::pi / 180.0;
    return Center() + QPointF(Radius * std::cos(a), Radius * std::sin(a));
}

QRectF TGDIChart::CircleRect(double Radius) const {
    const QPointF c = Center();
    return QRectF(c.x() - Radius, c.y() - Radius, 2 * Radius, 2 * Radius);
}

// Path angles run counter-clockwise, ours clockwise: every angle is negated.
QPainterPath TGDIChart::MakePiePath(float Radius, float StartAngle, float SweepAngle) const {
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    const double r = radiusOf(Radius);
    if (r == 0) return path;
    const TArc arc = arcOf(StartAngle, SweepAngle);
    path.moveTo(Center());
    path.arcTo(CircleRect(r), -arc.Start, -arc.Sweep);
    path.closeSubpath();
    return path;
}

// The ring sector between the two radii from S to E: the outer arc
// clockwise, the end edge, the inner arc back, and the start edge closing
// it. (Tracing each edge out and back as one open figure covers the same
// area and strokes the same edges, but doubles the rasterising work.)
QPainterPath TGDIChart::MakeRingPath(const TPieParam &Pie) const {
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    const TArc arc = arcOf(Pie.StartAngle, Pie.SweepAngle);
    const double outer = radiusOf(Pie.Radius);
    const double inner = radiusOf(Pie.RadiusMin);
    if (outer > 0) {
        path.arcMoveTo(CircleRect(outer), -arc.Start);
        path.arcTo(CircleRect(outer), -arc.Start, -arc.Sweep);
    } else {
        path.moveTo(Center());
    }
    if (inner > 0)
        path.arcTo(CircleRect(inner), -arc.End(), arc.Sweep);
    else
        path.lineTo(Center());
    path.closeSubpath();
    return path;
}

void TGDIChart::DrawPie(QPainter &Graphics, TPieParam &Pie, TPieKind Kind) {
    Pie.Path = Kind == TPieKind::Pie ? MakePiePath(Pie.Radius, Pie.StartAngle, Pie.SweepAngle) : MakeRingPath(Pie);
    // The outline first: the fill then covers its inner half.
    if (LookSettings.DrawBorder)
        Graphics.strokePath(*Pie.Path, outlinePen(DarkenColor(Pie.Color, LookSettings.BorderDarken), 1.0));
    Graphics.fillPath(*Pie.Path, QColor::fromRgba(Pie.Color));
}

void TGDIChart::DrawRings(QPainter &Graphics) {
    // Outermost first; the white disc after each ring leaves the next ring
    // inwards to blend with white, never with the ring outside it.
    for (int ring = 5; ring >= 1; --ring) {
        TPieList &list = PieList(ring);
        for (auto pie = list.rbegin(); pie != list.rend(); ++pie) DrawPie(Graphics, **pie, TPieKind::Ring);
        if (ring == 1 || list.empty()) continue;
        const double inner = radiusOf(list.front()->RadiusMin);
        if (inner == 0) continue;
        Graphics.setPen(Qt::NoPen);
        Graphics.setBrush(QColor::fromRgba(White));
        Graphics.drawEllipse(CircleRect(inner));
    }
}

void TGDIChart::DrawCenter(QPainter &Graphics) {
    DrawPie(Graphics, FPieFull, TPieKind::Pie);
    DrawPie(Graphics, FPieEmpty, TPieKind::Pie);
    if (FCenterInfo.Text.isEmpty()) return;
    Graphics.setPen(QColor::fromRgba(White));
    drawCaptionLine(Graphics, QRectF(0, 240, width(), 20), 14, false, VisibleText(FCenterInfo.Text));
    drawCaptionLine(Graphics, QRectF(0, 270, width(), 30), 18, true, FormatSize(FCenterInfo.TotalSize));
}

void TGDIChart::DrawPictures(QPainter &Canvas) {
    if (FCenterInfo.Text.isEmpty() || !FImageList) return;
    // Index 0 is never drawn.
    const auto drawable = [this](int Index) { return Index > 0 && Index < FImageList->Count(); };
    if (drawable(FImageIndex1)) FImageList->Draw(Canvas, width() / 2 - 52, 300, FImageIndex1);
    if (drawable(FImageIndex2)) FImageList->Draw(Canvas, width() / 2 + 2, 300, FImageIndex2);
}

void TGDIChart::Render() {
    if (DoUpdate) return;
    // Drawn at the screen's own resolution: twice the pixels each way at 2x.
    const qreal ratio = devicePixelRatioF();
    QImage bmp(QSizeF(width() * ratio, height() * ratio).toSize(), QImage::Format_RGB32);
    bmp.setDevicePixelRatio(ratio);
    if (!bmp.isNull()) {
        bmp.setDotsPerMeterX(DotsPerMeterAt96Dpi);
        bmp.setDotsPerMeterY(DotsPerMeterAt96Dpi);
        bmp.fill(White);
        QPainter graphics(&bmp);
        graphics.setRenderHint(QPainter::Antialiasing);
        DrawRings(graphics);
        DrawCenter(graphics);
        DrawPictures(graphics);
    }
    Fbmp = bmp;
    FPieIndex.Build({&FRings[0], &FRings[1], &FRings[2], &FRings[3], &FRings[4]});
}

void TGDIChart::DrawHighlight(QPainter &Graphics, const TPieParam &Pie) const {
    const TArc arc = arcOf(Pie.StartAngle, Pie.SweepAngle);
    const double outer = radiusOf(Pie.Radius);
    const double inner = radiusOf(Pie.RadiusMin);
    Graphics.setPen(outlinePen(DarkenColor(Pie.Color, 40), 3.0));
    Graphics.setBrush(Qt::NoBrush);
    for (double r : {outer, inner}) {
        if (r == 0) continue;
        QPainterPath arcPath;
        arcPath.arcMoveTo(CircleRect(r), -arc.Start);
        arcPath.arcTo(CircleRect(r), -arc.Start, -arc.Sweep);
        Graphics.drawPath(arcPath);
    }
    Graphics.drawLine(PointAt(arc.Start, inner), PointAt(arc.Start, outer));
    Graphics.drawLine(PointAt(arc.End(), inner), PointAt(arc.End(), outer));
}

} // namespace chart
