// Image buttons: the picture of each state, the rules for missing
// pictures, owner-replaced event slots and the elliptic shape.

#include "ControlsFixture.h"

#include "controls/UImagePanels.h"

#include <QPointer>

using namespace controls;
using namespace chart;

namespace {

// One solid colour per state, all four different, so the single pixel read at the button's centre
// tells which picture is drawn.
const QColor Normal(200, 0, 0), Hot(0, 200, 0), Pressed(0, 0, 200), Disabled(200, 200, 0);

// A 54 x 54 button at (20, 20) inside a test window, whose image list holds 50 x 50 cells in the
// order normal, hot, pressed, disabled, with the four state indexes set to 0 through 3.
struct ButtonScene : TestWindow {
    TImageList Images = ColouredCells(50, 50, {Normal, Hot, Pressed, Disabled});
    TImagePanel *Button;
    // Centre is 20 + 54 / 2 = 47 on each axis, in window coordinates; Outside at (150, 150) lies
    // well past the button's far edge at 73.
    QPoint Centre{47, 47};
    QPoint Outside{150, 150};
    int Clicks = 0;

    explicit ButtonScene(bool Ellipse = false) {
        // The ellipse flag swaps in the elliptic subclass; everything after this line sets up both
        // kinds of button the same way.
        Button = Ellipse ? new TImagePanelEllipse(this) : new TImagePanel(this);
        Button->setGeometry(20, 20, 54, 54);
        Button->SetImageList(&Images);
        Button->SetImageIndex(0);
        Button->SetHotImageIndex(1);
        Button->SetPressImageIndex(2);
        Button->SetDisableImageIndex(3);
        // Captures this, so every OnClick adds to the scene's own counter.
        Button->OnClick = [this] { ++Clicks; };
        Show();
    }
    QColor Shown() { return Pixel(Centre); }
};

} // namespace

// A full pass through the states: hovering gives Hot, pressing gives Pressed, and releasing
// returns to Hot and counts one click. Leaving then brings back Normal.
TEST(ImagePanel, EachStateShowsItsPicture) {
    ButtonScene s;
    EXPECT_EQ(s.Shown(), Normal);
    s.MoveTo(s.Centre);
    EXPECT_EQ(s.Shown(), Hot);
    s.Press(s.Centre);
    EXPECT_EQ(s.Shown(), Pressed);
    s.Release(s.Centre);
    EXPECT_EQ(s.Shown(), Hot);
    EXPECT_EQ(s.Clicks, 1);
    s.MoveTo(s.Outside);
    EXPECT_EQ(s.Shown(), Normal);

    // Other buttons switch the pictures too, but only a left press clicks.
    s.MoveTo(s.Centre);
    // A right press still shows the pressed picture, yet the release that follows leaves Clicks at
    // 1.
    s.Press(s.Centre, Qt::RightButton);
    EXPECT_EQ(s.Shown(), Pressed);
    s.Release(s.Centre, Qt::RightButton);
    EXPECT_EQ(s.Shown(), Hot);
    EXPECT_EQ(s.Clicks, 1);

    // A left press released elsewhere is no click.
    s.Press(s.Centre);
    // Pressing on the button and releasing outside it does not count as a click.
    s.Release(s.Outside);
    EXPECT_EQ(s.Clicks, 1);
}

TEST(ImagePanel, PressedPictureStaysWhileTheClickHandlerRuns) {
    ButtonScene s;
    QColor duringClick;
    // The handler reads the pixel from inside OnClick, so the result shows which picture is on
    // screen while the handler runs, before any change back to Hot.
    s.Button->OnClick = [&] { duringClick = s.Shown(); };
    s.Click(s.Centre);
    EXPECT_EQ(duringClick, Pressed);
    EXPECT_EQ(s.Shown(), Hot);
}

