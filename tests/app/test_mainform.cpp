// The working program, end to end: a real window on fixture drives, driven
// by mouse events at real coordinates.
#include "MainFormFixture.h"

#include <QFile>
#include <QRegularExpression>

using namespace controls;
using namespace scan;

namespace {

// The drive view measures against the volume's capacity, so the fixture's
// (sparse) files are sized in shares of it: 105 units make about half.
int64_t unit = 0;

// Data holds 40+20+10 = 70 units, Music 30 and top.bin 5, so the drive totals 105 units. The
// file-scope unit is set here for the tests to use.
void makeDataDrive(const FixtureDir &dir) {
    unit = dir.VolumeBytes() / 200;
    dir.MakeFile("t/Data/Archive/old.zip", 40 * unit);
    dir.MakeFile("t/Data/Archive/Deep/x.bin", 20 * unit);
    dir.MakeFile("t/Data/readme.txt", 10 * unit);
    dir.MakeFile("t/Music/song.mp3", 30 * unit);
    dir.MakeFile("t/top.bin", 5 * unit);
}

} // namespace

// At rest the window is shaped by a mask, with nothing drawn in its last column or row, and the
// chart, progress panel and rescan button are hidden.
TEST_F(MainFormTest, StartsShapedWithEverythingAtRest) {
    Open();
    const QRegion shape = form->mask();
    ASSERT_FALSE(shape.isEmpty());
    EXPECT_TRUE(QRect(30, 37, 685, 673).contains(shape.boundingRect()));
    // Points (749, i) and (i, 749) for i from 0 to 749 cover the whole right column and bottom
    // row, and none may be inside the shape.
    for (int i = 0; i < 750; ++i) {
        EXPECT_FALSE(shape.contains(QPoint(749, i)));
        EXPECT_FALSE(shape.contains(QPoint(i, 749)));
    }
    EXPECT_TRUE(shape.contains(QPoint(375, 375)));
    EXPECT_FALSE(form->GDIChart->isVisible());
    EXPECT_FALSE(form->ProgressPanel->isVisible());
    EXPECT_FALSE(form->ImagePanelRescan->isVisible());
    EXPECT_EQ(form->ImagePanelPrev->DrawImageIndex, 3);
    EXPECT_EQ(form->ImagePanelNext->DrawImageIndex, 7);
    EXPECT_EQ(form->ImagePanelBack->DrawImageIndex, 11);
    // The fixture drives hold no program file: the label still reads the program's own.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^Version \\d+\\.\\d+$")).match(form->VersionLabel->text()).hasMatch())
        << form->VersionLabel->text().toStdString();
    // right()+1 is the label's exclusive right edge, so the label must end at x = 668.
    EXPECT_EQ(form->VersionLabel->geometry().right() + 1, 668);
    EXPECT_EQ(form->ImagePanelRescan->geometry(), QRect(221, 298, 54, 54));
    EXPECT_EQ(form->ImagePanelOpen->geometry(), QRect(275, 298, 54, 54));
}

TEST_F(MainFormTest, DraggingTheFaceMovesTheWindowAndAButtonDoesNot) {
    Open();
    const QPoint start = form->pos();
    const QPoint frame(300, 60); // the bezel above the chart
    // A null childAt means the point hits the form itself, so the press reaches the window's own
    // drag handling.
    ASSERT_EQ(form->childAt(frame), nullptr);
    QTest::mousePress(form.get(), Qt::LeftButton, {}, frame);
    QTest::mouseMove(form.get(), frame + QPoint(40, 25));
    QTest::mouseRelease(form.get(), Qt::LeftButton, {}, frame + QPoint(40, 25));
    QCoreApplication::processEvents();
    EXPECT_EQ(form->pos(), start + QPoint(40, 25));

    // A drag that starts on a button must leave the window where it is.
    const QPoint moved = form->pos();
    TImagePanel *settings = form->ImagePanelSettings;
    QTest::mousePress(settings, Qt::LeftButton, {}, QPoint(17, 17));
    QTest::mouseMove(settings, QPoint(30, 30));
    QTest::mouseRelease(settings, Qt::LeftButton, {}, QPoint(30, 30));
    EXPECT_EQ(form->pos(), moved);
}

