// The picture container: sizes, counts and order roles of every picture, the
// background's key-colour rules, and transparency where alpha is 0.

#include "app/UDM.h"
#include "controls/WindowLayout.h"

#include <QPainter>
#include <QRect>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace app;
using namespace chart;

namespace {

// One container at the default ratio, built on first use and shared by every test; the lists and
// items returned below refer into it.
const TDM &Pictures() {
    static const TDM dm;
    return dm;
}

// The colour that fills the background outside the window's outline.
const QColor Key(127, 0, 55);

// Compares RGB only, masking off alpha.
bool IsKey(const QImage &Picture, int X, int Y) { return (Picture.pixel(X, Y) & 0xFFFFFF) == (Key.rgb() & 0xFFFFFF); }

// Expected cell size and count of one image list. The list is a reference into the container
// passed to Lists.
struct ListCase {
    const char *Name;
    const TImageList &List;
    int Width, Height, Count;
};

// Taking the container lets the same table check both the default and the ratio-2 pictures. The
// references must not outlive it.
std::vector<ListCase> Lists(const TDM &dm = Pictures()) {
    return {{"ImageListMinimizeClose", dm.ImageListMinimizeClose, 53, 24, 6},
            {"ImageListRecycleBin", dm.ImageListRecycleBin, 68, 68, 3},
            {"ImageListRightMenu", dm.ImageListRightMenu, 50, 50, 24},
            {"ImageListDisc", dm.ImageListDisc, 16, 16, 3},
            {"ImageListPopup", dm.ImageListPopup, 16, 16, 4},
            {"ImageListSettings", dm.ImageListSettings, 32, 32, 3}};
}

struct ItemCase {
    const char *Name;
    const TPictureItem &Item;
    int Width, Height;
};

std::vector<ItemCase> Items(const TDM &dm = Pictures()) {
    return {{"ImageFon", dm.ImageFon, 750, 750},
            {"ImageProgressProgress", dm.ImageProgressProgress, 3, 32},
            {"ImageDrawBorderChecked", dm.ImageDrawBorderChecked, 20, 20},
            {"ImageDrawBorderUnChecked", dm.ImageDrawBorderUnChecked, 20, 20},
            {"ImageCollectionDiscFonItem1", dm.ImageCollectionDiscFonItem1, 59, 32},
            {"ImageCollectionDiscFonItem2", dm.ImageCollectionDiscFonItem2, 55, 31},
            {"ImageCollectionDiscFonItem3", dm.ImageCollectionDiscFonItem3, 50, 31},
            {"ImageCollectionDiscFonItem4", dm.ImageCollectionDiscFonItem4, 47, 31},
            {"ImageCollectionDiscFonItem5", dm.ImageCollectionDiscFonItem5, 48, 31},
            {"ImageCollectionDiscFonItem6", dm.ImageCollectionDiscFonItem6, 50, 31},
            {"ImageCollectionDiscFonItem7", dm.ImageCollectionDiscFonItem7, 48, 31},
            {"ImageCollectionDiscFonItem8", dm.ImageCollectionDiscFonItem8, 48, 31},
            {"ImageCollectionDiscFonItem9", dm.ImageCollectionDiscFonItem9, 48, 32},
            {"ImageProgressPanel", dm.ImageProgressPanel, 376, 376},
            {"ImageStopScanFace", dm.ImageStopScanFace, 115, 28},
            {"ImageSettingsPanel", dm.ImageSettingsPanel, 376, 376},
            {"ImageValueBox", dm.ImageValueBox, 58, 34},
            {"ImageSaveFace", dm.ImageSaveFace, 115, 28},
            {"ImageSliderTrackDone", dm.ImageSliderTrackDone, 169, 5},
            {"ImageSliderTrackRest", dm.ImageSliderTrackRest, 169, 5},
            {"ImageSliderThumb", dm.ImageSliderThumb, 11, 19}};
}

// Mean lightness and its spread over the opaque pixels of a picture.
struct Tone {
    // Mean is the average HSL lightness; Spread is its standard deviation.
    double Mean, Spread;
};
Tone ToneOf(const QImage &Picture) {
    double sum = 0, squares = 0;
    int n = 0;
    for (int y = 0; y < Picture.height(); ++y)
        for (int x = 0; x < Picture.width(); ++x) {
            const QColor c = Picture.pixelColor(x, y);
            // Pixels that are not fully opaque are left out, so soft edges do not shift the tone.
            if (c.alpha() < 255) continue;
            const double v = c.lightnessF();
            sum += v;
            squares += v * v;
            ++n;
        }
    // A picture with no opaque pixel gives n = 0 and NaN for both values.
    const double mean = sum / n;
    // Variance is the mean of squares minus the squared mean: lightness 0.2 and 0.4 give mean 0.3
    // and 0.1 - 0.09 = 0.01, so the spread is 0.1.
    return {mean, std::sqrt(squares / n - mean * mean)};
}

// Colours that differ from pixel to pixel, so a blend shows anywhere.
QImage PatternCanvas(int Width, int Height) {
    QImage canvas(Width, Height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) canvas.setPixel(x, y, qRgb(x * 7 % 256, y * 11 % 256, (x + y) * 5 % 256));
    return canvas;
}

// Draws with Draw at (3, 5) and expects every pixel under alpha 0 unchanged.
template <typename DrawFn>
void ExpectTransparentWhereAlphaIsZero(const QImage &Picture, const DrawFn &Draw, const std::string &What) {
    // The canvas is 6 wider and 10 taller, so a picture drawn at (3, 5) fits with room on every
    // side.
    const QImage before = PatternCanvas(Picture.width() + 6, Picture.height() + 10);
    QImage after = before;
    {
        // The painter is scoped so its drawing is finished before the comparison.
        QPainter p(&after);
        Draw(p, 3, 5);
    }
    int transparent = 0;
    for (int y = 0; y < Picture.height(); ++y)
        for (int x = 0; x < Picture.width(); ++x) {
            // Only pixels with alpha 0 must be untouched; partly transparent ones may blend.
            if (qAlpha(Picture.pixel(x, y)) != 0) continue;
            ++transparent;
            ASSERT_EQ(after.pixel(x + 3, y + 5), before.pixel(x + 3, y + 5)) << What << " at " << x << "," << y;
        }
    // A wholly transparent picture would pass trivially, so it is reported as empty.
    EXPECT_LT(transparent, Picture.width() * Picture.height()) << What << " is empty";
}

TEST(DM, ImageListsHaveTheirCellSizeAndCount) {
    for (const ListCase &c : Lists()) {
        EXPECT_EQ(c.List.Width(), c.Width) << c.Name;
        EXPECT_EQ(c.List.Height(), c.Height) << c.Name;
        // ASSERT ends the test, so the loop never asks for a cell past the list's count.
        ASSERT_EQ(c.List.Count(), c.Count) << c.Name;
        for (int i = 0; i < c.Count; ++i) EXPECT_EQ(c.List.Image(i).size(), QSize(c.Width, c.Height)) << c.Name;
    }
}

TEST(DM, PictureItemsHaveTheirSizeAndBelongToTheirCollections) {
    for (const ItemCase &c : Items()) {
        EXPECT_EQ(c.Item.Width(), c.Width) << c.Name;
        EXPECT_EQ(c.Item.Height(), c.Height) << c.Name;
        EXPECT_EQ(c.Item.Picture().size(), QSize(c.Width, c.Height)) << c.Name;
    }
    const TDM &dm = Pictures();
    // The window collection holds four pictures, with the background first and the unchecked box
    // last.
    ASSERT_EQ(dm.WindowPictures.Count(), 4);
    EXPECT_EQ(&dm.WindowPictures.Item(0), &dm.ImageFon);
    EXPECT_EQ(&dm.WindowPictures.Item(3), &dm.ImageDrawBorderUnChecked);
    // The nine drive tabs are kept in order, Item1 through Item9.
    ASSERT_EQ(dm.ImageCollectionDiscFon.Count(), 9);
    EXPECT_EQ(&dm.ImageCollectionDiscFon.Item(0), &dm.ImageCollectionDiscFonItem1);
    EXPECT_EQ(&dm.ImageCollectionDiscFon.Item(8), &dm.ImageCollectionDiscFonItem9);
    // Pictures() gives the tabs as images that keep their own sizes; the second is 55 x 31.
    const QList<QImage> tabs = dm.ImageCollectionDiscFon.Pictures();
    ASSERT_EQ(tabs.size(), 9);
    EXPECT_EQ(tabs[1].size(), QSize(55, 31));
}

// At device pixel ratio 2 every picture is its @2x one: the same size in
// window pixels, twice the pixels each way, and drawn so (not blown up).
TEST(DM, AtRatioTwoThePicturesAreTheTwiceAsDenseOnes) {
    const TDM dense(2.0);
    EXPECT_EQ(dense.DevicePixelRatio, 2.0);
    for (const ListCase &c : Lists(dense)) {
        EXPECT_EQ(c.List.Width(), c.Width) << c.Name;
        ASSERT_EQ(c.List.Count(), c.Count) << c.Name;
        for (int i = 0; i < c.Count; ++i) {
            EXPECT_EQ(c.List.Image(i).devicePixelRatio(), 2.0) << c.Name;
            // Cells keep their size in window pixels but have twice the pixels each way, for
            // example 50 x 50 becoming 100 x 100.
            EXPECT_EQ(c.List.Image(i).size(), QSize(2 * c.Width, 2 * c.Height)) << c.Name << " " << i;
        }
    }
    for (const ItemCase &c : Items(dense)) {
        EXPECT_EQ(c.Item.Width(), c.Width) << c.Name;
        EXPECT_EQ(c.Item.Picture().devicePixelRatio(), 2.0) << c.Name;
        EXPECT_EQ(c.Item.Picture().size(), QSize(2 * c.Width, 2 * c.Height)) << c.Name;
    }
    // Cells are cut at twice the positions: the 2x back arrow shrunk to 1x
    // looks like the 1x one, not like its neighbour.
    const auto differs = [](const QImage &A, const QImage &B) {
        const QImage a = A.convertToFormat(QImage::Format_ARGB32), b = B.convertToFormat(QImage::Format_ARGB32);
        double sum = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                sum += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) +
                       std::abs(qAlpha(a.pixel(x, y)) - qAlpha(b.pixel(x, y)));
        return sum / (a.width() * a.height());
    };
    // (i + 12) % 24 is a cell half the list away, so 0 pairs with 12 and 21 with 9. Each shrunk 2x
    // cell must be within 4 of its own 1x cell and beyond 4 of that one.
    for (int i : {0, 4, 8, 21}) {
        const QImage shrunk =
            dense.ImageListRightMenu.Image(i).scaled(50, 50, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        EXPECT_LT(differs(shrunk, Pictures().ImageListRightMenu.Image(i)), 4.0) << i;
        EXPECT_GT(differs(shrunk, Pictures().ImageListRightMenu.Image((i + 12) % 24)), 4.0) << i;
    }
    // A blown-up 1x picture would repeat every pixel in 2 x 2 blocks.
    const QImage back = dense.ImageListRightMenu.Image(0);
    int unlikeNeighbours = 0;
    // The top-left pixel of each 2 x 2 block is compared with its right neighbour. Repeated pixels
    // would give 0 here; of the 2500 blocks in the 100 x 100 cell, over 200 must differ.
    for (int y = 0; y < back.height(); y += 2)
        for (int x = 0; x < back.width(); x += 2) unlikeNeighbours += back.pixel(x, y) != back.pixel(x + 1, y);
    EXPECT_GT(unlikeNeighbours, 200);
}

TEST(DM, BackgroundIsOpaqueWithTheKeyColourOutsideTheOutlineBox) {
    const TPictureItem &fon = Pictures().ImageFon;
    const QImage &img = fon.Picture();
    // The corner pixel is the key colour.
    EXPECT_EQ(fon.Pixel(0, 0).rgb() & 0xFFFFFF, Key.rgb() & 0xFFFFFF);
    QRect inside;
    for (int y = 0; y < 750; ++y)
        for (int x = 0; x < 750; ++x) {
            // Every pixel is opaque: outside is marked by the key colour, not by alpha.
            ASSERT_EQ(qAlpha(img.pixel(x, y)), 255) << x << "," << y;
            // Grows the bounding rectangle of every pixel that is not key-coloured.
            if (!IsKey(img, x, y)) inside |= QRect(x, y, 1, 1);
        }
    // Also puts the last row and column outside.
    EXPECT_EQ(inside, QRect(QPoint(30, 37), QPoint(714, 709)));
}

TEST(DM, BackgroundHasNoKeyColourInsideTheOutline) {
    const QImage &img = Pictures().ImageFon.Picture();
    // The white disc is white and the key colour never occurs on it.
    const QPointF centre(379.5, 386.5);
    for (int y = 116; y <= 656; ++y)
        for (int x = 108; x <= 650; ++x) {
            // The point is normalised against an ellipse with radii 271.5 and 270.5 around the
            // centre.
            const double dx = (x + 0.5 - centre.x()) / 271.5, dy = (y + 0.5 - centre.y()) / 270.5;
            // Points beyond 0.98 of the ellipse are skipped, so the outline's edge pixels are not
            // tested.
            if (dx * dx + dy * dy > 0.98) continue;
            ASSERT_FALSE(IsKey(img, x, y)) << x << "," << y;
        }
    EXPECT_EQ(img.pixelColor(379, 386), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(640, 386), QColor(Qt::white));

    // No key-coloured hole anywhere: all key pixels are one area reaching
    // the picture's corner.
    std::vector<char> seen(750 * 750, 0);
    // A flood fill from the corner over the four neighbours of key-coloured pixels.
    std::vector<QPoint> todo{{0, 0}};
    seen[0] = 1;
    int reached = 0;
    while (!todo.empty()) {
        const QPoint p = todo.back();
        todo.pop_back();
        ++reached;
        for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            const QPoint q = p + d;
            if (q.x() < 0 || q.y() < 0 || q.x() >= 750 || q.y() >= 750 || seen[q.y() * 750 + q.x()]) continue;
            if (!IsKey(img, q.x(), q.y())) continue;
            seen[q.y() * 750 + q.x()] = 1;
            todo.push_back(q);
        }
    }
    int keyPixels = 0;
    for (int y = 0; y < 750; ++y)
        for (int x = 0; x < 750; ++x) keyPixels += IsKey(img, x, y);
    // Equal counts mean every key pixel is joined to the corner, so none lies enclosed inside the
    // outline.
    EXPECT_EQ(reached, keyPixels);
}

