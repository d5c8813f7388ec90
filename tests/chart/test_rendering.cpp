// What the chart draws: draw order, borders, the caption and its pictures,
// the round window, and a view of a real scanned folder.

#include "ChartFixture.h"

#include <QFontMetricsF>
#include <QPainter>

using namespace chart;
using namespace scan;

namespace {

// These are the used and free pie colours, passed to SetPie below and expected at the pie pixels.
constexpr TARGB UsedColor = 0xFF707090;
constexpr TARGB FreeColor = 0xFFD0B0D0;
constexpr QRgb White = 0xFFFFFFFF;

// Builds a segment with geometry and colour only; Link and Path keep their defaults, since these
// tests only paint.
void addPie(TPieList &List, float RadiusMin, float Radius, float Start, float Sweep, TARGB Color) {
    auto pie = std::make_unique<TPieParam>();
    pie->RadiusMin = RadiusMin;
    pie->Radius = Radius;
    pie->StartAngle = Start;
    pie->SweepAngle = Sweep;
    pie->Color = Color;
    List.push_back(std::move(pie));
}

// Only pixels inside the round mask are checked, since the rest is not part of the shown window.
TEST(ChartRendering, BeforeAnyViewTheChartIsWhite) {
    auto chart = MakeChart();
    const QImage shown = chart->grab().toImage();
    for (int y = 0; y < 550; y += 5)
        for (int x = 0; x < 550; x += 5)
            if (chart->mask().contains(QPoint(x, y))) {
                ASSERT_EQ(shown.pixel(x, y), White) << x << "," << y;
            }
    EXPECT_EQ(chart->Image().size(), QSize(550, 550)) << "painting rendered the empty chart";
}

// At 550 by 550 the mask is a circle of radius 275 about (275, 275). (460, 460), about 261.6 from
// the centre, is in, and (475, 475), about 282.8, is out. At 300 by 200 it is an ellipse with
// semi-axes 150 and 100, so (290, 20) gives (140/150) squared + (80/100) squared, about 1.51, and
// is out.
TEST(ChartRendering, OnlyTheInscribedCircleIsShown) {
    auto chart = MakeChart();
    const QRegion mask = chart->mask();
    EXPECT_EQ(mask.boundingRect(), QRect(0, 0, 550, 550));
    for (QPoint inside : {QPoint(275, 275), QPoint(275, 2), QPoint(2, 275), QPoint(460, 460)})
        EXPECT_TRUE(mask.contains(inside));
    for (QPoint outside : {QPoint(2, 2), QPoint(547, 547), QPoint(475, 475)}) EXPECT_FALSE(mask.contains(outside));
    chart->resize(300, 200);
    EXPECT_TRUE(chart->mask().contains(QPoint(150, 100)));
    EXPECT_TRUE(chart->mask().contains(QPoint(290, 100)));
    EXPECT_FALSE(chart->mask().contains(QPoint(290, 20)));
}

// Each ring's white disc hides what lies inside its inner radius, so a
// translucent ring further in blends with white, and ring 1 has no disc.
TEST(ChartRendering, WhiteDiscsSeparateTheRings) {
    auto chart = MakeChart();
    chart->BeginUpdate();
    addPie(chart->PieList(3), 200, 250, 0, 90, 0xFF0000FF);
    addPie(chart->PieList(3), 100, 250, 180, 90, 0xFF0000FF); // reaches into ring 2's room
    addPie(chart->PieList(2), 100, 200, 180, 90, 0x80FF0000);
    addPie(chart->PieList(1), 100, 150, 0, 90, 0xFF00FF00);
    addPie(chart->PieList(1), 50, 100, 90, 90, 0xFF00FF00); // reaches into the (empty) centre
    chart->EndUpdate();
    const QImage &image = chart->Image();
    EXPECT_TRUE(ColorNear(PixelAt(image, 225, 225), 0xFF0000FF));
    // The blue that ring 3 painted at radius 150 does not show through ring 2's half-transparent
    // red; the pixel equals red over white.
    EXPECT_TRUE(ColorNear(PixelAt(image, 225, 150), OverWhite(0x80FF0000)));
    // At 135 degrees, ring 1's green, reaching in to radius 50, is still visible at 75.
    EXPECT_TRUE(ColorNear(PixelAt(image, 135, 75), 0xFF00FF00));
}

// Sets up a view like the drive view: used and free pies and rings about
// the used sector.
void showDriveLikeView(TGDIChart &Chart, const TDiscElementList &List, int64_t Used, int64_t Capacity) {
    // These are the drive view's steps, plus a fixed caption so that the caption checks have text.
    Chart.BeginUpdate();
    Chart.ClearPieList();
    const float used = SizeToSweep(Used, Capacity);
    SetPie(Chart.PieFull(), 0, used, UsedColor);
    SetPie(Chart.PieEmpty(), used, 360 - used, FreeColor);
    Chart.CenterInfo().Text = QStringLiteral("Local Disc T:\\");
    Chart.CenterInfo().TotalSize = Capacity;
    Chart.CenterInfo().FullSize = Used;
    BuildRings(Chart, List, Capacity);
    Chart.EndUpdate();
}

// The files total 300 + 100 + 500 + 100 = 1000 MiB, since a shift by 20 multiplies by 1048576. The
// top list holds docs, media and top.bin.
TEST(ChartRendering, DriveViewOfAScannedFolderLeavesTheFreeSectorWhite) {
    FixtureDir dir;
    dir.MakeFile("docs/a.pdf", 300 << 20);
    dir.MakeFile("docs/old/b.log", 100 << 20);
    dir.MakeFile("media/film/c.mkv", 500 << 20);
    dir.MakeFile("top.bin", 100 << 20);
    DriveTableScope drives("T=" + dir.Path());
    auto tree = std::make_shared<TDiscTree>();
    // The list is read right after RunHere returns, so the walk is complete by then.
    TTreeWalk::RunHere({tree, std::make_shared<TScanState>(), nullptr, QStringLiteral("T:\\"), &tree->Top});
    const TDiscElementList &list = tree->Top;
    const int64_t used = int64_t(1000) << 20;
    ASSERT_EQ(list.Count(), 3);

    auto chart = MakeChart();
    // 1000 MiB of 4000 sweeps 90 degrees.
    showDriveLikeView(*chart, list, used, 4 * used); // a quarter used: 0 to 90 degrees
    EXPECT_EQ(chart->PieList(1).size(), 3u);
    // The deepest files, docs/old/b.log and media/film/c.mkv, lie three levels down, so ring 4 is
    // empty.
    EXPECT_EQ(chart->PieList(4).size(), 0u);
    const QImage &image = chart->Image();
    // The radii sample every ring band between 100 and 270. At 200 degrees, in the free sector,
    // nothing is drawn, while at 20 degrees, inside the used sector, every sampled radius is
    // coloured.
    for (double radius : {120.0, 180.0, 230.0, 268.0}) {
        EXPECT_EQ(PixelAt(image, 200, radius), White) << radius;
        EXPECT_NE(PixelAt(image, 20, radius), White) << radius;
    }
    // Radius 50 lies inside the centre pies.
    EXPECT_TRUE(ColorNear(PixelAt(image, 45, 50), UsedColor));
    EXPECT_TRUE(ColorNear(PixelAt(image, 300, 50), FreeColor));
}

// Returns the lowest qGray value of any pixel, 255 for an all-white image.
int darkestGray(const QImage &Image) {
    int darkest = 255;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x) darkest = std::min(darkest, qGray(Image.pixel(x, y)));
    return darkest;
}

