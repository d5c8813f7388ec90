// The slider: range and clamping, change events, click-to-position, drag
// and the pictures it is drawn from.

#include "ControlsFixture.h"

#include "controls/TrackBar.h"

#include <vector>

using namespace controls;

namespace {

const QColor Done(230, 150, 30), Rest(120, 120, 125), Thumb(250, 250, 250);

QImage Solid(int Width, int Height, QColor Colour) {
    QImage picture(Width, Height, QImage::Format_ARGB32);
    picture.fill(Colour);
    return picture;
}

// A 169 x 25 slider at (10, 10) with solid pictures: 5-pixel tracks, an
// 11 x 19 thumb; each change is recorded with the position it brought.
struct SliderScene : TestWindow {
    TTrackBar *Slider;
    std::vector<int> Changes;
    static constexpr QPoint Origin{10, 10};

    explicit SliderScene(int Max) : TestWindow({200, 50}) {
        Slider = new TTrackBar(this);
        Slider->setGeometry(Origin.x(), Origin.y(), 169, 25);
        Slider->SetPictures(Solid(169, 5, Done), Solid(169, 5, Rest), Solid(11, 19, Thumb));
        Slider->SetRange(0, Max);
        Slider->OnChange = [this] { Changes.push_back(Slider->Position()); };
        Show();
    }
    // Window point of client x on the track's middle line.
    QPoint At(int X) const { return Origin + QPoint(X, 12); }
};

} // namespace

TEST(TrackBar, ClampsEveryPositionAndReportsOnlyChanges) {
    SliderScene s(100);
    const struct {
        int Given, Held;
        bool Reported;
    } steps[] = {
        {50, 50, true}, {50, 50, false}, {250, 100, true}, {100, 100, false},
        {-3, 0, true},  {0, 0, false},   {7, 7, true},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.Given);
        s.Changes.clear();
        s.Slider->SetPosition(step.Given);
        EXPECT_EQ(s.Slider->Position(), step.Held);
        EXPECT_EQ(s.Changes, step.Reported ? std::vector<int>{step.Held} : std::vector<int>{});
    }

    // A narrower range pulls the position in, and that is a change too.
    s.Changes.clear();
    s.Slider->SetRange(0, 5);
    EXPECT_EQ(s.Slider->Position(), 5);
    EXPECT_EQ(s.Changes, std::vector<int>{5});
    s.Slider->SetRange(0, 50);
    EXPECT_EQ(s.Changes, std::vector<int>{5});
}

TEST(TrackBar, LeftClickPutsTheThumbAtThePointer) {
    SliderScene s(25);
    // The thumb's centre runs from x 5 to x 163: 158 pixels for 25 steps.
    EXPECT_EQ(s.Slider->ThumbCentre(0), 5);
    EXPECT_EQ(s.Slider->ThumbCentre(25), 163);
    const struct {
        int X, Position;
    } clicks[] = {
        {68, 10},                               // 5 + 10 * 158 / 25 = 68.2
        {5, 0},   {163, 25}, {0, 0}, {168, 25}, // beyond the thumb's travel: the ends
        {85, 13},                               // 12.66 rounds to the nearest step
    };
    for (const auto &c : clicks) {
        SCOPED_TRACE(c.X);
        s.Click(s.At(c.X));
        EXPECT_EQ(s.Slider->Position(), c.Position);
    }

    // Only the left button moves the thumb.
    s.Changes.clear();
    s.Press(s.At(100), Qt::RightButton);
    s.Release(s.At(100), Qt::RightButton);
    EXPECT_TRUE(s.Changes.empty());
}

TEST(TrackBar, ThumbFollowsThePointerWhileTheButtonIsDown) {
    SliderScene s(100);
    s.Slider->SetPosition(50);
    s.Changes.clear();
    s.MoveTo(s.At(s.Slider->ThumbCentre(20)));
    s.Press(s.At(s.Slider->ThumbCentre(20)));
    s.MoveTo(s.At(s.Slider->ThumbCentre(30)));
    s.MoveTo(s.At(s.Slider->ThumbCentre(30))); // no move along the track, no event
    s.MoveTo(QPoint(195, 45));                 // past the end, even off the control
    s.Release(QPoint(195, 45));
    EXPECT_EQ(s.Changes, (std::vector<int>{20, 30, 100}));

    // Released: moving over the track changes nothing.
    s.MoveTo(s.At(s.Slider->ThumbCentre(40)));
    EXPECT_EQ(s.Slider->Position(), 100);
}

TEST(TrackBar, DrawsDoneTrackLeftOfTheThumbAndRestRightOfIt) {
    SliderScene s(100);
    s.Slider->SetPosition(40);
    const int centre = s.Slider->ThumbCentre(40); // 5 + 63.2
    EXPECT_EQ(centre, 68);
    const int trackY = s.Origin.y() + 12;
    EXPECT_EQ(s.Pixel(s.Origin.x() + 1, trackY), Done);
    EXPECT_EQ(s.Pixel(s.Origin.x() + centre - 7, trackY), Done);
    EXPECT_EQ(s.Pixel(s.Origin.x() + centre + 7, trackY), Rest);
    EXPECT_EQ(s.Pixel(s.Origin.x() + 167, trackY), Rest);
    // The thumb is 11 wide around its centre and 19 high in the 25 rows.
    for (int dx : {-5, 0, 5}) EXPECT_EQ(s.Pixel(s.Origin.x() + centre + dx, s.Origin.y() + 3), Thumb);
    EXPECT_EQ(s.Pixel(s.Origin.x() + centre, s.Origin.y() + 21), Thumb);
    EXPECT_EQ(s.Pixel(s.Origin.x() + centre, s.Origin.y() + 2), Background);
    EXPECT_EQ(s.Pixel(s.Origin.x() + centre + 6, s.Origin.y() + 3), Background);
    // Above and below the track, away from the thumb, the window shows.
    EXPECT_EQ(s.Pixel(s.Origin.x() + 120, trackY - 3), Background);
    EXPECT_EQ(s.Pixel(s.Origin.x() + 120, trackY + 3), Background);
}
