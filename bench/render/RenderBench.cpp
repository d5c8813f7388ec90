// Lays out, renders and hit-tests three chart views built in memory: a
// typical drive of 200,000 elements, the worst case (every ring full of
// segments just over a tenth of a degree) and an empty folder. Prints one
// line per view:
//   view=NAME segments=N layout_ms=X render_ms=Y hittest_us=Z
// then, as the reference, the plain search that tests every segment of
// every ring in order, on the same views.
// With --png DIR it also saves each view's picture there.

#include "scan/UDiscElementList.h"
#include "chart/UGDIChart.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <random>
#include <vector>

using namespace chart;
using namespace scan;

namespace {

constexpr int ChartSize = 550;
constexpr int Repeats = 5;
constexpr int PointStep = 3; // hit-test points every 3 pixels across the chart

// Element trees in memory, on drive Z.
class TTree {
public:
    TDiscElement *Folder(TDiscElement *Parent) {
        return Add(Parent, new (u"d") TDiscElement(Parent, u'Z', u"d", detDirectory));
    }
    TDiscElement *File(TDiscElement *Parent, int64_t Size) {
        return Add(Parent, new (u"f") TDiscElement(Parent, u'Z', u"f", detFile, Size));
    }
    const TDiscElementList &Top() const { return FTop; }
    int64_t TopSize() const {
        int64_t total = 0;
        for (TDiscElement *e : FTop) total += e->Size();
        return total;
    }

private:
    TDiscElement *Add(TDiscElement *Parent, TDiscElement *Element) {
        (Parent ? *Parent->SubElements() : FTop).Add(Element);
        return Element;
    }
    TDiscElementList FTop;
};

// A drive-like tree grown breadth first: folders of up to 30 files with
// sizes spread over many magnitudes, and fewer subfolders deeper down.
void growTypical(TTree &Tree, int Elements) {
    std::mt19937_64 random(20240601);
    const auto below = [&](int n) { return int(random() % uint64_t(n)); };
    std::deque<std::pair<TDiscElement *, int>> folders;
    for (int i = 0; i < 12; ++i) folders.emplace_back(Tree.Folder(nullptr), 1);
    int made = 12;
    while (made < Elements && !folders.empty()) {
        const auto [folder, depth] = folders.front();
        folders.pop_front();
        for (int f = below(30); f > 0 && made < Elements; --f, ++made)
            Tree.File(folder, int64_t(std::exp(std::uniform_real_distribution<double>(2, 21)(random))));
        for (int d = below(depth < 3 ? 10 : 4) + (depth < 2); d > 0 && made < Elements; --d, ++made)
            folders.emplace_back(Tree.Folder(folder), depth + 1);
    }
}

// 3599 chains five levels deep of equal size: each ring holds 3599
// segments of 0.10003 degrees.
void growWorst(TTree &Tree) {
    for (int i = 0; i < 3599; ++i) {
        TDiscElement *e = Tree.Folder(nullptr);
        for (int depth = 2; depth < 5; ++depth) e = Tree.Folder(e);
        Tree.File(e, 1000);
    }
}

struct TView {
    const char *Name;
    const TTree &Tree;
    int64_t Used;
    int64_t Capacity; // a drive view when above Used, else a folder view
};

void setCentre(TGDIChart &Chart, const TView &View) {
    const float used = View.Capacity > View.Used ? SizeToSweep(View.Used, View.Capacity) : 360.0f;
    for (TPieParam *pie : {&Chart.PieFull(), &Chart.PieEmpty()}) pie->Radius = 100;
    Chart.PieFull().SweepAngle = used;
    Chart.PieFull().Color = 0xFF707090;
    Chart.PieEmpty().StartAngle = used == 360.0f ? 0 : used;
    Chart.PieEmpty().SweepAngle = used == 360.0f ? 360 : 360 - used;
    Chart.PieEmpty().Color = View.Capacity > View.Used ? 0xFFD0B0D0 : 0xFF707090;
    Chart.CenterInfo().Text = QString::fromLatin1(View.Name);
    Chart.CenterInfo().TotalSize = std::max(View.Used, View.Capacity);
    Chart.CenterInfo().FullSize = View.Used;
}

double median(std::vector<double> Values) {
    std::sort(Values.begin(), Values.end());
    return Values[Values.size() / 2];
}

// Mean microseconds per lookup over points spread across the chart; the
// median of Passes passes.
double meanLookupMicroseconds(int Passes, const std::function<const void *(int, int)> &Lookup) {
    std::vector<double> runs;
    uintptr_t sink = 0;
    for (int r = 0; r < Passes; ++r) {
        QElapsedTimer timer;
        timer.start();
        int points = 0;
        for (int y = 0; y < ChartSize; y += PointStep)
            for (int x = 0; x < ChartSize; x += PointStep, ++points) sink += uintptr_t(Lookup(x, y));
        runs.push_back(double(timer.nsecsElapsed()) / 1000.0 / points);
    }
    if (sink == 1) std::puts(""); // keeps the lookups from being optimised away
    return median(runs);
}

} // namespace

int main(int argc, char **argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (!getenv("XDG_RUNTIME_DIR")) {
        const QByteArray runtime = QDir::tempPath().toLocal8Bit() + "/pelmora-bench-runtime";
        QDir().mkpath(QString::fromLocal8Bit(runtime));
        QFile::setPermissions(QString::fromLocal8Bit(runtime),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        setenv("XDG_RUNTIME_DIR", runtime.constData(), 1);
    }
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qsizetype png = args.indexOf(QStringLiteral("--png"));
    const QString pngDir = png > 0 && png + 1 < args.size() ? args[png + 1] : QString();

    TTree typical, worst, empty;
    growTypical(typical, 200000);
    growWorst(worst);
    const TView views[] = {
        {"typical", typical, typical.TopSize(), typical.TopSize() / 10 * 14},
        {"worst", worst, worst.TopSize(), 0},
        {"empty", empty, 0, 0},
    };

    TGDIChart chart;
    chart.resize(ChartSize, ChartSize);
    std::vector<std::pair<const char *, double>> reference;
    for (const TView &view : views) {
        std::vector<double> layout, render;
        for (int r = 0; r < Repeats; ++r) {
            QElapsedTimer timer;
            timer.start();
            chart.BeginUpdate();
            chart.ClearPieList();
            setCentre(chart, view);
            BuildRings(chart, view.Tree.Top(), std::max(view.Used, view.Capacity));
            layout.push_back(double(timer.nsecsElapsed()) / 1e6);
            timer.restart();
            chart.EndUpdate();
            render.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        size_t segments = 0;
        for (int ring = 1; ring <= 5; ++ring) segments += chart.PieList(ring).size();
        const double hit = meanLookupMicroseconds(Repeats, [&](int x, int y) { return chart.PieAt(x, y).Pie; });
        std::printf("view=%s segments=%zu layout_ms=%.3f render_ms=%.3f hittest_us=%.3f\n", view.Name, segments,
                    median(layout), median(render), hit);
        std::fflush(stdout);
        // One pass: the plain search over the worst view takes seconds.
        reference.emplace_back(view.Name,
                               meanLookupMicroseconds(1, [&](int x, int y) { return chart.PlainPieSearch(x, y); }));
        if (!pngDir.isEmpty()) chart.Image().save(QDir(pngDir).filePath(QStringLiteral("%1.png").arg(view.Name)));
    }
    for (const auto &[name, hit] : reference)
        std::printf("reference=plain-search view=%s hittest_us=%.3f\n", name, hit);
    return 0;
}
