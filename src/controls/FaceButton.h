#pragma once
// A button drawn as a face picture with its caption on it (the inner
// panels' Stop Scan and Save). While a mouse button is held on it, face
// and caption sink one pixel down and to the right; a left press released
// over it is a click, and a double click counts as one click.

#include <QImage>
#include <QLabel>
#include <QWidget>
#include <functional>

namespace controls {

class TFaceButton : public QWidget {
public:
    // Bounds in the parent's pixels; the caption is centred in
    // CaptionBounds, in the button's.
    TFaceButton(QWidget *Parent, QRect Bounds, const QImage &Face, const QString &Caption, QRect CaptionBounds);

    // The tooltip, which is also what a screen reader calls the button.
    void SetHint(const QString &Hint);
    QLabel *Caption() const { return FCaption; }

    std::function<void()> OnClick;

protected:
    void paintEvent(QPaintEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    void mouseDoubleClickEvent(QMouseEvent *Event) override;

private:
    void SetSunk(bool Value);

    QImage FFace;
    QLabel *FCaption;
    bool FSunk = false;
    bool FLeftPressed = false;
};

} // namespace controls
