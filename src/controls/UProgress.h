#pragma once
// The scan progress bar: a capsule (two half-circle ends joined by a
// straight middle) with a white track, filled from the left by a picture
// stretched to the percentage.

#include <QImage>
#include <QWidget>

namespace controls {

class TProgress : public QWidget {
public:
    explicit TProgress(QWidget *AOwner);

    // Keeps a copy of the fill picture; shows at the next paint.
    void SetImageProgress(const QImage &Value);
    double Progress() const { return FProgress; }
    // Above 100 is stored as 100; a new value redraws at once, the same one
    // does nothing.
    void SetProgress(double Value);

protected:
    void paintEvent(QPaintEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;

private:
    void UpdateShape();

    QImage FImageProgress;
    double FProgress = 0;
};

} // namespace controls
