// The scan progress bar: its capsule shape, the fill width rule and the
// write rule of Progress.

#include "ControlsFixture.h"

#include "controls/UProgress.h"

using namespace controls;

namespace {

const QColor Fill(220, 90, 0), White(255, 255, 255);

struct ProgressScene : TestWindow {
    TProgress *Bar;
    int Paints = 0;

    ProgressScene() : TestWindow({400, 100}) {
        Bar = new TProgress(this);
        Bar->setGeometry(31, 20, 313, 32);
        QImage ramp(3, 32, QImage::Format_ARGB32);
        ramp.fill(Fill);
        Bar->SetImageProgress(ramp);
        Bar->installEventFilter(this);
        Show();
    }
    bool eventFilter(QObject *, QEvent *E) override {
        if (E->type() == QEvent::Paint) ++Paints;
        return false;
    }
    // A pixel of the bar's middle row, in the bar's own coordinates.
    QColor At(int X) { return Pixel(31 + X, 20 + 16); }
};

} // namespace

TEST(Progress, CapsuleShape) {
    ProgressScene s;
    const QRegion shape = s.Bar->mask();
    // Circles in (0,0)-(33,33) and (282,0)-(315,33), joined by (13,0)-(301,33).
    for (QPoint in : {QPoint(0, 16), QPoint(16, 0), QPoint(13, 0), QPoint(156, 0), QPoint(156, 31), QPoint(312, 16)})
        EXPECT_TRUE(shape.contains(in)) << in.x() << "," << in.y();
    for (QPoint out : {QPoint(0, 0), QPoint(2, 2), QPoint(312, 0), QPoint(312, 31), QPoint(0, 31)})
        EXPECT_FALSE(shape.contains(out)) << out.x() << "," << out.y();
}

TEST(Progress, FillWidthFollowsThePercentage) {
    struct Case {
        double Percent;
        int LastFilled; // -1: nothing of the fill shows
        int FirstWhite;
    };
    const Case cases[] = {
        {0, 2, 3},      // a 3-pixel strip
        {50, 158, 160}, // 159.5 pixels
        {150, 312, -1}, // shown as 100: 316 pixels, past the right edge
        {-0.5, 0, 2},   // under 3 pixels
        {-1, -1, 0},    // 313 / 100 * -1 + 3 < 0: no fill at all
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Percent);
        ProgressScene s;
        s.Bar->SetProgress(c.Percent);
        if (c.LastFilled >= 0) {
            EXPECT_EQ(s.At(0), Fill);
            EXPECT_EQ(s.At(c.LastFilled), Fill);
        }
        if (c.FirstWhite >= 0) {
            EXPECT_EQ(s.At(c.FirstWhite), White);
            EXPECT_EQ(s.At(200), White);
        }
    }
}

TEST(Progress, WriteRule) {
    ProgressScene s;
    s.Paints = 0;
    s.Bar->SetProgress(150);
    EXPECT_EQ(s.Bar->Progress(), 100);
    EXPECT_EQ(s.Paints, 1); // drawn at once
    s.Bar->SetProgress(100);
    EXPECT_EQ(s.Paints, 1); // the same value: no redraw
    s.Bar->SetProgress(-2.5);
    EXPECT_EQ(s.Bar->Progress(), -2.5); // below 0 is kept as it is
    EXPECT_EQ(s.Paints, 2);

    // A new picture shows at the next paint, not at once.
    QImage green(3, 32, QImage::Format_ARGB32);
    green.fill(QColor(0, 160, 0));
    s.Bar->SetProgress(50);
    s.Paints = 0;
    s.Bar->SetImageProgress(green);
    EXPECT_EQ(s.Paints, 0);
    EXPECT_EQ(s.At(10), QColor(0, 160, 0));
}
