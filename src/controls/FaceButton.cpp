/*
 * A picture button that moves itself one pixel down and right while pressed and reports a left
 * click through OnClick. Its caption label lets every mouse event through to the widget, so press,
 * release and double click are all handled here.
 */
#include "controls/FaceButton.h"

#include <QMouseEvent>
#include <QPainter>

namespace controls {

TFaceButton::TFaceButton(QWidget *Parent, QRect Bounds, const QImage &Face, const QString &Caption, QRect CaptionBounds)
    : QWidget(Parent), FFace(Face), FCaption(new QLabel(Caption, this)) {
    setGeometry(Bounds);
    FCaption->setGeometry(CaptionBounds);
    FCaption->setAlignment(Qt::AlignCenter);
    FCaption->setAttribute(Qt::WA_TransparentForMouseEvents); // the face takes every press
}

void TFaceButton::SetHint(const QString &Hint) {
    setToolTip(Hint);
    setAccessibleName(Hint);
    setAccessibleDescription(Hint);
}

void TFaceButton::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform); // 2x pictures on a 1.5x screen
    p.drawImage(0, 0, FFace);
}

void TFaceButton::SetSunk(bool Value) {
    if (FSunk == Value) return;
    FSunk = Value;
    // Moving the whole widget shifts face and caption together; the flag keeps a second press from
    // shifting them twice.
    move(pos() + (Value ? QPoint(1, 1) : QPoint(-1, -1)));
}

void TFaceButton::mousePressEvent(QMouseEvent *Event) {
    if (Event->button() == Qt::LeftButton) FLeftPressed = true;
    SetSunk(true);
    Event->accept();
}

void TFaceButton::mouseReleaseEvent(QMouseEvent *Event) {
    const bool click =
        Event->button() == Qt::LeftButton && FLeftPressed && rect().contains(Event->position().toPoint());
    if (Event->button() == Qt::LeftButton) FLeftPressed = false;
    if (click && OnClick) OnClick();
    // Stays sunk while any other mouse button is still held.
    if (Event->buttons() == Qt::NoButton) SetSunk(false);
    Event->accept();
}

// The second press of a double click sinks the face but arms no click.
void TFaceButton::mouseDoubleClickEvent(QMouseEvent *Event) {
    SetSunk(true);
    Event->accept();
}

} // namespace controls
