#include "controls/ImagePanel.h"

#include <QMouseEvent>
#include <QPainter>

TImagePanel::TImagePanel(QWidget *AOwner) : QWidget(AOwner) {
    // Qt composes every paint off-screen, and a child without a background
    // of its own shows its parent's around and through the picture.
    setCursor(Qt::PointingHandCursor);
    using namespace std::placeholders;
    OnMouseEnter = std::bind(&TImagePanel::PanelMouseEnter, this, _1);
    OnMouseLeave = std::bind(&TImagePanel::PanelMouseLeave, this, _1);
    OnMouseDown = std::bind(&TImagePanel::PanelMouseDown, this, _1, _2, _3, _4, _5);
    OnMouseUp = std::bind(&TImagePanel::PanelMouseUp, this, _1, _2, _3, _4, _5);
    OnResize = std::bind(&TImagePanel::PanelResize, this, _1);
}

void TImagePanel::SetImageIndex(int Value) {
    FImageIndex = Value;
    DrawImageIndex = Value;
    repaint();
}

void TImagePanel::SetEnabled(bool Value) {
    if (Value == isEnabled()) return;
    setEnabled(Value);
    repaint();
}

void TImagePanel::PanelMouseEnter(QObject *) {
    DrawImageIndex = FHotImageIndex;
    repaint();
}

void TImagePanel::PanelMouseLeave(QObject *) {
    DrawImageIndex = FImageIndex;
    repaint();
}

void TImagePanel::PanelMouseDown(QObject *, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
    DrawImageIndex = FPressImageIndex;
    repaint();
}

void TImagePanel::PanelMouseUp(QObject *, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
    DrawImageIndex = FHotImageIndex;
    repaint();
}

void TImagePanel::PanelResize(QObject *) { UpdateRegion(); }

void TImagePanel::Paint(QPainter &Canvas) {
    if (!FImageList) return;
    if (!isEnabled())
        DrawImageIndex = FDisableImageIndex == -1 ? FImageIndex : FDisableImageIndex;
    else if (DrawImageIndex == FDisableImageIndex)
        DrawImageIndex = FImageIndex; // just enabled again
    if (DrawImageIndex < 0 || DrawImageIndex >= FImageList->Count()) return;
    FImageList->Draw(Canvas, (width() - FImageList->Width()) / 2, (height() - FImageList->Height()) / 2,
                     DrawImageIndex);
}

void TImagePanel::paintEvent(QPaintEvent *) {
    QPainter canvas(this);
    Paint(canvas);
}

void TImagePanel::enterEvent(QEnterEvent *) {
    if (isEnabled() && OnMouseEnter) OnMouseEnter(this);
}

void TImagePanel::leaveEvent(QEvent *) {
    if (isEnabled() && OnMouseLeave) OnMouseLeave(this);
}

void TImagePanel::mousePressEvent(QMouseEvent *Event) {
    if (Event->button() == Qt::LeftButton) FLeftPressed = true;
    const QPoint p = Event->position().toPoint();
    if (OnMouseDown) OnMouseDown(this, Event->button(), Event->modifiers(), p.x(), p.y());
}

void TImagePanel::mouseReleaseEvent(QMouseEvent *Event) {
    const QPoint p = Event->position().toPoint();
    const bool click = Event->button() == Qt::LeftButton && FLeftPressed && rect().contains(p);
    if (Event->button() == Qt::LeftButton) FLeftPressed = false;
    if (click && OnClick) OnClick(this);
    if (OnMouseUp) OnMouseUp(this, Event->button(), Event->modifiers(), p.x(), p.y());
}

// A double click is one click: its second press does nothing (Qt would
// otherwise deliver it as another press, and its release as another click).
void TImagePanel::mouseDoubleClickEvent(QMouseEvent *Event) { Event->accept(); }

void TImagePanel::resizeEvent(QResizeEvent *) {
    if (OnResize) OnResize(this);
}

void TImagePanelEllipse::UpdateRegion() {
    TImagePanel::UpdateRegion();
    setMask(QRegion(0, 0, width(), height(), QRegion::Ellipse));
}