TEST(DM, BackgroundCarriesEveryControlOfTheWindowInsideItsOutline) {
    const QImage &img = Pictures().ImageFon.Picture();
    // Round rectangles test only the ellipse inscribed in them; the others are tested whole.
    const auto expectInside = [&](const QRect &r, bool Round, const char *What) {
        const QPointF c = QRectF(r).center();
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const double dx = (x + 0.5 - c.x()) / (r.width() / 2.0), dy = (y + 0.5 - c.y()) / (r.height() / 2.0);
                if (Round && dx * dx + dy * dy > 1) continue;
                ASSERT_FALSE(IsKey(img, x, y)) << What << " at " << x << "," << y;
            }
    };
    expectInside({465, 45, 53, 24}, false, "minimise");
    expectInside({518, 45, 53, 24}, false, "close");
    expectInside({101, 576, 72, 72}, true, "recycle bin");
    expectInside({532, 100, 54, 54}, true, "back");
    expectInside({578, 136, 54, 54}, true, "forward");
    expectInside({614, 177, 54, 54}, true, "parent folder");
    expectInside({641, 235, 54, 54}, true, "installed programs");
    expectInside({593, 578, 54, 54}, true, "web site");
    expectInside({635, 525, 34, 34}, true, "settings");
    expectInside({587, 644, 81, 16}, false, "version label");
    expectInside({106, 113, 550, 550}, true, "chart");
    // The nine drive buttons have the sizes of the nine tab pictures: 59 x 32, then 55 x 31, and
    // so on.
    const QRect drives[] = {{55, 275, 59, 32}, {48, 307, 59, 31}, {45, 337, 50, 31},
                            {45, 367, 47, 31}, {46, 397, 48, 31}, {50, 427, 50, 31},
                            {61, 457, 48, 31}, {73, 487, 48, 31}, {90, 517, 48, 32}};
    for (const QRect &r : drives) expectInside(r, false, "drive button");
}