// With BorderDarken 100 the outlines are black. With borders on, some pixel must be more than 20
// grey levels darker than the darkest fill; with them off, none may be more than 2 darker.
TEST(ChartRendering, BordersAreDrawnOnlyWhenSwitchedOn) {
    LookSettingsScope restore;
    LookSettings.BorderDarken = 100; // black outlines
    TTree tree;
    tree.File(tree.Folder(nullptr), 600);
    tree.File(nullptr, 400);
    // These are the fills that appear: the used pie and palette entries 0 and 1, one for each of
    // the two top elements.
    const int darkestFill =
        std::min({qGray(UsedColor), qGray(ChartColors.Items(0).Color), qGray(ChartColors.Items(1).Color)});
    for (bool rings : {false, true}) {
        for (bool border : {false, true}) {
            SCOPED_TRACE(std::string(rings ? "rings" : "centre pies only") + (border ? ", border on" : ", border off"));
            LookSettings.DrawBorder = border;
            auto chart = MakeChart();
            TDiscElementList none;
            // Without rings, 1000 of 1000 makes the used pie a full disc; with rings, half of it
            // is used.
            showDriveLikeView(*chart, rings ? tree.Top() : none, rings ? 500 : 1000, 1000);
            const QImage &image = chart->Image();
            const int darkest = darkestGray(image);
            if (border)
                EXPECT_LT(darkest, darkestFill - 20);
            else
                EXPECT_GE(darkest, darkestFill - 2);
            // The edge check needs the full used disc of radius 100, which only the pie-only view
            // has.
            if (rings) continue;
            // The used-space pie's left edge lies on x = 175: the outline's
            // outer half shows, its inner half is under the fill.
            EXPECT_TRUE(ColorNear(image.pixel(175, 275), UsedColor));
            if (border)
                EXPECT_LT(qGray(image.pixel(174, 275)), 180);
            else
                EXPECT_TRUE(ColorNear(image.pixel(174, 275), White));
        }
    }
}

// The horizontal extent of the caption's white pixels in rows Top..Bottom
// over the used-space pie, or an empty range.
std::pair<int, int> whiteExtent(const QImage &Image, int Top, int Bottom) {
    // left starts past the image and right at -1, so a search that finds nothing returns right ==
    // -1, which the callers test for.
    int left = Image.width(), right = -1;
    for (int y = Top; y <= Bottom; ++y)
        for (int x = 190; x < 360; ++x)
            if (qRed(Image.pixel(x, y)) > 200 && qGreen(Image.pixel(x, y)) > 200) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return {left, right};
}

