/*
 * Turns Qt's mouse and resize events into replaceable callbacks whose defaults swap DrawImageIndex
 * between the normal, hot and pressed pictures and redraw. Paint overrides that choice while the
 * widget is disabled and draws the chosen picture centred. A click is a left press and release
 * inside the control. Every resize calls UpdateRegion, which the ellipse class uses to mask
 * itself.
 */
#include "controls/ImagePanel.h"

#include <QMouseEvent>
#include <QPainter>

namespace controls {

TImagePanel::TImagePanel(QWidget *AOwner) : QWidget(AOwner) {
    // Qt composes every paint off-screen, and a child without a background
    // of its own shows its parent's around and through the picture.
    setCursor(Qt::PointingHandCursor);
    OnMouseEnter = [this] { PanelMouseEnter(); };
    OnMouseLeave = [this] { PanelMouseLeave(); };
    OnMouseDown = [this](Qt::MouseButton, Qt::KeyboardModifiers, int, int) { PanelMouseDown(); };
    OnMouseUp = [this](Qt::MouseButton, Qt::KeyboardModifiers, int, int) { PanelMouseUp(); };
    OnResize = [this] { PanelResize(); };
}

void TImagePanel::SetImageIndex(int Value) {
    FImageIndex = Value;
    // Replaces any hot or pressed picture currently showing.
    DrawImageIndex = Value;
    repaint();
}

void TImagePanel::SetEnabled(bool Value) {
    if (Value == isEnabled()) return;
    setEnabled(Value);
    repaint();
}

void TImagePanel::PanelMouseEnter() {
    DrawImageIndex = FHotImageIndex;
    repaint();
}

void TImagePanel::PanelMouseLeave() {
    DrawImageIndex = FImageIndex;
    repaint();
}

void TImagePanel::PanelMouseDown() {
    DrawImageIndex = FPressImageIndex;
    repaint();
}

void TImagePanel::PanelMouseUp() {
    // After a release the pointer is taken to be still over the control, so the hot picture
    // returns.
    DrawImageIndex = FHotImageIndex;
    repaint();
}

void TImagePanel::PanelResize() { UpdateRegion(); }

void TImagePanel::Paint(QPainter &Canvas) {
    if (!FImageList) return;
    if (!isEnabled())
        DrawImageIndex = FDisableImageIndex == -1 ? FImageIndex : FDisableImageIndex;
    else if (DrawImageIndex == FDisableImageIndex)
        DrawImageIndex = FImageIndex; // just enabled again
    // An unset index such as -1, or one past the list, draws nothing.
    if (DrawImageIndex < 0 || DrawImageIndex >= FImageList->Count()) return;
    FImageList->Draw(Canvas, (width() - FImageList->Width()) / 2, (height() - FImageList->Height()) / 2,
                     DrawImageIndex);
}

void TImagePanel::paintEvent(QPaintEvent *) {
    QPainter canvas(this);
    Paint(canvas);
}

void TImagePanel::enterEvent(QEnterEvent *) {
    // A disabled panel ignores enter and leave, so its picture does not change.
    if (isEnabled() && OnMouseEnter) OnMouseEnter();
}

void TImagePanel::leaveEvent(QEvent *) {
    if (isEnabled() && OnMouseLeave) OnMouseLeave();
}

void TImagePanel::mousePressEvent(QMouseEvent *Event) {
    if (Event->button() == Qt::LeftButton) FLeftPressed = true;
    const QPoint p = Event->position().toPoint();
    if (OnMouseDown) OnMouseDown(Event->button(), Event->modifiers(), p.x(), p.y());
}

void TImagePanel::mouseReleaseEvent(QMouseEvent *Event) {
    const QPoint p = Event->position().toPoint();
    const bool click = Event->button() == Qt::LeftButton && FLeftPressed && rect().contains(p);
    if (Event->button() == Qt::LeftButton) FLeftPressed = false;
    if (click && OnClick) OnClick();
    if (OnMouseUp) OnMouseUp(Event->button(), Event->modifiers(), p.x(), p.y());
}

// A double click is one click: its second press does nothing (Qt would
// otherwise deliver it as another press, and its release as another click).
void TImagePanel::mouseDoubleClickEvent(QMouseEvent *Event) { Event->accept(); }

void TImagePanel::resizeEvent(QResizeEvent *) {
    if (OnResize) OnResize();
}

void TImagePanelEllipse::UpdateRegion() {
    TImagePanel::UpdateRegion();
    // Runs after every resize, so the ellipse always fits the current size.
    setMask(QRegion(0, 0, width(), height(), QRegion::Ellipse));
}

} // namespace controls
