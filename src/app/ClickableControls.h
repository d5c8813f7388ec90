#pragma once
// Pictures and labels of the main window's panels that report mouse
// presses, releases and clicks through owner-assigned event slots.

#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <functional>

namespace app {

template <class Base>
class TClickable : public Base {
public:
    using Base::Base;
    std::function<void()> OnClick;
    std::function<void()> OnMouseDown;
    std::function<void()> OnMouseUp;

protected:
    void mousePressEvent(QMouseEvent *Event) override {
        if (Event->button() == Qt::LeftButton) FLeftPressed = true;
        if (OnMouseDown) OnMouseDown();
        Event->accept();
    }
    void mouseReleaseEvent(QMouseEvent *Event) override {
        // A click is a left press released over the control.
        const bool click =
            Event->button() == Qt::LeftButton && FLeftPressed && this->rect().contains(Event->position().toPoint());
        if (Event->button() == Qt::LeftButton) FLeftPressed = false;
        if (click && OnClick) OnClick();
        if (OnMouseUp) OnMouseUp();
        Event->accept();
    }
    // A double click is one click: its second press does nothing.
    void mouseDoubleClickEvent(QMouseEvent *Event) override { Event->accept(); }

private:
    bool FLeftPressed = false;
};

using TLabel = TClickable<QLabel>;

// A picture drawn alpha-blended at the control's top-left corner.
class TImage : public TClickable<QWidget> {
public:
    using TClickable<QWidget>::TClickable;
    void SetPicture(const QImage &Value) {
        FPicture = Value;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform); // 2x pictures on a 1.5x screen
        p.drawImage(0, 0, FPicture);
    }

private:
    QImage FPicture;
};

} // namespace app