TEST(ImagePanel, DisabledShowsItsPictureWhateverTheLastMouseEvent) {
    ButtonScene s;
    s.MoveTo(s.Centre);
    s.Press(s.Centre);
    s.Button->setEnabled(false); // through the base control: no immediate redraw, the next paint is right
    EXPECT_EQ(s.Shown(), Disabled);
    s.Release(s.Centre);
    // Clicks on a disabled button never reach OnClick, so the counter stays at 0.
    s.Click(s.Centre);
    EXPECT_EQ(s.Clicks, 0);
    EXPECT_EQ(s.Shown(), Disabled);

    // This is the button's own SetEnabled, unlike the base control's setEnabled used above, and
    // DrawImageIndex is checked straight after it.
    s.Button->SetEnabled(true);
    EXPECT_EQ(s.Button->DrawImageIndex, 0); // redrawn at once with the normal picture
    EXPECT_EQ(s.Shown(), Normal);

    // With no disabled picture, a disabled button shows its normal picture instead.
    s.Button->SetDisableImageIndex(-1);
    s.Button->SetEnabled(false);
    EXPECT_EQ(s.Shown(), Normal);
}

// Each row overrides the hot, press and disabled indexes set up by the scene, then checks the
// picture under the pointer and while pressed. The list has cells 0 to 3, so 4 and 9 lie past its
// end.
TEST(ImagePanel, MissingPicturesFollowTheIndexRules) {
    struct Case {
        const char *What;
        int Hot, Press, Disable;
        QColor UnderPointer, WhilePressed;
    };
    const Case cases[] = {
        // -1 for a state and for the disabled picture: the normal picture.
        {"hot and disabled -1", -1, 2, -1, Normal, Pressed},
        {"press and disabled -1", 1, -1, -1, Hot, Normal},
        // An index outside the list draws nothing for that state only.
        {"hot past the end", 4, 2, 3, Background, Pressed},
        {"press past the end", 1, 9, 3, Hot, Background},
        // -1 with a disabled picture set: nothing either.
        {"hot -1, disabled set", -1, 2, 3, Background, Pressed},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        ButtonScene s;
        s.Button->SetHotImageIndex(c.Hot);
        s.Button->SetPressImageIndex(c.Press);
        s.Button->SetDisableImageIndex(c.Disable);
        // The normal picture is checked before any mouse event, so the row's index changes cannot
        // affect the resting state.
        EXPECT_EQ(s.Shown(), Normal);
        s.MoveTo(s.Centre);
        EXPECT_EQ(s.Shown(), c.UnderPointer);
        s.Press(s.Centre);
        EXPECT_EQ(s.Shown(), c.WhilePressed);
        s.Release(s.Centre);
        s.MoveTo(s.Outside);
        // Whatever pictures are missing, leaving the button always brings back the normal one.
        EXPECT_EQ(s.Shown(), Normal);
    }
}

TEST(ImagePanel, WithoutImageListOnlyTheBackgroundShows) {
    ButtonScene s;
    s.Button->SetImageList(nullptr);
    // Index 0 is set after the list is removed, so an index alone draws nothing in any state,
    // disabled included.
    s.Button->SetImageIndex(0);
    EXPECT_EQ(s.Shown(), Background);
    s.MoveTo(s.Centre);
    s.Press(s.Centre);
    EXPECT_EQ(s.Shown(), Background);
    s.Release(s.Centre);
    s.Button->setEnabled(false);
    EXPECT_EQ(s.Shown(), Background);
}

// Assigning OnMouseEnter replaces the built-in enter step: the owner's handler runs once, but the
// picture stays Normal on entering. Press and release still switch to Pressed and then Hot, so
// only the enter step loses its picture.
TEST(ImagePanel, OwnerThatAssignsMouseEnterLosesTheHotPictureOnEntering) {
    ButtonScene s;
    int entered = 0;
    s.Button->OnMouseEnter = [&] { ++entered; };
    s.MoveTo(s.Centre);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(s.Shown(), Normal);
    s.Press(s.Centre);
    EXPECT_EQ(s.Shown(), Pressed);
    s.Release(s.Centre);
    EXPECT_EQ(s.Shown(), Hot);
    s.MoveTo(s.Outside);
    EXPECT_EQ(s.Shown(), Normal);
}