TEST_F(MainFormTest, FirstClickScansThenShowsTheDriveView) {
    makeDataDrive(dir);
    Open();
    ClickDrive(u'T');
    ASSERT_TRUE(Disc());
    EXPECT_EQ(Disc()->Disc(), u'T');
    // The progress panel stands in for the chart until the scan ends.
    EXPECT_TRUE(form->ProgressPanel->isVisible() || !Disc()->DoScan());
    ASSERT_TRUE(ScanEnds());
    EXPECT_FALSE(form->ProgressPanel->isVisible());
    EXPECT_TRUE(form->GDIChart->isVisible());
    EXPECT_TRUE(form->ImagePanelRescan->isVisible());
    EXPECT_TRUE(form->ImagePanelOpen->isVisible());
    EXPECT_EQ(form->GDIChart->CenterInfo().Text, QStringLiteral("Local Disc T:\\"));
    EXPECT_EQ(form->GDIChart->CenterInfo().FullSize, 105 * unit);
    // Ring 1 holds the three top-level elements: Data, Music and top.bin.
    EXPECT_EQ(form->GDIChart->PieList(1).size(), 3u);
    for (TImagePanel *b : {form->ImagePanelPrev, form->ImagePanelNext, form->ImagePanelBack})
        EXPECT_FALSE(b->isEnabled());
}

// The files sum to 9/10 + 3/10 = 12/10 of the capacity. With a capacity of 1000 that is 900 + 300
// = 1200. The chart still fills exactly one turn, and the empty pie gets nothing.
TEST_F(MainFormTest, CountedBytesBeyondTheCapacityStillMakeOneTurn) {
    const int64_t capacity = dir.VolumeBytes();
    dir.MakeFile("t/a.bin", capacity / 10 * 9);
    dir.MakeFile("t/b/c.bin", capacity / 10 * 3); // sparse: 120 % of the volume
    Open();
    ClickDrive(u'T');
    ASSERT_TRUE(ScanEnds());
    EXPECT_FLOAT_EQ(form->GDIChart->PieFull().SweepAngle, 360.0f);
    EXPECT_FLOAT_EQ(form->GDIChart->PieEmpty().SweepAngle, 0.0f);
    float turn = 0;
    for (const auto &pie : form->GDIChart->PieList(1)) turn += pie->SweepAngle;
    // The ring 1 sweeps are floats, so their sum is checked to within 0.01 of a degree.
    EXPECT_NEAR(turn, 360.0f, 0.01f);
    EXPECT_EQ(form->GDIChart->CenterInfo().TotalSize, Disc()->DiscTotalSize()); // the caption keeps the capacity
}

TEST_F(MainFormTest, CentreButtonsHideTheHintAndShowHotOnlyOnRelease) {
    makeDataDrive(dir);
    Open();
    // Prev is disabled before any zoom, so a click leaves its picture index at 3.
    ClickButton(form->ImagePanelPrev); // disabled at start: nothing happens
    EXPECT_EQ(form->ImagePanelPrev->DrawImageIndex, 3);
    ClickDrive(u'T');
    ASSERT_TRUE(ScanEnds());
    PointAt(PointOf(Top(QStringLiteral("Data"))));
    ASSERT_TRUE(form->HintForm->isVisible());
    TImagePanel *rescan = form->ImagePanelRescan;
    const QPoint middle(27, 27);
    QTest::mouseMove(rescan, middle);
    QCoreApplication::processEvents();
    EXPECT_FALSE(form->HintForm->isVisible());
    EXPECT_EQ(rescan->DrawImageIndex, 21); // no hot picture on entering
    // The index goes from 21 on entering, to 23 while pressed, to 22 after release.
    QTest::mousePress(rescan, Qt::LeftButton, {}, middle);
    EXPECT_EQ(rescan->DrawImageIndex, 23);
    QTest::mouseRelease(rescan, Qt::LeftButton, {}, middle);
    EXPECT_EQ(rescan->DrawImageIndex, 22);
    ASSERT_TRUE(ScanEnds()); // the release clicked: a rescan of the drive
}

