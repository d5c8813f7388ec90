#pragma once
// Picture buttons: one picture of an image list, swapped for a hot picture
// under the pointer, a pressed one while a mouse button is held and a
// disabled one while disabled.
//
// The swapping lives in the control's own event slots, installed at
// construction; an owner that assigns a slot replaces that behaviour.

#include "chart/ImageList.h"

#include <QWidget>
#include <functional>

namespace controls {

class TImagePanel : public QWidget {
public:
    using TNotifyEvent = std::function<void()>;
    using TMouseEvent = std::function<void(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)>;

    explicit TImagePanel(QWidget *AOwner);

    const chart::TImageList *ImageList() const { return FImageList; }
    void SetImageList(const chart::TImageList *Value) { FImageList = Value; }
    int ImageIndex() const { return FImageIndex; }
    // Also becomes the picture drawn, at once.
    void SetImageIndex(int Value);
    int HotImageIndex() const { return FHotImageIndex; }
    void SetHotImageIndex(int Value) { FHotImageIndex = Value; }
    int PressImageIndex() const { return FPressImageIndex; }
    void SetPressImageIndex(int Value) { FPressImageIndex = Value; }
    // -1: no disabled picture, the normal one shows.
    int DisableImageIndex() const { return FDisableImageIndex; }
    void SetDisableImageIndex(int Value) { FDisableImageIndex = Value; }

    // Changes the enabled state and redraws at once; the same state again
    // does nothing. QWidget::setEnabled changes it without the immediate redraw.
    void SetEnabled(bool Value);

    int DrawImageIndex = -1; // the picture the next paint draws

    // A left press and release inside the control; runs before OnMouseUp.
    TNotifyEvent OnClick;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TNotifyEvent OnResize;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;

protected:
    virtual void Paint(QPainter &Canvas);
    // Runs on every resize; the plain button keeps its whole rectangle.
    virtual void UpdateRegion() {}

    void PanelMouseEnter();
    void PanelMouseLeave();
    void PanelMouseDown();
    void PanelMouseUp();
    void PanelResize();

    void paintEvent(QPaintEvent *Event) override;
    void enterEvent(QEnterEvent *Event) override;
    void leaveEvent(QEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    void mouseDoubleClickEvent(QMouseEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;

private:
    const chart::TImageList *FImageList = nullptr;
    int FPressImageIndex = -1;
    int FImageIndex = -1;
    int FHotImageIndex = -1;
    int FDisableImageIndex = -1;
    bool FLeftPressed = false;
};

// The same button cut to the ellipse inscribed in its rectangle: outside it
// nothing is drawn and clicks reach whatever lies beneath.
class TImagePanelEllipse : public TImagePanel {
public:
    using TImagePanel::TImagePanel;

protected:
    void UpdateRegion() override;
};

} // namespace controls