TEST(DM, DrawingLeavesPixelsUnderFullyTransparentPartsUnchanged) {
    // Covers every cell of every list and every single picture.
    for (const ListCase &c : Lists())
        for (int i = 0; i < c.List.Count(); ++i)
            ExpectTransparentWhereAlphaIsZero(
                c.List.Image(i), [&](QPainter &p, int x, int y) { c.List.Draw(p, x, y, i); },
                std::string(c.Name) + " " + std::to_string(i));
    for (const ItemCase &c : Items())
        ExpectTransparentWhereAlphaIsZero(
            c.Item.Picture(), [&](QPainter &p, int x, int y) { c.Item.Draw(p, x, y); }, c.Name);
}

TEST(DM, AlphaRulesOfSettingsButtonAndCheckBoxes) {
    const TDM &dm = Pictures();
    // The settings button's cells are either fully opaque or fully transparent, never partly.
    for (int i = 0; i < dm.ImageListSettings.Count(); ++i) {
        const QImage &img = dm.ImageListSettings.Image(i);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const int a = qAlpha(img.pixel(x, y));
                ASSERT_TRUE(a == 0 || a == 255) << i << " at " << x << "," << y;
            }
    }
    const TPictureItem &checked = dm.ImageDrawBorderChecked, &unchecked = dm.ImageDrawBorderUnChecked;
    // The checked box has transparent corners but opaque edge middles; the unchecked box is opaque
    // everywhere.
    for (const QPoint corner : {QPoint(0, 0), QPoint(19, 0), QPoint(0, 19), QPoint(19, 19)})
        EXPECT_EQ(checked.Pixel(corner.x(), corner.y()).alpha(), 0) << corner.x() << "," << corner.y();
    EXPECT_EQ(checked.Pixel(10, 2).alpha(), 255);
    EXPECT_EQ(checked.Pixel(0, 10).alpha(), 255);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) ASSERT_EQ(unchecked.Pixel(x, y).alpha(), 255) << x << "," << y;
    // The tick is what tells them apart.
    EXPECT_LT(ToneOf(checked.Picture().copy(4, 4, 12, 12)).Mean, ToneOf(unchecked.Picture().copy(4, 4, 12, 12)).Mean);
}