TEST_F(MainFormTest, HoverShowsTheHintAndRecordsTheElement) {
    makeDataDrive(dir);
    Open();
    ClickDrive(u'T');
    ASSERT_TRUE(ScanEnds());
    TDiscElement *data = Top(QStringLiteral("Data"));
    PointAt(PointOf(data));
    EXPECT_EQ(Disc()->LastOverPie, data);
    ASSERT_TRUE(form->HintForm->isVisible());
    const QString hint = form->HintForm->Label1->text();
    // Data holds one folder, Archive, and one direct file, readme.txt, so both counts read 1.
    for (const QString &part :
         {QStringLiteral("Data"), QStringLiteral("Directorys: 1"), QStringLiteral("Files: 1"), QStringLiteral("[ ")})
        EXPECT_TRUE(hint.contains(part)) << hint.toStdString();

    // Straight up from the centre: the free-space pie (used space sweeps to about 189 degrees).
    PointAt(QPoint(275, 275 - 50));
    EXPECT_TRUE(form->HintForm->Label1->text().startsWith(QStringLiteral("Free Space ")))
        << form->HintForm->Label1->text().toStdString();
    // The free-space pie has no element, so nothing is recorded as LastOverPie.
    EXPECT_EQ(Disc()->LastOverPie, nullptr);

    PointAt(QPoint(3, 3)); // outside every ring
    EXPECT_FALSE(form->HintForm->isVisible());
}

TEST_F(MainFormTest, ZoomBackForwardAndParentFollowTheHistory) {
    makeDataDrive(dir);
    Open();
    ClickDrive(u'T');
    ASSERT_TRUE(ScanEnds());
    TDiscElement *data = Top(QStringLiteral("Data")), *music = Top(QStringLiteral("Music"));
    ClickOn(data);
    EXPECT_EQ(Disc()->History.Current(), data);
    EXPECT_EQ(form->GDIChart->CenterInfo().Text, QStringLiteral("Data"));
    EXPECT_TRUE(form->ImagePanelPrev->isEnabled());
    EXPECT_TRUE(form->ImagePanelBack->isEnabled());
    // A second click without moving changes nothing.
    QTest::mouseClick(form->GDIChart, Qt::LeftButton, {}, PointOf(data->SubElements()->Items(0)));
    EXPECT_EQ(Disc()->History.Current(), data);

    // Archive is found by name among Data's children, since the order of the children is not
    // relied on.
    TDiscElement *archive = nullptr;
    for (TDiscElement *e : *data->SubElements())
        if (e->ElementName() == QStringLiteral("Archive")) archive = e;
    ClickOn(archive);
    EXPECT_EQ(Disc()->History.Current(), archive);

    // Back, Back, Forward, Forward; then Parent twice and Back again.
    struct Step {
        TImagePanel *button;
        TDiscElement *centre;
        bool back, forward, parent; // the three buttons' states afterwards
    } steps[] = {
        {form->ImagePanelPrev, data, true, true, true},  {form->ImagePanelPrev, nullptr, false, true, false},
        {form->ImagePanelNext, data, true, true, true},  {form->ImagePanelNext, archive, true, false, true},
        {form->ImagePanelBack, data, true, false, true}, {form->ImagePanelBack, nullptr, true, false, false},
        {form->ImagePanelPrev, data, true, true, true},
    };
    // History starts as drive view → Data → Archive. Prev, Prev gives Data then the drive view.
    // Next, Next gives Data then Archive. Parent from Archive gives Data with Forward disabled.
    // Parent again gives the drive view with Back still enabled. A final Prev returns to Data with
    // Forward enabled.
    for (const Step &step : steps) {
        ClickButton(step.button);
        EXPECT_EQ(Disc()->History.Current(), step.centre) << step.button->toolTip().toStdString();
        EXPECT_EQ(form->ImagePanelPrev->isEnabled(), step.back);
        EXPECT_EQ(form->ImagePanelNext->isEnabled(), step.forward);
        EXPECT_EQ(form->ImagePanelBack->isEnabled(), step.parent);
    }

    // A zoom leaves Forward as it was.
    ClickButton(form->ImagePanelBack); // drive view
    // After Parent to the drive view, a click on Music zooms, and Forward keeps the enabled state
    // from the last step.
    ClickOn(music);
    EXPECT_EQ(Disc()->History.Current(), music);
    EXPECT_TRUE(form->ImagePanelNext->isEnabled());

    // Clicking a file segment changes nothing.
    ClickOn(music->SubElements()->Items(0));
    EXPECT_EQ(Disc()->History.Current(), music);
}

