// The chart under the mouse: which segment a point finds, the hover
// reports, the highlight, and the click, context-menu and leave events.

#include "ChartFixture.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>

using namespace chart;
using namespace scan;

namespace {

// Compares PieAt with PlainPieSearch on every other pixel, including a 3-pixel band outside the
// widget, so points off the chart must agree too. Only the first five mismatches are reported, and
// the hit count shows that the grid did reach segments.
void expectSameAsPlainSearchEverywhere(TGDIChart &Chart) {
    int mismatches = 0, hits = 0;
    for (int y = -3; y < Chart.height() + 3; y += 2)
        for (int x = -3; x < Chart.width() + 3; x += 2) {
            TPieParam *expected = Chart.PlainPieSearch(x, y);
            hits += expected != nullptr;
            if (Chart.PieAt(x, y).Pie != expected && ++mismatches <= 5) ADD_FAILURE() << "at " << x << "," << y;
        }
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(hits, 0);
}

TEST(ChartHitTest, FindsWhatThePlainSearchFinds) {
    TTree tree;
    // A bushy tree, and some elements larger than the total so that the
    // segments overlap and wrap round the circle.
    for (int i = 0; i < 16; ++i) {
        TDiscElement *a = tree.Folder(nullptr);
        // i, j and k vary the fan-out (1 to 7 folders under a, 1 to 5 chains under each b) and the
        // file sizes (1 to 90 bytes, plus 5 + j). This gives uneven segments over five levels.
        for (int j = 0; j < 1 + i % 7; ++j) {
            TDiscElement *b = tree.Folder(a);
            for (int k = 0; k < 1 + (i + j) % 5; ++k)
                tree.File(tree.Folder(tree.Folder(b)), 1 + (i * 37 + j * 11 + k) % 90);
            tree.File(b, 5 + j);
        }
    }
    auto chart = MakeChart();
    int64_t total = 0;
    for (TDiscElement *e : tree.Top()) total += e->Size();
    // Against a third of the total, the top elements sweep about 1080 degrees in all, so segments
    // overlap and wrap round. The same chart serves both measures.
    for (int64_t measure : {total, total / 3}) {
        SCOPED_TRACE(measure == total ? "regular" : "overlapping");
        ShowView(*chart, tree.Top(), measure);
        expectSameAsPlainSearchEverywhere(*chart);
    }
}

// Segments are placed by hand to force overlaps. Rings 1 and 2 share radii 150 to 200 from 0 to 90
// degrees, and ring 3's two segments share 200 to 240 degrees.
TEST(ChartHitTest, InnerRingWinsThenEarlierSegment) {
    auto chart = MakeChart();
    // The lists are edited directly between BeginUpdate and EndUpdate.
    chart->BeginUpdate();
    const auto add = [&](int Ring, float RadiusMin, float Radius, float Start, float Sweep) {
        auto pie = std::make_unique<TPieParam>();
        *pie = TPieParam{Radius, RadiusMin, Start, Sweep, {}, 0xFF808080, nullptr};
        chart->PieList(Ring).push_back(std::move(pie));
        return chart->PieList(Ring).back().get();
    };
    TPieParam *ring1 = add(1, 100, 200, 0, 90);
    TPieParam *ring2 = add(2, 150, 250, 0, 90);
    TPieParam *first = add(3, 100, 250, 180, 60);
    TPieParam *second = add(3, 100, 250, 200, 60);
    chart->EndUpdate();
    const struct {
        double Angle, Radius;
        TPieParam *Expected;
    } cases[] = {
        {45, 175, ring1},  {45, 125, ring1},   {45, 225, ring2},
        {220, 175, first}, {250, 175, second}, {300, 175, nullptr},
    };
    // At 45 degrees, radius 175 lies in rings 1 and 2, and ring 1 wins. At 220 degrees both ring 3
    // segments cover the point, and the one added first wins. 300 degrees lies outside every
    // segment.
    for (const auto &c : cases) {
        const QPoint p = PointAt(chart->Image(), c.Angle, c.Radius);
        EXPECT_EQ(chart->PieAt(p.x(), p.y()).Pie, c.Expected) << c.Angle << " degrees, radius " << c.Radius;
    }
    expectSameAsPlainSearchEverywhere(*chart);
}

// A chart showing a drive-like or folder-like view, recording its events.
class ChartEvents : public ::testing::Test {
protected:
    // The two top files hold 600 and 150 bytes, 750 in all. Big is the one the ring-segment case
    // expects under the pointer.
    void SetUp() override {
        Big = Tree.File(nullptr, 600, QStringLiteral("big"));
        Tree.File(nullptr, 150);
        // Every hover callback is appended, so repeated moves give repeated reports.
        Chart->OnMouseOverPie = [this](TDiscElement *Link, int64_t Size) { Reports.push_back({Link, Size}); };
    }
    // With 750 of 1000 the used pie covers 0 to 270 degrees and the free pie covers the rest. The
    // rings are measured against the capacity, so Big sweeps 216 degrees.
    void ShowDrive(int64_t Used, int64_t Capacity) {
        Chart->BeginUpdate();
        Chart->ClearPieList();
        const float used = SizeToSweep(Used, Capacity);
        SetPie(Chart->PieFull(), 0, used, 0xFF707090);
        SetPie(Chart->PieEmpty(), used, 360 - used, 0xFFD0B0D0);
        Chart->CenterInfo().TotalSize = Capacity;
        Chart->CenterInfo().FullSize = Used;
        BuildRings(*Chart, Tree.Top(), Capacity);
        Chart->EndUpdate();
    }
    void Move(double Angle, double Radius) {
        // The half-pixel offset puts the event at the centre of the pixel that PointAt names.
        const QPointF p = PointAt(Chart->Image(), Angle, Radius) + QPointF(0.5, 0.5);
        QMouseEvent move(QEvent::MouseMove, p, Chart->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(Chart.get(), &move);
    }
    void Button(QEvent::Type Type, QPointF At) {
        // A release carries no held buttons, while a press or double click carries the left
        // button.
        QMouseEvent event(Type, At, Chart->mapToGlobal(At), Qt::LeftButton,
                          Type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Chart.get(), &event);
    }

    struct Report {
        TDiscElement *Link;
        int64_t Size;
        bool operator==(const Report &) const = default;
    };
    TTree Tree;
    TDiscElement *Big = nullptr;
    // Members are built in declaration order, so the chart exists before SetUp gives it a hover
    // callback.
    std::unique_ptr<TGDIChart> Chart = MakeChart();
    std::vector<Report> Reports;
};

// Each case shows a drive view, then moves twice to the same place and expects two equal reports.
// In the table, Size is the used size for the used pie, the negated free size for the free pie,
// and -1 elsewhere.
TEST_F(ChartEvents, HoverReportsWhatIsUnderThePointer) {
    const struct {
        const char *Place;
        int64_t Used, Capacity;
        double Angle, Radius;
        Report Expected;
    } cases[] = {
        {"ring segment", 750, 1000, 100, 200, {nullptr, -1}}, // Link filled in below
        {"used-space pie", 750, 1000, 100, 50, {nullptr, 750}},
        {"free-space pie", 750, 1000, 300, 50, {nullptr, -250}},
        {"free sector outside the rings", 750, 1000, 300, 200, {nullptr, -1}},
        {"full drive: the used pie is a full disc", 1000, 1000, 100, 50, {nullptr, -1}},
        {"nothing used: the free pie is a full disc", 0, 1000, 100, 50, {nullptr, -1}},
        {"one byte free", 9, 10, 340, 50, {nullptr, -1}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Place);
        ShowDrive(c.Used, c.Capacity);
        Reports.clear();
        Move(c.Angle, c.Radius);
        Move(c.Angle, c.Radius); // every move reports, changed or not
        Report expected = c.Expected;
        if (std::string(c.Place) == "ring segment") expected.Link = Big;
        EXPECT_EQ(Reports, std::vector<Report>(2, expected));
    }
}

// While BeginUpdate is open a move reports nothing; after EndUpdate the same move reports once.
TEST_F(ChartEvents, NoReportWhileAViewIsBuilt) {
    ShowDrive(750, 1000);
    Chart->BeginUpdate();
    Move(100, 200);
    EXPECT_TRUE(Reports.empty());
    Chart->EndUpdate();
    Move(100, 200);
    EXPECT_EQ(Reports.size(), 1u);
}

// The highlight appears only in what the widget shows. The grabbed screen has the outline, while
// Image() stays equal to the copy taken before.
TEST_F(ChartEvents, HighlightOutlinesTheSegmentOnScreenOnly) {
    ShowDrive(750, 1000);
    const QImage cache = Chart->Image();
    const TPieParam &big = *Chart->PieList(1).front();
    // The outline is the segment colour darkened by 40. It is sampled half a pixel inside Big's
    // outer radius at 100 degrees.
    const QRgb outline = QColor::fromRgba(DarkenColor(big.Color, 40)).rgb();
    const QPoint edge = PointAt(cache, 100, big.Radius - 0.5);

    Move(100, 200);
    QImage shown = Chart->grab().toImage();
    EXPECT_TRUE(ColorNear(shown.pixel(edge), outline, 3));
    EXPECT_EQ(Chart->Image(), cache) << "the cache stays clean";

    Move(300, 200); // nothing there: the highlight goes
    shown = Chart->grab().toImage();
    // Once the highlight is gone, the screen pixel matches the cached image again.
    EXPECT_EQ(shown.pixel(edge), cache.pixel(edge));
}

// The widget is 550 pixels wide, so x 600 lies off it.
TEST_F(ChartEvents, ClickContextPopupAndLeave) {
    ShowDrive(750, 1000);
    int clicks = 0, leaves = 0;
    QPoint popupAt;
    Chart->OnClick = [&] { ++clicks; };
    Chart->OnMouseLeave = [&] { ++leaves; };
    Chart->OnContextPopup = [&](QPoint MousePos) { popupAt = MousePos; };

    // A press and a release on the chart 10 pixels apart still make one click.
    Button(QEvent::MouseButtonPress, QPointF(300, 300));
    Button(QEvent::MouseButtonRelease, QPointF(310, 300));
    EXPECT_EQ(clicks, 1);
    Button(QEvent::MouseButtonPress, QPointF(300, 300));
    Button(QEvent::MouseButtonRelease, QPointF(600, 300)); // let go off the chart
    EXPECT_EQ(clicks, 1);
    Button(QEvent::MouseButtonRelease, QPointF(300, 300)); // no press before it
    EXPECT_EQ(clicks, 1);
    Button(QEvent::MouseButtonPress, QPointF(300, 300));
    Button(QEvent::MouseButtonRelease, QPointF(300, 300));
    // This is the sequence of a double click: press, release, double click, release. The first
    // release gives the second click, and the double-click pair adds none.
    Button(QEvent::MouseButtonDblClick, QPointF(300, 300));
    Button(QEvent::MouseButtonRelease, QPointF(300, 300));
    EXPECT_EQ(clicks, 2) << "a double click clicks once";

    // OnContextPopup receives the event's widget coordinates unchanged.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(120, 340), Chart->mapToGlobal(QPoint(120, 340)));
    QApplication::sendEvent(Chart.get(), &menu);
    EXPECT_EQ(popupAt, QPoint(120, 340));

    // A Leave event calls OnMouseLeave once.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(Chart.get(), &leave);
    EXPECT_EQ(leaves, 1);
}

} // namespace
