#pragma once
// A horizontal slider with whole-number positions: a track drawn from two
// pictures (the done part left of the thumb's centre, the rest right of
// it) and a thumb picture. A left press puts the thumb at the pointer, and
// the thumb follows the pointer while that button stays down.

#include <QImage>
#include <QWidget>
#include <functional>

namespace controls {

class TTrackBar : public QWidget {
public:
    using TNotifyEvent = std::function<void()>;

    explicit TTrackBar(QWidget *AOwner);

    int Min() const { return FMin; }
    int Max() const { return FMax; }
    // A maximum below the minimum is taken as the minimum; the position is
    // clamped into the new range.
    void SetRange(int AMin, int AMax);
    int Position() const { return FPosition; }
    // Clamped into the range. OnChange runs whenever the position changes,
    // whoever changed it; the position it already has changes nothing.
    void SetPosition(int Value);

    // The pictures are copied; the tracks are as wide as the control.
    void SetPictures(const QImage &TrackDone, const QImage &TrackRest, const QImage &Thumb);

    // The x of the thumb's centre for a position, in client pixels.
    int ThumbCentre(int APosition) const;

    TNotifyEvent OnChange;

protected:
    void paintEvent(QPaintEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;

private:
    int ThumbWidth() const;
    // The thumb's centre moves over the width less one thumb.
    int Travel() const;
    // The position whose thumb centre lies nearest to X, clamped.
    int PositionAt(int X) const;

    int FMin = 0;
    int FMax = 10;
    int FPosition = 0;
    QImage FTrackDone, FTrackRest, FThumb;
    bool FDragging = false;
};

} // namespace controls
