// The ring layout: sweeps, the threshold, colours by position, radii, and
// bad sizes.

#include "ChartFixture.h"

#include <functional>
#include <limits>

using namespace chart;
using namespace scan;

namespace {

// A chain of Depth levels: a folder in a folder ... holding one file.
TDiscElement *chain(TTree &Tree, TDiscElement *Parent, int Depth, int64_t Size) {
    // Depth 1 ends the chain with a file of Size bytes, and each higher depth wraps one more
    // folder round it. Depth 3 thus gives folder, folder, file and returns the outermost folder,
    // whose size equals the file's.
    if (Depth == 1) return Tree.File(Parent, Size);
    TDiscElement *folder = Tree.Folder(Parent);
    chain(Tree, folder, Depth - 1, Size);
    return folder;
}

// The sweep is Size over Total as a share of 360 degrees. A total of 0 yields 0, the largest
// 64-bit pair still gives exactly 360, and a negative size keeps its sign, so -1 of 4 is -90.
TEST(SizeToSweep, ShareOfTheTotalInDegrees) {
    EXPECT_EQ(SizeToSweep(5, 0), 0.0f);
    EXPECT_EQ(SizeToSweep(123, 123), 360.0f);
    EXPECT_EQ(SizeToSweep(std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::max()), 360.0f);
    EXPECT_EQ(SizeToSweep(1, 4), 90.0f);
    EXPECT_EQ(SizeToSweep(-1, 4), -90.0f);
}

// Each tree is a single chain, so every ring holds one segment of 360 degrees. Ring 1 starts at
// radius 100, each later ring starts where the one inside it ends, and the last ring ends at 270.
TEST(RingLayout, RadiiFitTheRingsBetweenTheCentreAndTheMargin) {
    const struct {
        const char *Shape;
        std::function<void(TTree &)> Build;
        std::vector<float> Outer; // expected outer radius of ring 1, 2, ...
    } cases[] = {
        {"one level", [](TTree &t) { chain(t, nullptr, 1, 1000); }, {270.0f}},
        {"two levels", [](TTree &t) { chain(t, nullptr, 2, 1000); }, {189.47f, 270.0f}},
        {"five levels", [](TTree &t) { chain(t, nullptr, 5, 1000); }, {141.51f, 178.87f, 212.50f, 242.76f, 270.0f}},
        {"seven levels: five rings",
         [](TTree &t) { chain(t, nullptr, 7, 1000); },
         {141.51f, 178.87f, 212.50f, 242.76f, 270.0f}},
        {"deepest children all too small: room for one more ring",
         [](TTree &t) {
             // Each of the 4000 one-byte files takes 360 / 4000 = 0.09 degrees, below the tenth of
             // a degree, so no third ring is drawn. Ring 2 still ends at 219.19, not at the
             // two-level case's 270, so the third ring's room stays empty.
             TDiscElement *holder = t.Folder(t.Folder(nullptr));
             for (int i = 0; i < 4000; ++i) t.File(holder, 1); // 0.09 degrees each
         },
         {162.73f, 219.19f}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Shape);
        TTree tree;
        c.Build(tree);
        auto chart = MakeChart();
        // The measure is the top element's own size, so the outermost element fills the circle.
        ShowView(*chart, tree.Top(), tree.Top()[0]->Size());
        float inner = 100;
        // Only five rings are checked. The seven-level chain expects the same radii as the
        // five-level one, so levels past the fifth get no ring.
        for (int ring = 1; ring <= 5; ++ring) {
            const TPieList &list = chart->PieList(ring);
            // Rings past the expected count must be empty, which is what separates the too-small
            // case from a real third level.
            if (ring > int(c.Outer.size())) {
                EXPECT_TRUE(list.empty()) << "ring " << ring;
                continue;
            }
            ASSERT_EQ(list.size(), 1u) << "ring " << ring;
            EXPECT_EQ(list[0]->SweepAngle, 360.0f);
            EXPECT_FLOAT_EQ(list[0]->RadiusMin, inner) << "ring " << ring;
            EXPECT_NEAR(list[0]->Radius, c.Outer[size_t(ring - 1)], 0.01) << "ring " << ring;
            // This ring's outer radius becomes the expected inner radius of the next ring.
            inner = list[0]->Radius;
        }
    }
}

TEST(RingLayout, ElementsBelowATenthOfADegreeLeaveAGapAndHideTheirChildren) {
    TTree tree;
    // Total 36000 bytes: 10 bytes make exactly 0.1 degree.
    TDiscElement *small = tree.Folder(nullptr, QStringLiteral("small"));
    tree.File(small, 20); // 0.2 degree on its own, but its folder is too small
    // With this negative file, small totals 20 - 11 = 9 bytes, which is 0.09 degree and below the
    // tenth.
    tree.File(small, -11);
    TDiscElement *tenth = tree.File(nullptr, 10, QStringLiteral("tenth"));
    // 36000 - 19 makes the three top sizes 9 + 10 + 35981 add up to the 36000 measure.
    TDiscElement *rest = tree.File(nullptr, 36000 - 19, QStringLiteral("rest"));
    auto chart = MakeChart();
    ShowView(*chart, tree.Top(), 36000);

    const TPieList &ring1 = chart->PieList(1);
    ASSERT_EQ(ring1.size(), 2u);
    EXPECT_EQ(ring1[0]->Link, tenth);
    // The hidden folder still advances the angle. tenth starts after small's 0.09 degree gap, and
    // rest starts after 0.09 + 0.1 = 0.19.
    EXPECT_FLOAT_EQ(ring1[0]->StartAngle, 0.09f);
    EXPECT_FLOAT_EQ(ring1[0]->SweepAngle, 0.1f);
    EXPECT_EQ(ring1[1]->Link, rest);
    EXPECT_FLOAT_EQ(ring1[1]->StartAngle, 0.19f);
    // Only small has children, and they are hidden with it, so ring 2 stays empty.
    EXPECT_TRUE(chart->PieList(2).empty());
    EXPECT_FLOAT_EQ(ring1[0]->Radius, 270.0f) << "the hidden children's level is never entered";
}

// An empty top list with a non-zero measure gives no segment on any ring.
TEST(RingLayout, EmptyListMakesNoSegments) {
    TTree tree;
    auto chart = MakeChart();
    ShowView(*chart, tree.Top(), 1000);
    for (int ring = 1; ring <= 5; ++ring) EXPECT_TRUE(chart->PieList(ring).empty());
}

// Searches the ring in order for a segment linked to Element. If none is found it records a
// failure and returns 0, so the caller's comparison fails too without ending the test.
TARGB colorOf(TGDIChart &Chart, int Ring, const TDiscElement *Element) {
    for (const auto &pie : Chart.PieList(Ring))
        if (pie->Link == Element) return pie->Color;
    ADD_FAILURE() << "no segment on ring " << Ring;
    return 0;
}

TEST(RingLayout, WorkedColoursAsDrawn) {
    LookSettingsScope restore;
    ChartColors.Rebuild();
    TTree tree;
    // a holds a1 (200 + 100) plus 200 + 100, so 600 bytes, and b holds 400. Against 1000 bytes, a
    // sweeps 216 degrees and b sweeps 144.
    TDiscElement *a = tree.Folder(nullptr);
    TDiscElement *a1 = tree.Folder(a);
    TDiscElement *a11 = tree.File(a1, 200);
    tree.File(a1, 100);
    TDiscElement *a2 = tree.File(a, 200);
    tree.File(a, 100);
    TDiscElement *b = tree.File(nullptr, 400);
    auto chart = MakeChart();
    ShowView(*chart, tree.Top(), 1000);

    const struct {
        int Ring;
        const TDiscElement *Element;
        TARGB Color;
    } cases[] = {
        {1, a, 0xFF328F51},   // 50, 143, 81
        {2, a1, 0xF0509F6B},  // 80, 159, 107, alpha 240
        {2, a2, 0xE1509F6B},  // alpha 225
        {3, a11, 0xF06FB085}, // 111, 176, 133, alpha 240
        {1, b, 0xFF259B89},   // the second base colour
    };
    // Each case is checked twice: first the stored segment colour, then the pixel the user sees in
    // the segment.
    for (const auto &c : cases) {
        EXPECT_EQ(colorOf(*chart, c.Ring, c.Element), c.Color) << c.Element->ElementNameView().toString().toStdString();
        // In the middle of the segment the user sees the colour over white.
        for (const auto &pie : chart->PieList(c.Ring)) {
            if (pie->Link != c.Element) continue;
            // This is the middle of the segment's angle and of its radial band, away from its
            // edges.
            const double angle = pie->StartAngle + pie->SweepAngle / 2;
            const double radius = (pie->RadiusMin + pie->Radius) / 2;
            // OverWhite gives the colour after blending over the white background, which differs
            // from the stored value for the alpha 240 and 225 cases.
            EXPECT_TRUE(ColorNear(PixelAt(chart->Image(), angle, radius), OverWhite(c.Color))) << "ring " << c.Ring;
        }
    }
}

// The base colour follows the position among all top elements. The children's colour steps follow
// the ordinal among drawn elements only.
TEST(RingLayout, ColourIndexesWrapByPositionAndStepsRestartAfterNine) {
    LookSettingsScope restore;
    ChartColors.Rebuild();
    TTree tree;
    // 1 byte of 44001 is about 0.008 degree, so this element is not drawn but still holds position
    // 0.
    tree.File(nullptr, 1); // position 0: too small to draw, but it counts
    std::vector<TDiscElement *> top;
    for (int position = 1; position <= 11; ++position) {
        TDiscElement *folder = tree.Folder(nullptr);
        for (int c = 0; c < 4; ++c) tree.File(folder, 1000);
        top.push_back(folder);
    }
    auto chart = MakeChart();
    // Each folder is 4000 of 44001 bytes, about 32.7 degrees, and each child is a quarter of that.
    // All 11 folders and their 44 files are therefore drawn.
    ShowView(*chart, tree.Top(), 1 + 11 * 4000);

    ASSERT_EQ(chart->PieList(1).size(), 11u);
    // The base entry is the position modulo 10: top[9] sits at position 10 and takes entry 0, and
    // top[10] at position 11 takes entry 1.
    EXPECT_EQ(colorOf(*chart, 1, top[9]), ChartColors.Items(0).Color) << "position 10 wraps to entry 0";
    EXPECT_EQ(colorOf(*chart, 1, top[10]), ChartColors.Items(1).Color);
    // Drawn ordinal 8 (position 9): variants 8, 9, then 0, 1. Ordinal 10: 0, 1, 2, 3.
    const struct {
        int Position;
        int Variants[4];
    } cases[] = {{9, {8, 9, 0, 1}}, {11, {0, 1, 2, 3}}, {1, {0, 1, 2, 3}}};
    // Child k takes the parent entry's variant at (drawn ordinal + k) modulo 10, lightened by 15.
    // The drawn ordinal is the position minus one for the hidden element, so position 1 starts at
    // variant 0.
    for (const auto &c : cases) {
        const TDiscElement *folder = top[size_t(c.Position - 1)];
        const TGDIChartColor &entry = ChartColors.Items(c.Position % 10);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(colorOf(*chart, 2, (*folder->SubElements())[k]),
                      LightenColor(entry.Colors[size_t(c.Variants[k])], 15))
                << "position " << c.Position << " child " << k;
    }
}

// Each case pairs a tree with a measure its sizes may contradict. Every segment must still have
// finite angles and radii and a path no wider than the rings, and hit testing must run over the
// whole widget.
TEST(RingLayout, BadSizesLayOutAndDrawWithFiniteGeometry) {
    constexpr int64_t max = std::numeric_limits<int64_t>::max();
    constexpr int64_t min = std::numeric_limits<int64_t>::min();
    const struct {
        const char *Name;
        std::function<void(TTree &)> Build;
        int64_t Total;
        size_t Segments;
    } cases[] = {
        {"sizes of 0",
         [](TTree &t) {
             // Zero-byte elements sweep 0 degrees, so nothing is drawn even with a positive
             // measure.
             t.File(nullptr, 0);
             t.File(t.Folder(nullptr), 0);
         },
         100, 0},
        {"total of 0",
         [](TTree &t) {
             // 10 and -10 add up to the measure of 0.
             t.File(nullptr, 10);
             t.File(nullptr, -10);
         },
         0, 0},
        {"one element holds everything", [](TTree &t) { chain(t, nullptr, 3, 77); }, 77, 3},
        {"negative sizes",
         [](TTree &t) {
             // The folder holds 150 - 60 = 90 bytes. With the -50 top file, the table expects two
             // segments.
             t.File(nullptr, -50);
             TDiscElement *f = t.Folder(nullptr);
             t.File(f, 150);
             t.File(f, -60);
         },
         100, 2},
        {"negative total", [](TTree &t) { t.File(nullptr, -100); }, -100, 1},
        {"near the 64-bit limit",
         [](TTree &t) {
             // The two sizes add up to more than the 64-bit range, yet the geometry must stay
             // finite.
             t.File(nullptr, max);
             t.File(nullptr, max - 1);
         },
         max, 2},
        {"far beyond the total",
         [](TTree &t) {
             // Against a measure of 1, each of these elements would sweep far more than a full
             // turn.
             t.File(nullptr, max);
             t.File(nullptr, max);
         },
         1, 2},
        {"lowest size", [](TTree &t) { t.File(nullptr, min); }, 1, 0},
        {"lowest size and total", [](TTree &t) { t.File(nullptr, min); }, min, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        TTree tree;
        c.Build(tree);
        auto chart = MakeChart();
        // SizeToSweep(Total, Total) makes the used pie a full disc for a non-zero total and gives
        // no sweep at 0.
        SetPie(chart->PieFull(), 0, SizeToSweep(c.Total, c.Total), 0xFF707090);
        SetPie(chart->PieEmpty(), 360, 0, 0xFFD0B0D0);
        ShowView(*chart, tree.Top(), c.Total);
        size_t segments = 0;
        for (int ring = 1; ring <= 5; ++ring)
            for (const auto &pie : chart->PieList(ring)) {
                ++segments;
                for (float v : {pie->StartAngle, pie->SweepAngle, pie->Radius, pie->RadiusMin})
                    EXPECT_TRUE(std::isfinite(v));
                ASSERT_TRUE(pie->Path.has_value());
                const QRectF bounds = pie->Path->controlPointRect();
                EXPECT_TRUE(std::isfinite(bounds.width()) && std::isfinite(bounds.height()));
                // The outer ring has radius 270, so a path spans at most 540 pixels; the extra
                // pixel allows for rounding.
                EXPECT_LE(bounds.width(), 541) << "the path stays within its ring";
            }
        EXPECT_EQ(segments, c.Segments);
        EXPECT_FALSE(chart->Image().isNull());
        // PieAt runs across the 550 by 550 widget in 25-pixel steps. Its results are not checked;
        // the calls only have to complete on this geometry.
        for (int y = 0; y < 550; y += 25)
            for (int x = 0; x < 550; x += 25) chart->PieAt(x, y);
    }
}

} // namespace
