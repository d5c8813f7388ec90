/*
 * Holds a whole-number position within a range and maps it linearly to the thumb's centre over the
 * width less one thumb. Mouse presses and drags map x back to the nearest position. Every change,
 * whether from code or mouse, goes through SetPosition, which clamps, repaints, notifies
 * accessibility and runs OnChange.
 */
#include "controls/TrackBar.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace controls {

namespace {
constexpr int defaultThumbWidth = 11;
}

TTrackBar::TTrackBar(QWidget *AOwner) : QWidget(AOwner) {}

void TTrackBar::SetRange(int AMin, int AMax) {
    FMin = AMin;
    FMax = std::max(AMin, AMax);
    update();
    // Re-clamps the current position, which can itself run OnChange.
    SetPosition(FPosition);
}

void TTrackBar::SetPosition(int Value) {
    Value = std::clamp(Value, FMin, FMax);
    if (Value == FPosition) return;
    FPosition = Value;
    update();
    QAccessibleValueChangeEvent event(this, FPosition);
    // Assistive technology hears of the new value before OnChange runs.
    QAccessible::updateAccessibility(&event);
    if (OnChange) OnChange();
}

void TTrackBar::SetPictures(const QImage &TrackDone, const QImage &TrackRest, const QImage &Thumb) {
    FTrackDone = TrackDone;
    FTrackRest = TrackRest;
    FThumb = Thumb;
    update();
}

// Pictures for high-density screens have more pixels than window pixels.
int TTrackBar::ThumbWidth() const {
    // A 22-pixel-wide picture with pixel ratio 2 counts as 11 window pixels.
    return FThumb.isNull() ? defaultThumbWidth : qRound(FThumb.deviceIndependentSize().width());
}

int TTrackBar::Travel() const { return std::max(0, width() - ThumbWidth()); }

int TTrackBar::ThumbCentre(int APosition) const {
    const int span = FMax - FMin;
    // Width 111 and thumb 11 give travel 100; over range 0..10, position 3 gives offset 30 and
    // centre 5 + 30 = 35.
    const int offset = span == 0 ? 0 : int(std::lround(double(APosition - FMin) * Travel() / span));
    return ThumbWidth() / 2 + offset;
}

int TTrackBar::PositionAt(int X) const {
    const int travel = Travel();
    // With no travel, every x gives the minimum.
    if (travel == 0) return FMin;
    // The inverse of ThumbCentre: x 35 gives (35 - 5) * 10 / 100 = 3 steps.
    const double steps = double(X - ThumbWidth() / 2) * (FMax - FMin) / travel;
    return std::clamp(FMin + int(std::lround(steps)), FMin, FMax);
}

void TTrackBar::paintEvent(QPaintEvent *) {
    QPainter canvas(this);
    const int centre = ThumbCentre(FPosition);
    const int trackTop = (height() - qRound(FTrackRest.deviceIndependentSize().height())) / 2;
    canvas.setRenderHint(QPainter::SmoothPixmapTransform);
    canvas.save();
    // Both tracks are drawn from x 0 and clipped at the thumb's centre, so the two pictures line
    // up.
    canvas.setClipRect(0, 0, centre, height());
    canvas.drawImage(0, trackTop, FTrackDone);
    canvas.setClipRect(centre, 0, width() - centre, height());
    canvas.drawImage(0, trackTop, FTrackRest);
    canvas.restore();
    canvas.drawImage(centre - ThumbWidth() / 2, (height() - qRound(FThumb.deviceIndependentSize().height())) / 2,
                     FThumb);
}

void TTrackBar::mousePressEvent(QMouseEvent *Event) {
    if (Event->button() != Qt::LeftButton) return;
    FDragging = true;
    SetPosition(PositionAt(Event->position().toPoint().x()));
}

void TTrackBar::mouseMoveEvent(QMouseEvent *Event) {
    // Only after a left press inside the slider; without mouse tracking Qt sends moves only while
    // a button is held.
    if (FDragging) SetPosition(PositionAt(Event->position().toPoint().x()));
}

void TTrackBar::mouseReleaseEvent(QMouseEvent *Event) {
    if (Event->button() == Qt::LeftButton) FDragging = false;
}

} // namespace controls