// A rescan while zoomed into Data keeps the zoom and its history. One rescan at the drive view
// clears both lists.
TEST_F(MainFormTest, RescanKeepsHistoryInAFolderAndClearsItForTheDrive) {
    makeDataDrive(dir);
    Open();
    ClickDrive(u'T');
    ASSERT_TRUE(ScanEnds());
    TDiscElement *data = Top(QStringLiteral("Data"));
    ClickOn(data);
    dir.MakeFile("t/Data/new.bin", unit);
    ClickButton(form->ImagePanelRescan);
    ASSERT_TRUE(ScanEnds());
    EXPECT_EQ(Disc()->History.Current(), data);
    // new.bin adds one unit, so Data becomes 70+1 = 71 units and the drive 105+1 = 106.
    EXPECT_EQ(data->Size(), 71 * unit);
    EXPECT_EQ(Disc()->DiscFullSize(), 106 * unit);
    EXPECT_EQ(form->GDIChart->CenterInfo().Text, QStringLiteral("Data"));
    EXPECT_TRUE(form->ImagePanelPrev->isEnabled());
    // The one back entry is the drive view.
    EXPECT_EQ(Disc()->History.BackList().size(), 1);

    ClickButton(form->ImagePanelPrev); // drive view
    ClickButton(form->ImagePanelRescan);
    ASSERT_TRUE(ScanEnds());
    EXPECT_TRUE(Disc()->History.BackList().isEmpty());
    EXPECT_TRUE(Disc()->History.ForwardList().isEmpty());
    EXPECT_FALSE(form->ImagePanelPrev->isEnabled());
    EXPECT_FALSE(form->ImagePanelNext->isEnabled());
}

// Forward after a rescan reaches the Archive record from before that rescan. A rescan while on it
// builds a fresh Archive under the live Data, and the old record is left as it was.
TEST_F(MainFormTest, RescanOfAFolderReachedThroughOldHistoryActsOnTheLiveFolder) {
    makeDataDrive(dir);
    Open();
    ClickDrive(u'T');
    ASSERT_TRUE(ScanEnds());
    TDiscElement *data = Top(QStringLiteral("Data"));
    ClickOn(data);
    TDiscElement *oldArchive = nullptr;
    for (TDiscElement *e : *data->SubElements())
        if (e->ElementName() == QStringLiteral("Archive")) oldArchive = e;
    ClickOn(oldArchive);
    ClickButton(form->ImagePanelPrev); // back to Data
    ASSERT_EQ(Disc()->History.Current(), data);
    ClickButton(form->ImagePanelRescan);
    ASSERT_TRUE(ScanEnds());
    ASSERT_EQ(Disc()->History.Current(), data);
    ClickButton(form->ImagePanelNext); // Archive as it was before the rescan
    // The pointer is the old record, not a newly scanned one.
    EXPECT_EQ(Disc()->History.Current(), oldArchive);

    dir.MakeFile("t/Data/Archive/more.bin", unit);
    ClickButton(form->ImagePanelRescan);
    ASSERT_TRUE(ScanEnds());
    TDiscElement *live = Disc()->History.Current();
    EXPECT_NE(live, oldArchive);
    EXPECT_EQ(live->Parent(), data);
    EXPECT_EQ(data->Size(), 71 * unit);
    EXPECT_EQ(Disc()->DiscFullSize(), 106 * unit); // the live totals still add up
    // The old record still holds 40+20 = 60 units, while the live totals include more.bin.
    EXPECT_EQ(oldArchive->Size(), 60 * unit);      // the old record is untouched
}