TEST(DM, ProgressRampRunsFromNearWhiteToDeepOrange) {
    const TPictureItem &ramp = Pictures().ImageProgressProgress;
    // These are the ramp's top and bottom colours.
    EXPECT_EQ(ramp.Pixel(1, 0), QColor(253, 253, 253));
    EXPECT_EQ(ramp.Pixel(1, 31), QColor(253, 176, 42));
    // Blue never rises from top to bottom. Starting at 256 lets the first row pass.
    int lastBlue = 256;
    QList<QColor> colours;
    for (int y = 0; y < 32; ++y) {
        const QColor c = ramp.Pixel(0, y);
        EXPECT_EQ(c.alpha(), 255) << y;
        // All three columns carry the same colour on each row.
        EXPECT_EQ(ramp.Pixel(1, y), c) << y;
        EXPECT_EQ(ramp.Pixel(2, y), c) << y;
        EXPECT_LE(c.blue(), lastBlue) << y;
        lastBlue = c.blue();
        colours << c;
    }
    // These three in-between colours must occur somewhere on the ramp.
    for (const QColor c : {QColor(248, 225, 187), QColor(240, 195, 118), QColor(233, 167, 53)})
        EXPECT_TRUE(colours.contains(c)) << c.name().toStdString();
}

TEST(DM, ButtonRenderingsAreOrderedNormalHotPressedDisabled) {
    const TDM &dm = Pictures();
    // Normal is the first cell of a button; hot, pressed and disabled follow at +1, +2 and +3.
    // Disabled is checked only where the button has one.
    struct Set {
        const char *Name;
        const TImageList &List;
        int Normal;
        bool Disabled;
    };
    // The back, forward and parent buttons take four cells each (0, 4, 8); the others take three
    // (12, 15, 18, 21), making 24 in all.
    const Set sets[] = {
        {"minimise", dm.ImageListMinimizeClose, 0, false}, {"close", dm.ImageListMinimizeClose, 3, false},
        {"recycle bin", dm.ImageListRecycleBin, 0, false}, {"settings", dm.ImageListSettings, 0, false},
        {"back", dm.ImageListRightMenu, 0, true},          {"forward", dm.ImageListRightMenu, 4, true},
        {"parent", dm.ImageListRightMenu, 8, true},        {"programs", dm.ImageListRightMenu, 12, false},
        {"web site", dm.ImageListRightMenu, 15, false},    {"open", dm.ImageListRightMenu, 18, false},
        {"rescan", dm.ImageListRightMenu, 21, false}};
    for (const Set &s : sets) {
        const Tone normal = ToneOf(s.List.Image(s.Normal));
        EXPECT_GT(ToneOf(s.List.Image(s.Normal + 1)).Mean, normal.Mean) << s.Name << ": hot is lighter";
        EXPECT_LT(ToneOf(s.List.Image(s.Normal + 2)).Mean, normal.Mean) << s.Name << ": pressed is darker";
        if (!s.Disabled) continue;
        const Tone disabled = ToneOf(s.List.Image(s.Normal + 3));
        EXPECT_GT(disabled.Mean, normal.Mean) << s.Name << ": disabled is paled";
        EXPECT_LT(disabled.Spread, normal.Spread) << s.Name << ": disabled has less contrast";
    }
}

