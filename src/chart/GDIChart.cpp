#include "chart/GDIChart.h"

#include <algorithm>

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>

namespace chart {

TGDIChart::TGDIChart(QWidget *AOwner) : QWidget(AOwner) {
    // The chart paints every pixel of itself from its cache.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

TGDIChart::~TGDIChart() = default;

TPieList &TGDIChart::PieList(int Ring) { return FRings[size_t(std::clamp(Ring, 1, int(FRings.size())) - 1)]; }

void TGDIChart::BeginUpdate() {
    DoUpdate = true;
    FHighlight = nullptr;
}

void TGDIChart::EndUpdate() {
    DoUpdate = false;
    Render();
    repaint();
}

void TGDIChart::ClearPieList() {
    FHighlight = nullptr;
    FPieIndex.Clear();
    FPieEmpty.Path.reset();
    FPieFull.Path.reset();
    for (TPieList &ring : FRings) ring.clear();
}

bool TGDIChart::HitTest(const TPieParam *Pie, int X, int Y) { return Pie->Path && Pie->Path->contains(QPointF(X, Y)); }

TGDIChart::THit TGDIChart::PieAt(int X, int Y) const {
    THit hit;
    // A centre pie that is a full disc stands for nothing worth reporting.
    if (HitTest(&FPieFull, X, Y)) {
        if (FPieFull.SweepAngle != 360.0f) hit.Size = FCenterInfo.FullSize;
    } else if (HitTest(&FPieEmpty, X, Y)) {
        if (FPieEmpty.SweepAngle != 360.0f) hit.Size = FCenterInfo.FullSize - FCenterInfo.TotalSize;
    } else {
        hit.Pie = FPieIndex.Find(X, Y, &TGDIChart::HitTest);
    }
    return hit;
}

void TGDIChart::Paint(QPainter &Canvas) {
    if (Fbmp.isNull()) Render();
    Canvas.drawImage(0, 0, Fbmp);
}

void TGDIChart::paintEvent(QPaintEvent *) {
    QPainter canvas(this);
    Paint(canvas);
    // The outline goes over the copy on screen; the cache stays clean.
    if (FHighlight) {
        canvas.setRenderHint(QPainter::Antialiasing);
        DrawHighlight(canvas, *FHighlight);
    }
}

void TGDIChart::MouseMove(int X, int Y) {
    if (DoUpdate) return;
    const THit hit = PieAt(X, Y);
    if (OnMouseOverPie) OnMouseOverPie(hit.Pie ? hit.Pie->Link : nullptr, hit.Size);
    SetHighlight(hit.Pie);
}

void TGDIChart::SetHighlight(const TPieParam *Pie) {
    if (Pie == FHighlight) return;
    FHighlight = Pie;
    update();
    AnnounceValue();
}

QPoint TGDIChart::PieMiddle(const TPieParam &Pie) const {
    return PointAt(Pie.StartAngle + Pie.SweepAngle / 2.0, (Pie.Radius + Pie.RadiusMin) / 2.0).toPoint();
}

void TGDIChart::mouseMoveEvent(QMouseEvent *Event) {
    QWidget::mouseMoveEvent(Event);
    const QPoint p = Event->position().toPoint();
    MouseMove(p.x(), p.y());
}

void TGDIChart::mousePressEvent(QMouseEvent *Event) {
    QWidget::mousePressEvent(Event);
    if (Event->button() == Qt::LeftButton) FPressed = true;
}

void TGDIChart::mouseReleaseEvent(QMouseEvent *Event) {
    QWidget::mouseReleaseEvent(Event);
    if (Event->button() != Qt::LeftButton) return;
    // A click is a left press and release both on the chart.
    const bool click = FPressed && rect().contains(Event->position().toPoint());
    FPressed = false;
    if (click && OnClick) OnClick();
}

// The second press of a double click starts no click of its own.
void TGDIChart::mouseDoubleClickEvent(QMouseEvent *) {}

void TGDIChart::contextMenuEvent(QContextMenuEvent *Event) {
    if (OnContextPopup) OnContextPopup(Event->pos());
    Event->accept();
}

void TGDIChart::leaveEvent(QEvent *Event) {
    QWidget::leaveEvent(Event);
    SetHighlight(nullptr); // the cached image, without the outline, is what shows now
    if (OnMouseLeave) OnMouseLeave();
}

void TGDIChart::resizeEvent(QResizeEvent *Event) {
    QWidget::resizeEvent(Event);
    ChartResize();
}

void TGDIChart::ChartResize() { ApplyRoundRegion(); }

void TGDIChart::ApplyRoundRegion() { setMask(QRegion(0, 0, width(), height(), QRegion::Ellipse)); }

TPieParam *TGDIChart::PlainPieSearch(int X, int Y) const {
    TPieParam *found = nullptr;
    for (auto ring = FRings.rbegin(); ring != FRings.rend(); ++ring) // the outer rings first
        for (const auto &pie : *ring)
            if (HitTest(pie.get(), X, Y)) {
                found = pie.get();
                break;
            }
    return found;
}

} // namespace chart