// Each hand-off to the file manager writes one line to shellLog. The first, at the drive view,
// gives T's root with or without a trailing slash. The second gives Data.
TEST_F(MainFormTest, OpenHandsTheCentreToTheFileManager) {
    makeDataDrive(dir);
    Open();
    ClickDrive(u'T');
    ASSERT_TRUE(ScanEnds());
    ClickButton(form->ImagePanelOpen);
    ClickOn(Top(QStringLiteral("Data")));
    ClickButton(form->ImagePanelOpen);
    QFile log(QString::fromLocal8Bit(shellLog));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = log.readAll().trimmed().split('\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].endsWith(dir.Path("t")) || lines[0].endsWith(dir.Path("t") + "/")) << lines[0].constData();
    EXPECT_TRUE(lines[1].endsWith(dir.Path("t/Data"))) << lines[1].constData();
}

TEST_F(MainFormTest, ProgressPanelShowsTheSelectedDrivesPercentage) {
    Open();
    // Drive E completes at once with zero figures, so its full pie sweeps 0 degrees.
    ClickDrive(u'E'); // E: no media, completes at once with zero figures
    ASSERT_TRUE(ScanEnds());
    EXPECT_TRUE(form->GDIChart->isVisible());
    EXPECT_EQ(form->GDIChart->PieFull().SweepAngle, 0.0f);

    form->ProgressPanel->show();
    // The C locale fixes the decimal point, so 7.26 reads "7.3 %".
    QLocale::setDefault(QLocale::c());
    form->DiscProgress(Disc()->DiscIndex(), 45.0, QStringLiteral("E:\\Some\\Folder\\"));
    EXPECT_EQ(Named<QLabel>("ProgressLabel")->text(), QStringLiteral("45 %"));
    EXPECT_EQ(Named<QLabel>("DirectoryLabel")->text(), QStringLiteral("E:\\Some\\Folder\\"));
    // Values above 100 leave both labels unchanged.
    form->DiscProgress(Disc()->DiscIndex(), 100.5, QStringLiteral("E:\\Other\\")); // above 100: ignored
    EXPECT_EQ(Named<QLabel>("ProgressLabel")->text(), QStringLiteral("45 %"));
    // Progress for another drive's slot leaves the selected drive's labels as they were.
    form->DiscProgress(Disc()->DiscIndex() + 1, 50, QStringLiteral("U:\\")); // another slot: ignored
    EXPECT_EQ(Named<QLabel>("ProgressLabel")->text(), QStringLiteral("45 %"));
    // The path is 3+40+1+40+1+10+1 = 96 characters. It is shortened to start with "E:\...\".
    const QString longPath = QStringLiteral("E:\\") + QString(40, u'a') + QStringLiteral("\\") + QString(40, u'b') +
                             QStringLiteral("\\") + QString(10, u'c') + QStringLiteral("\\");
    form->DiscProgress(Disc()->DiscIndex(), 7.26, longPath);
    // 45 shows without decimals, while 7.26 shows one decimal.
    EXPECT_EQ(Named<QLabel>("ProgressLabel")->text(), QStringLiteral("7.3 %"));
    EXPECT_TRUE(Named<QLabel>("DirectoryLabel")->text().startsWith(QStringLiteral("E:\\...\\")));
}

// Drive U holds 400 folders of ten 10-byte files, at most 40000 bytes. T finishes while U may
// still be scanning.
TEST_F(MainFormTest, StopScanKeepsThePartialTreeAndTwoDrivesScanAtOnce) {
    for (int i = 0; i < 400; ++i)
        for (int j = 0; j < 10; ++j) dir.MakeFile("u/d" + QByteArray::number(i) + "/s/f" + QByteArray::number(j), 10);
    makeDataDrive(dir);
    Open();
    ClickDrive(u'U'); // U: the big one
    TDisc *u = Disc();
    ASSERT_TRUE(u->DoScan());
    ClickDrive(u'T'); // T scans alongside
    TDisc *t = Disc();
    ASSERT_TRUE(WaitUntil([&] { return !t->DoScan(); }));
    ClickDrive(u'U');
    // U may finish before this point, so Stop is pressed only while it still scans.
    if (u->DoScan()) {
        EXPECT_TRUE(form->ProgressPanel->isVisible());
        auto *stopScan = Named<TFaceButton>("StopScanButton");
        QTest::mousePress(stopScan->Caption(), Qt::LeftButton, {}, QPoint(5, 5));
        // While pressed, the button sits one pixel right and one down from its resting position at
        // (130, 276).
        EXPECT_EQ(stopScan->pos(), QPoint(131, 277)); // pressed look
        QTest::mouseRelease(stopScan->Caption(), Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(stopScan->pos(), QPoint(130, 276));
    }
    ASSERT_TRUE(WaitUntil([&] { return !u->DoScan(); }));
    EXPECT_TRUE(form->GDIChart->isVisible());
    EXPECT_EQ(u->DiscFullSize(), form->GDIChart->CenterInfo().FullSize);
    // Stopped early, U has counted at most the 40000 bytes it holds.
    EXPECT_LE(u->DiscFullSize(), 400 * 10 * 10);
    EXPECT_EQ(t->DiscFullSize(), 105 * unit);
    // Clicking the stopped drive again shows its partial tree without a scan.
    ClickDrive(u'T');
    ClickDrive(u'U');
    EXPECT_FALSE(u->DoScan());
}

// Closing the window while T scans must leave no scan running once close returns.
TEST_F(MainFormTest, ClosingDuringAScanEndsCleanly) {
    for (int i = 0; i < 300; ++i) dir.MakeFile("t/d" + QByteArray::number(i) + "/f", 1);
    Open();
    ClickDrive(u'T');
    form->close();
    EXPECT_FALSE(Disc()->DoScan());
    EXPECT_FALSE(form->isVisible());
}