TEST(DM, ProgressPanelHasTheBarSlotAndThePercentageBackdrop) {
    const TPictureItem &panel = Pictures().ImageProgressPanel;
    // The slot is where the window puts the bar.
    const QRect slot = Layout::ProgressSlot;
    // Row 191 and column 188 are transparent across the whole slot.
    for (int x = slot.left(); x <= slot.right(); ++x) ASSERT_EQ(panel.Pixel(x, 191).alpha(), 0) << x;
    for (int y = slot.top(); y <= slot.bottom(); ++y) ASSERT_EQ(panel.Pixel(188, y).alpha(), 0) << y;
    // Two pixels outside each side of the slot lies the grey ring.
    for (const QPoint ring : {QPoint(188, slot.top() - 2), QPoint(188, slot.bottom() + 2), QPoint(slot.left() - 2, 191),
                              QPoint(slot.right() + 2, 191)})
        EXPECT_EQ(panel.Pixel(ring.x(), ring.y()), QColor(106, 106, 106)) << ring.x() << "," << ring.y();
    // These three points lie on the backdrop behind the percentage.
    for (const QPoint behind : {QPoint(188, 234), QPoint(155, 222), QPoint(222, 246)})
        EXPECT_EQ(panel.Pixel(behind.x(), behind.y()), QColor(166, 165, 165)) << behind.x() << "," << behind.y();
    // The panel's corners are transparent, while its middle is opaque.
    EXPECT_EQ(panel.Pixel(0, 0).alpha(), 0);
    EXPECT_EQ(panel.Pixel(375, 375).alpha(), 0);
    EXPECT_EQ(panel.Pixel(188, 100).alpha(), 255);
    EXPECT_GT(panel.Pixel(188, 100).lightness(), panel.Pixel(188, 300).lightness()) << "lighter upper half";
}

} // namespace