// 3780 dots per metre is about 96 dots per inch (3780 × 0.0254 ≈ 96.0). Widths are measured at
// that resolution in Arial.
double textWidth(const QString &Text, int PointSize, bool Bold) {
    QImage at96(1, 1, QImage::Format_RGB32);
    at96.setDotsPerMeterX(3780);
    at96.setDotsPerMeterY(3780);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(PointSize);
    font.setBold(Bold);
    return QFontMetricsF(font, &at96).horizontalAdvance(Text);
}

// The name fills rows 240 to 259 at the width of 14-point Arial, and the size fills rows 270 to
// 299 at the width of 18-point bold. Each line is centred on x 275 within 2 pixels.
TEST(ChartRendering, CaptionLinesCentredInTheirFontsAndClipped) {
    auto chart = MakeChart();
    TDiscElementList none;
    showDriveLikeView(*chart, none, 1000, 1000); // a full used-space disc behind the caption
    const QImage &image = chart->Image();

    const auto [nameLeft, nameRight] = whiteExtent(image, 240, 259);
    EXPECT_NEAR(nameRight - nameLeft + 1, textWidth(QStringLiteral("Local Disc T:\\"), 14, false), 3);
    EXPECT_NEAR((nameLeft + nameRight + 1) / 2.0, 275, 2);
    const auto [sizeLeft, sizeRight] = whiteExtent(image, 270, 299);
    EXPECT_NEAR(sizeRight - sizeLeft + 1, textWidth(FormatSize(1000), 18, true), 3);
    EXPECT_NEAR((sizeLeft + sizeRight + 1) / 2.0, 275, 2);

    // A name too long for one line wraps and is clipped to its 20 rows.
    chart->BeginUpdate();
    chart->CenterInfo().Text =
        QStringLiteral("a very long folder name that goes on and on well past the chart's width");
    chart->EndUpdate();
    // The wrapped name leaves nothing above row 240 or in rows 260 to 269, so only its 20 rows
    // show.
    EXPECT_EQ(whiteExtent(chart->Image(), 225, 239).second, -1);
    EXPECT_NE(whiteExtent(chart->Image(), 240, 259).second, -1);
    EXPECT_EQ(whiteExtent(chart->Image(), 260, 269).second, -1);
}

// Pictures 0 to 3 are solid black, red, green and blue, 24 pixels square.
TEST(ChartRendering, CaptionAndPicturesOnlyWithText) {
    TImageList pictures(24, 24);
    for (QRgb color : {0xFF000000u, 0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu}) {
        QImage picture(24, 24, QImage::Format_ARGB32);
        picture.fill(color);
        pictures.Add(picture);
    }
    const struct {
        const char *Text;
        bool List;
        int Index1, Index2;
        QRgb Picture1, Picture2; // UsedColor where no picture is drawn
    } cases[] = {
        {"Local Disc T:\\", true, 1, 2, 0xFFFF0000, 0xFF00FF00}, {"", true, 1, 2, UsedColor, UsedColor},
        {"Local Disc T:\\", false, 1, 2, UsedColor, UsedColor},  {"Local Disc T:\\", true, 0, -1, UsedColor, UsedColor},
        {"Local Disc T:\\", true, 4, 3, UsedColor, 0xFF0000FF},  {"Local Disc T:\\", true, 3, 0, 0xFF0000FF, UsedColor},
    };
    // In the table, pictures appear only with caption text and an image list. Indexes 0, -1 and 4
    // draw nothing, and indexes 1 to 3 draw their colour.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string("text '") + c.Text + "' pictures " + std::to_string(c.Index1) + ", " +
                     std::to_string(c.Index2));
        auto chart = MakeChart();
        chart->SetImageList(c.List ? &pictures : nullptr);
        chart->SetImageIndex1(c.Index1);
        chart->SetImageIndex2(c.Index2);
        TDiscElementList none;
        showDriveLikeView(*chart, none, 1000, 1000);
        chart->BeginUpdate();
        chart->CenterInfo().Text = QString::fromUtf8(c.Text);
        chart->EndUpdate();
        const QImage &image = chart->Image();
        // The pictures' top-left corners are (223, 300) and (277, 300); the sample is taken 12
        // pixels in, at each picture's centre.
        EXPECT_EQ(image.pixel(223 + 12, 300 + 12), QColor::fromRgba(c.Picture1).rgb());
        EXPECT_EQ(image.pixel(277 + 12, 300 + 12), QColor::fromRgba(c.Picture2).rgb());
        const bool caption = whiteExtent(image, 240, 299).second != -1;
        // *c.Text != 0 holds exactly for non-empty text.
        EXPECT_EQ(caption, *c.Text != 0);
    }
}

} // namespace
