// Random clicks, right clicks, double clicks and moves all over the window,
// during scans and after, with a fixed seed: nothing crashes, and the chart
// never shows a drive whose tree a worker is still filling.
#include "MainFormFixture.h"

#include "app/SettingsFile.h"

#include <QApplication>
#include <random>

using namespace app;
using namespace scan;

namespace {

// Each folder's size must equal the sum of its children's, an empty folder's being 0; files have
// no sub-list and are skipped, and the check recurses into every level.
void expectConsistent(const TDiscElementList &list) {
    for (const TDiscElement *e : list) {
        if (!e->SubElements()) continue;
        int64_t sum = 0;
        for (const TDiscElement *c : *e->SubElements()) sum += c->Size();
        EXPECT_EQ(e->Size(), sum) << e->FullPath().toStdString();
        expectConsistent(*e->SubElements());
    }
}

} // namespace

class ClickStormTest : public MainFormTest, public ::testing::WithParamInterface<unsigned> {
protected:
    void SetUp() override {
        dir.MakeDir("settings");
        // Settings go to the fixture folder, so a clicked Save writes there; TearDown clears it
        // after the window has closed.
        SetSettingsFolder(QString::fromLocal8Bit(dir.Path("settings"))); // Save may be clicked
    }
    void TearDown() override {
        MainFormTest::TearDown();
        SetSettingsFolder(QString());
    }
};

TEST_P(ClickStormTest, NoClickSequenceBreaksTheWindow) {
    // 60 files over 6 f folders with 4 g folders each, sized 1 to 5 units; for example i = 7 gives
    // t/f1/g3/h7 of 3 units.
    const int64_t unit = dir.VolumeBytes() / 400;
    for (int i = 0; i < 60; ++i)
        dir.MakeFile("t/f" + QByteArray::number(i % 6) + "/g" + QByteArray::number(i % 4) + "/h" +
                         QByteArray::number(i),
                     unit * (1 + i % 5));
    // 3000 small files over 50 times 7 folders give the scan of U many entries, so clicks can land
    // while it runs.
    for (int i = 0; i < 3000; ++i)
        dir.MakeFile(
            "u/d" + QByteArray::number(i % 50) + "/e" + QByteArray::number(i % 7) + "/x" + QByteArray::number(i), 10);
    Open();

    // The same seed replays the same sequence of points and actions.
    std::mt19937 random(GetParam());
    std::uniform_int_distribution<int> coordinate(0, 749), onChart(120, 640), action(0, 9), slot(0, 2);
    // The storm ends early if a click closed the window.
    for (int step = 0; step < 400 && form->isVisible(); ++step) {
        // An open popup is closed first, so the next event reaches the window.
        if (QWidget *popup = QApplication::activePopupWidget()) popup->close();
        // Half the points fall on the chart, where most of the handlers are.
        QPoint at =
            step % 2 ? QPoint(onChart(random), onChart(random)) : QPoint(coordinate(random), coordinate(random));
        // Every fifth step aims at the centre of one of the three drive panels instead.
        if (step % 5 == 0) at = form->DiscControls->DiscPanels[slot(random)]->geometry().center(); // a drive
        QWidget *target = form->childAt(at);
        if (!target) target = form.get();
        // The point is sent to the deepest child under it, in that child's own coordinates.
        const QPoint local = target->mapFrom(form.get(), at);
        // Weights: 0 to 2 left click (30%), 3 right click, 4 double click, 5 to 9 move (50%).
        switch (action(random)) {
        case 0:
        case 1:
        case 2: QTest::mouseClick(target, Qt::LeftButton, {}, local); break;
        case 3: QTest::mouseClick(target, Qt::RightButton, {}, local); break;
        case 4: QTest::mouseDClick(target, Qt::LeftButton, {}, local); break;
        default: QTest::mouseMove(target, local); break;
        }
        QCoreApplication::processEvents();
        if (TDisc *disc = Disc(); disc && disc->DoScan()) {
            EXPECT_FALSE(form->GDIChart->isVisible()) << "step " << step;
        }
    }
    if (QWidget *popup = QApplication::activePopupWidget()) popup->close();

    form->close(); // at whatever moment the storm left it
    for (const auto &disc : form->DiscControls->Discs) {
        if (!disc) continue;
        EXPECT_FALSE(disc->DoScan());
        // The drive's total must equal the sum of its top-level sizes, or be 0 when it has none.
        EXPECT_EQ(disc->DiscElements()->Count() ? disc->DiscFullSize() : 0, [&] {
            int64_t sum = 0;
            for (const TDiscElement *e : *disc->DiscElements()) sum += e->Size();
            return sum;
        }());
        expectConsistent(*disc->DiscElements());
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, ClickStormTest, ::testing::Values(1u, 2u, 3u, 20261212u));