TEST(ImagePanel, PictureIsCentredAndCutAtTheEdges) {
    struct Case {
        QSize Control, Picture;
        // The offset is half the difference between control and picture sizes: (54 - 50) / 2 = 2,
        // (34 - 32) / 2 = 1, 0 for equal sizes, and (40 - 50) / 2 = -5 for a picture larger than
        // the control.
        int Offset; // where the picture's top-left corner lands, on both axes
    };
    const Case cases[] = {
        {{54, 54}, {50, 50}, 2}, {{34, 34}, {32, 32}, 1}, {{53, 24}, {53, 24}, 0}, {{40, 40}, {50, 50}, -5}};
    for (const Case &c : cases) {
        // Only the widths appear in the trace name, which is enough to tell the four cases apart.
        SCOPED_TRACE(QStringLiteral("%1 in %2").arg(c.Picture.width()).arg(c.Control.width()).toStdString());
        TestWindow w;
        const TImageList images = ColouredCells(c.Picture.width(), c.Picture.height(), {Normal});
        auto *button = new TImagePanel(&w);
        button->setGeometry(QRect(QPoint(30, 30), c.Control));
        button->SetImageList(&images);
        button->SetImageIndex(0);
        w.Show();
        // The control's top-left is at window point (30, 30), so the picture's corner lands at 30
        // plus the offset on both axes.
        const QPoint corner = QPoint(30, 30) + QPoint(c.Offset, c.Offset);
        if (c.Offset >= 0) {
            EXPECT_EQ(w.Pixel(corner), Background); // the picture's transparent pixel
            EXPECT_EQ(w.Pixel(corner + QPoint(1, 0)), Normal);
            EXPECT_EQ(w.Pixel(corner + QPoint(c.Picture.width() - 1, c.Picture.height() - 1)), Normal);
        } else {
            // With an offset of -5, the control's own first pixel already lies inside the picture
            // and shows Normal, while the pixel just left of the control shows the window.
            EXPECT_EQ(w.Pixel(30, 30), Normal);
            EXPECT_EQ(w.Pixel(29, 30), Background); // cut at the control's edge
        }
    }
}

TEST(ImagePanelEllipse, FollowsEveryResizeAndLetsCornerClicksThrough) {
    TestWindow w;
    struct Beneath : QWidget {
        using QWidget::QWidget;
        int Presses = 0;
        void mousePressEvent(QMouseEvent *) override { ++Presses; }
    };
    // Beneath spans the button's area both before and after the resize, so any click that misses
    // the elliptic shape lands on it.
    auto *beneath = new Beneath(&w);
    beneath->setGeometry(20, 20, 72, 54);
    // An 80 x 80 picture is larger than both button sizes, so every pixel inside the ellipse shows
    // Normal.
    const TImageList images = ColouredCells(80, 80, {Normal});
    auto *button = new TImagePanelEllipse(&w);
    int clicks = 0;
    button->OnClick = [&] { ++clicks; };
    button->SetImageList(&images);
    button->SetImageIndex(0);
    button->setGeometry(20, 20, 54, 54);
    w.Show();
    EXPECT_TRUE(button->mask() == QRegion(0, 0, 54, 54, QRegion::Ellipse));
    // After the resize the mask must be rebuilt as the 72 x 40 ellipse, not left as the old 54 x
    // 54 one.
    button->resize(72, 40);
    EXPECT_TRUE(button->mask() == QRegion(0, 0, 72, 40, QRegion::Ellipse));

    // The button now spans window x 20 to 91 and y 20 to 59. Corner (21, 21) is inside that
    // rectangle but outside the ellipse, centre is (20 + 36, 20 + 20), and edge is the last column
    // on the middle row.
    const QPoint corner(21, 21), centre(56, 40), edge(91, 40);
    EXPECT_EQ(w.Pixel(corner), Background);
    EXPECT_EQ(w.Pixel(centre), Normal);
    // The press at the masked-off corner goes to the widget beneath, not to the button.
    w.Click(corner);
    EXPECT_EQ(beneath->Presses, 1);
    EXPECT_EQ(clicks, 0);
    w.Click(centre);
    EXPECT_EQ(beneath->Presses, 1);
    EXPECT_EQ(clicks, 1);
    w.Click(edge); // the far end of the ellipse still belongs to the button
    EXPECT_EQ(clicks, 2);
}
