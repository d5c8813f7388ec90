// The chart's context menu, removal with the rescan that follows, the shell
// buttons and the settings panel, end to end on a real window.
#include "MainFormFixture.h"

#include "chart/ChartColors.h"
#include "app/SettingsFile.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTimer>
#include <sys/stat.h>

using namespace app;
using namespace controls;
using namespace chart;
using namespace scan;

namespace {

class CommandsTest : public MainFormTest {
protected:
    QString settings = QString::fromLocal8Bit(dir.Path("settings"));
    // Shares of the volume, so that every element gets a segment in the drive view.
    int64_t unit = dir.VolumeBytes() / 200;

    void SetUp() override {
        dir.MakeDir("settings");
        SetSettingsFolder(settings); // never the build's own folder
    }
    void TearDown() override {
        MainFormTest::TearDown();
        SetSettingsFolder(QString());
    }

    // Sizes in units: Data holds 10 + 40 = 50, Music 30, top.bin 5 and Locked 10, so the drive
    // totals 95 units. The removal tests subtract from this, for example 95 - 5 = 90 once top.bin
    // is gone.
    void MakeDrive() {
        dir.MakeFile("t/Data/readme.txt", 10 * unit);
        dir.MakeFile("t/Data/Archive/old.zip", 40 * unit);
        dir.MakeFile("t/Music/song.mp3", 30 * unit);
        dir.MakeFile("t/top.bin", 5 * unit);
        // The chmod below makes ro.bin read-only (0444), which the test of a failed removal relies
        // on.
        dir.MakeFile("t/Locked/ro.bin", 10 * unit);
        ::chmod(dir.Path("t/Locked/ro.bin").constData(), 0444);
    }
    // Opens the window, selects T and waits for its scan, so each test starts from a finished
    // drive view. An ASSERT inside a helper returns only from the helper, so the calling test
    // carries on after a scan that did not end.
    void OpenScanned() {
        MakeDrive();
        Open();
        ClickDrive(u'T');
        ASSERT_TRUE(ScanEnds());
    }

    // A right click as the window system delivers it, after pointing there.
    void RightClick(QPoint ChartPoint) {
        // Pointing first lets hover follow the mouse as it would before a real click. The click
        // goes to the window handle, at the chart point mapped into form coordinates.
        PointAt(ChartPoint);
        QTest::mouseClick(form->windowHandle(), Qt::RightButton, {}, form->GDIChart->mapTo(form.get(), ChartPoint));
    }
    // Clicks the middle of the item's rectangle in the open menu, and stops the helper if no menu
    // is showing.
    void ChooseFromMenu(QAction *Item) {
        ASSERT_TRUE(form->ContextMenu->isVisible());
        QTest::mouseClick(form->ContextMenu, Qt::LeftButton, {}, form->ContextMenu->actionGeometry(Item).center());
    }
    // Removal always goes through the menu as a user would: a right click on the element's
    // segment, then Remove.
    void RemoveByMenu(const TDiscElement *Element) {
        RightClick(PointOf(Element));
        ChooseFromMenu(form->RemoveAction);
    }
    // A point of one of the drive view's centre pies that the centre buttons leave free.
    QPoint OnCentrePie(const TPieParam &Pie) {
        // Tries fractions along the pie's arc, each at two radii from the chart centre (275, 275),
        // and keeps the first point with no child widget on it. For example, a pie starting at 0
        // with sweep 90, share 0.5 and radius 50 gives 45 degrees and the point (310, 310).
        for (double share : {0.5, 0.2, 0.8, 0.05, 0.95})
            for (double radius : {50, 85}) {
                const double a = (Pie.StartAngle + Pie.SweepAngle * share) * M_PI / 180;
                const QPoint p(int(275 + radius * std::cos(a)), int(275 + radius * std::sin(a)));
                if (!form->GDIChart->childAt(p)) return p;
            }
        // If every candidate is covered, the test fails and the returned point is (0, 0).
        ADD_FAILURE() << "no free point on the pie";
        return {};
    }

    // A missing or unreadable app.ini reads as "(none)", so it shows plainly in a failed
    // comparison.
    QByteArray SettingsBytes() {
        QFile f(settings + "/app.ini");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    }
    void Click(QWidget *W, Qt::MouseButton B = Qt::LeftButton) {
        QTest::mouseClick(W, B, {}, QPoint(W->width() / 2, W->height() / 2));
    }
    // Whether the Draw border box shows its ticked picture.
    bool ShowsTicked() {
        // Converting all three pictures to ARGB32 lets pixel() values be compared directly,
        // whatever format each came in.
        const QImage ticked = DM->ImageDrawBorderChecked.Picture().convertToFormat(QImage::Format_ARGB32);
        const QImage clear = DM->ImageDrawBorderUnChecked.Picture().convertToFormat(QImage::Format_ARGB32);
        const QImage shown = Named<TImage>("DrawBorderBox")->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        // The first opaque pixel where the ticked and clear pictures differ decides the answer:
        // the grabbed box counts as ticked only if it matches the ticked picture there.
        for (int y = 0; y < ticked.height(); ++y)
            for (int x = 0; x < ticked.width(); ++x)
                if (ticked.pixel(x, y) != clear.pixel(x, y) && qAlpha(ticked.pixel(x, y)) == 255)
                    return shown.pixel(x, y) == ticked.pixel(x, y);
        // If the two pictures never differ, the state cannot be told, so the test fails instead of
        // guessing.
        ADD_FAILURE() << "the two pictures do not differ";
        return false;
    }
};

} // namespace

TEST_F(CommandsTest, RemoveIsOfferedOnlyForTheElementUnderTheMouse) {
    OpenScanned();
    TDiscElement *data = Top("Data");
    RightClick(PointOf(data));
    EXPECT_TRUE(form->ContextMenu->isVisible());
    EXPECT_FALSE(form->HintForm->isVisible()); // the hint makes way for the menu
    EXPECT_TRUE(form->RemoveAction->isEnabled());
    // LastOverPie records what the right click landed on, which is what Remove would act on.
    EXPECT_EQ(Disc()->LastOverPie, data);
    form->ContextMenu->hide();

    // Both centre pies, used and free, still open the menu, but Remove stays disabled because
    // neither is an element.
    for (TPieParam *centre : {&form->GDIChart->PieFull(), &form->GDIChart->PieEmpty()}) {
        RightClick(OnCentrePie(*centre));
        EXPECT_TRUE(form->ContextMenu->isVisible());
        EXPECT_FALSE(form->RemoveAction->isEnabled());
        form->ContextMenu->hide();
    }

    ClickOn(data);
    // In Data's folder view, 50 pixels above the chart centre lies the view's centre, which offers
    // no Remove either.
    RightClick(QPoint(275, 275 - 50)); // the centre of the folder view
    EXPECT_FALSE(form->RemoveAction->isEnabled());
    form->ContextMenu->hide();
    RightClick(PointOf(Child(data, "readme.txt")));
    EXPECT_TRUE(form->RemoveAction->isEnabled());
    form->ContextMenu->hide();
}

TEST_F(CommandsTest, RemovingInTheDriveViewRescansTheWholeDrive) {
    OpenScanned();
    ClickOn(Top("Data"));
    // Going back leaves Data ahead in history, which the rescan must clear (checked below).
    ClickButton(form->ImagePanelPrev); // the drive view, with Data ahead in history
    ASSERT_EQ(Disc()->History.ForwardList().size(), 1);
    dir.MakeFile("t/Music/added.mp3", 0); // seen only if every folder is listed again

    RemoveByMenu(Top("top.bin"));
    ASSERT_TRUE(ScanEnds());
    EXPECT_FALSE(dir.Exists("t/top.bin"));
    EXPECT_FALSE(Top("top.bin"));
    EXPECT_NE(Child(Top("Music"), "added.mp3"), nullptr);
    // 95 - 5 = 90 units, and the chart's centre reports the same total.
    EXPECT_EQ(Disc()->DiscFullSize(), 90 * unit);
    EXPECT_EQ(form->GDIChart->CenterInfo().FullSize, 90 * unit);
    // The rescan builds new elements, so forward history into the old tree is dropped and Next is
    // disabled.
    EXPECT_TRUE(Disc()->History.ForwardList().isEmpty());
    EXPECT_FALSE(form->ImagePanelNext->isEnabled());
}

TEST_F(CommandsTest, RemovingInAFolderViewRescansOnlyThatFolder) {
    OpenScanned();
    TDiscElement *data = Top("Data"), *music = Top("Music");
    ClickOn(data);

    RemoveByMenu(Child(data, "readme.txt"));
    ASSERT_TRUE(ScanEnds());
    // Archive is a folder, so it goes together with old.zip inside it.
    RemoveByMenu(Child(data, "Archive"));
    ASSERT_TRUE(ScanEnds());

    EXPECT_FALSE(dir.Exists("t/Data/readme.txt"));
    EXPECT_FALSE(dir.Exists("t/Data/Archive"));
    EXPECT_TRUE(dir.Exists("t/Data"));
    // The view stays on Data, with the drive view still one step back.
    EXPECT_EQ(Disc()->History.Current(), data);
    EXPECT_EQ(data->SubElements()->Count(), 0);
    EXPECT_EQ(data->Size(), 0);
    EXPECT_EQ(Top("Music"), music); // untouched by a folder's rescan
    // 95 - 10 - 40 = 45 units.
    EXPECT_EQ(Disc()->DiscFullSize(), 45 * unit);
    EXPECT_EQ(form->GDIChart->CenterInfo().Text, QStringLiteral("Data"));
    EXPECT_EQ(Disc()->History.BackList().size(), 1);
}

TEST_F(CommandsTest, RemovingInAFolderReachedThroughOldHistoryRescansTheLiveFolder) {
    // new.zip has size 0, so the live Archive keeps one child after the removal while the totals
    // stay as computed.
    dir.MakeFile("t/Data/Archive/new.zip", 0);
    OpenScanned();
    TDiscElement *data = Top("Data");
    ClickOn(data);
    TDiscElement *oldArchive = Child(data, "Archive");
    ClickOn(oldArchive);
    ClickButton(form->ImagePanelPrev);
    ClickButton(form->ImagePanelRescan); // Data listed again: the Archive in history is detached
    ASSERT_TRUE(ScanEnds());
    // Next leads back to the Archive element that the rescan of Data detached.
    ClickButton(form->ImagePanelNext);
    ASSERT_EQ(Disc()->History.Current(), oldArchive);

    RemoveByMenu(Child(oldArchive, "old.zip"));
    ASSERT_TRUE(ScanEnds());
    EXPECT_FALSE(dir.Exists("t/Data/Archive/old.zip"));
    // The rescan after removal lands on the Archive now in the tree, not the detached one.
    TDiscElement *live = Disc()->History.Current();
    EXPECT_NE(live, oldArchive);
    EXPECT_EQ(live, Child(data, "Archive"));
    EXPECT_EQ(live->SubElements()->Count(), 1);
    // Data holds only readme.txt: 10 units. The drive has 95 - 40 = 55.
    EXPECT_EQ(data->Size(), 10 * unit);
    EXPECT_EQ(Disc()->DiscFullSize(), 55 * unit); // the live totals add up
}

TEST_F(CommandsTest, FailedRemovalReportsOnceAndKeepsTheChart) {
    OpenScanned();
    TDiscElement *locked = Top("Locked");
    ClickOn(locked);
    TDiscElement *file = Child(locked, "ro.bin");
    MessageBoxes boxes;
    RemoveByMenu(file); // chosen itself, a read-only file is not made writable
    // Exactly one text, naming the file in drive form, shows the failure was reported once.
    EXPECT_EQ(boxes.Texts, QStringList{"Error Remove File\nT:\\Locked\\ro.bin\nAccess is denied"});
    EXPECT_TRUE(dir.Exists("t/Locked/ro.bin"));
    // No scan was started after a removal that removed nothing.
    EXPECT_FALSE(Disc()->DoScan());
    EXPECT_EQ(Child(locked, "ro.bin"), file); // no rescan
    // The chart still shows Locked's 10 units as its single segment.
    EXPECT_EQ(form->GDIChart->CenterInfo().TotalSize, 10 * unit);
    EXPECT_EQ(form->GDIChart->PieList(1).size(), 1u);
}

TEST_F(CommandsTest, RemovalThatFailedPartWayIsFollowedByARescan) {
    OpenScanned();
    // The drive's own folder is frozen: Data is emptied, then cannot go.
    const ImmutableScope frozen(dir.Path("t"));
    // Tests on filesystems where the folder cannot be frozen are skipped.
    if (!frozen.Applied()) GTEST_SKIP() << "no immutable folders here";
    MessageBoxes boxes;
    // Removing Data deletes its files, then fails on Data itself inside the frozen folder. There
    // is one box, and a rescan still follows.
    RemoveByMenu(Top("Data"));
    ASSERT_TRUE(ScanEnds());
    ASSERT_EQ(boxes.Texts.size(), 1);
    EXPECT_TRUE(boxes.Texts[0].startsWith(QStringLiteral("Error Remove Directory\nT:\\Data\n")));
    EXPECT_FALSE(dir.Exists("t/Data/readme.txt"));
    ASSERT_NE(Top("Data"), nullptr);
    EXPECT_EQ(Top("Data")->Size(), 0); // the chart shows what is left, not what was
    // 95 - 50 = 45 units.
    EXPECT_EQ(Disc()->DiscFullSize(), 45 * unit);
}

TEST_F(CommandsTest, RecycleBinAndWebSiteGoToTheDesktop) {
    Open();
    ClickDrive(u'E'); // no media: the chart is there at once
    ASSERT_TRUE(ScanEnds());
    // Three shell requests in turn: the bin button, Recycle from the menu on an empty drive view's
    // centre, and the web button.
    ClickButton(form->ImagePanelRecycleBin);
    RightClick(QPoint(275, 275 - 50));
    ChooseFromMenu(form->RecycleAction);
    ClickButton(form->ImagePanelWWW);
    QFile log(QString::fromLocal8Bit(shellLog));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // Each log line is a program and its argument separated by a tab, in click order. The two
    // trash lines show the button and the menu item open the same place.
    EXPECT_EQ(log.readAll(), "xdg-open\ttrash:///\nxdg-open\ttrash:///\nxdg-open\thttps://www.pelmora.org\n");
}

TEST_F(CommandsTest, SettingsLoadAtStartUpIntoThePanel) {
    // With no file the defaults apply. In "clamped", 250 is held to 100 and -3 to 0. In "no
    // number", keys match whatever their case, the unreadable value keeps the default 50, and of
    // the two StepAlpha lines the first, 20, is taken.
    const struct {
        const char *What;
        QByteArray File; // empty: no app.ini
        bool Ticked;
        int Darken, Alpha, Lighten;
        const char *Labels[3];
    } cases[] = {
        {"no file", "", true, 50, 15, 15, {"50%", "15", "15%"}},
        {"clamped",
         "DrawBorder=0\r\nBorderDarken=250\r\nStepAlpha=-3\r\nNextLighten=20\r\n",
         false,
         100,
         0,
         20,
         {"100%", "0", "20%"}},
        {"no number", "borderdarken=x\r\nSTEPALPHA=20\r\nStepAlpha=1\r\n", true, 50, 20, 15, {"50%", "20", "15%"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        // Any app.ini left by the previous case is removed before this case's file is written.
        QFile::remove(settings + "/app.ini");
        if (!c.File.isEmpty()) {
            QFile f(settings + "/app.ini");
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.File);
        }
        // Settings are read when the window opens, so the file must be in place before Open.
        Open();
        ClickButton(form->ImagePanelSettings);
        EXPECT_EQ(ShowsTicked(), c.Ticked);
        EXPECT_EQ(LookSettings.DrawBorder, c.Ticked);
        EXPECT_EQ(Named<TTrackBar>("BorderDarken")->Position(), c.Darken);
        EXPECT_EQ(Named<TTrackBar>("StepAlpha")->Position(), c.Alpha);
        EXPECT_EQ(Named<TTrackBar>("NextLighten")->Position(), c.Lighten);
        EXPECT_EQ(LookSettings.BorderDarken, c.Darken);
        EXPECT_EQ(LookSettings.NextLighten, c.Lighten);
        EXPECT_EQ(QStringList({Named<QLabel>("BorderDarkenValue")->text(), Named<QLabel>("StepAlphaValue")->text(),
                               Named<QLabel>("NextLightenValue")->text()}),
                  QStringList({c.Labels[0], c.Labels[1], c.Labels[2]}));
        // The palette's alpha is 255 minus StepAlpha: 15 gives 240, and 0 gives 255.
        EXPECT_EQ(qAlpha(ChartColors.Items(0).Colors[0]), 255 - c.Alpha); // the palette was rebuilt
        // Closing the form here makes the next case open a new window and load its file again.
        MainFormTest::TearDown();
    }
}

TEST_F(CommandsTest, SaveStoresThePanelAndRebuildsTheSameFolderView) {
    OpenScanned();
    TDiscElement *data = Top("Data");
    ClickOn(data);
    ClickButton(form->ImagePanelSettings);
    // While open, the panel replaces the chart and the drive buttons are disabled.
    EXPECT_TRUE(form->SettingsPanel->isVisible());
    EXPECT_FALSE(form->GDIChart->isVisible());
    EXPECT_TRUE(form->SettingsPanelOpen());
    EXPECT_FALSE(form->DiscControls->Enable());

    // The words toggle the box as the box itself does.
    Click(Named<QWidget>("DrawBorderLabel"));
    // The default was ticked: the label unticks it, the box ticks it again, and the label unticks
    // it once more.
    EXPECT_FALSE(ShowsTicked());
    Click(Named<TImage>("DrawBorderBox"));
    EXPECT_TRUE(ShowsTicked());
    Click(Named<QWidget>("DrawBorderLabel"));
    EXPECT_FALSE(LookSettings.DrawBorder);
    // ThumbCentre(25) is where the thumb sits for value 25, so a click there sets StepAlpha to 25.
    // A click at ThumbCentre(0) sets BorderDarken to 0.
    QTest::mouseClick(Named<TTrackBar>("StepAlpha"), Qt::LeftButton, {},
                      QPoint(Named<TTrackBar>("StepAlpha")->ThumbCentre(25), 12));
    QTest::mouseClick(Named<TTrackBar>("BorderDarken"), Qt::LeftButton, {},
                      QPoint(Named<TTrackBar>("BorderDarken")->ThumbCentre(0), 12));
    EXPECT_EQ(Named<QLabel>("StepAlphaValue")->text(), QStringLiteral("25"));
    EXPECT_EQ(Named<QLabel>("BorderDarkenValue")->text(), QStringLiteral("0%"));

    // Any button pressed on the caption sinks the button by a pixel.
    auto *save = Named<TFaceButton>("SaveButton");
    // A right press moves the button from (131, 329) to (132, 330), and the caption moves with it.
    // The release puts it back.
    QTest::mousePress(save->Caption(), Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(save->pos(), QPoint(132, 330));
    EXPECT_EQ(save->Caption()->mapTo(save->parentWidget(), QPoint()), QPoint(175, 336));
    QTest::mouseRelease(save->Caption(), Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(save->pos(), QPoint(131, 329));
    EXPECT_TRUE(form->SettingsPanel->isVisible()); // only a left click saves

    Click(save->Caption());
    // Keys are written in a fixed order with CRLF endings and 0 or 1 for the box. NextLighten was
    // not touched, so it stays 15.
    EXPECT_EQ(SettingsBytes(), "DrawBorder=0\r\nBorderDarken=0\r\nStepAlpha=25\r\nNextLighten=15\r\n");
    EXPECT_FALSE(form->SettingsPanel->isVisible());
    EXPECT_TRUE(form->GDIChart->isVisible());
    EXPECT_FALSE(form->SettingsPanelOpen());
    EXPECT_TRUE(form->DiscControls->Enable());
    EXPECT_EQ(Disc()->History.Current(), data);
    EXPECT_EQ(Disc()->History.BackList().size(), 1);
    EXPECT_EQ(Disc()->LastOverPie, nullptr); // a click before the mouse moves acts on nothing
    EXPECT_EQ(form->GDIChart->CenterInfo().Text, QStringLiteral("Data"));
    // The view was built again from the new palette: variants step by 25.
    ASSERT_FALSE(form->GDIChart->PieList(2).empty());
    // With StepAlpha 25, every variant's alpha is 255 minus a multiple of 25.
    for (const auto &pie : form->GDIChart->PieList(2)) EXPECT_EQ((255 - qAlpha(pie->Color)) % 25, 0);
}

TEST_F(CommandsTest, SaveBeforeAnyDriveShowsAnEmptyChart) {
    Open();
    ClickButton(form->ImagePanelSettings);
    Click(Named<TFaceButton>("SaveButton"));
    // With no drive chosen, Save writes the defaults unchanged and the chart comes back with no
    // ring.
    EXPECT_EQ(SettingsBytes(), "DrawBorder=1\r\nBorderDarken=50\r\nStepAlpha=15\r\nNextLighten=15\r\n");
    EXPECT_TRUE(form->GDIChart->isVisible());
    EXPECT_TRUE(form->GDIChart->PieList(1).empty());
}

TEST_F(CommandsTest, SaveDuringAScanOfTheSelectedDriveBringsBackTheProgress) {
    // Three hundred folders keep the scan of U running while the panel is opened and saved.
    for (int i = 0; i < 300; ++i) dir.MakeFile("u/d" + QByteArray::number(i) + "/f", 1);
    Open();
    ClickDrive(u'U');
    ClickButton(form->ImagePanelSettings);
    EXPECT_TRUE(form->SettingsPanel->isVisible());
    Click(Named<TFaceButton>("SaveButton")->Caption());
    // The scan's end is a queued notification: nothing here let it run.
    ASSERT_TRUE(Disc()->DoScan());
    // A save made while the selected drive is still scanning shows the progress panel, not the
    // chart.
    EXPECT_FALSE(form->SettingsPanel->isVisible());
    EXPECT_TRUE(form->ProgressPanel->isVisible());
    EXPECT_FALSE(form->GDIChart->isVisible());
    ASSERT_TRUE(ScanEnds());
    EXPECT_TRUE(form->GDIChart->isVisible());
    EXPECT_EQ(form->GDIChart->CenterInfo().FullSize, Disc()->DiscFullSize());
}

TEST_F(CommandsTest, SaveThatCannotWriteSaysWhyAndKeepsThePanelOpen) {
    dir.MakeDir("settings/app.ini"); // a folder where the file should go
    OpenScanned();
    ClickButton(form->ImagePanelSettings);
    Click(Named<QWidget>("DrawBorderLabel"));
    MessageBoxes boxes;
    Click(Named<TFaceButton>("SaveButton")->Caption());
    ASSERT_EQ(boxes.Texts.size(), 1);
    // The message names the path first, and the next check requires a reason after it.
    EXPECT_TRUE(boxes.Texts[0].startsWith("Error Save Settings\n" + settings + "/app.ini\n"))
        << boxes.Texts[0].toStdString();
    EXPECT_GT(boxes.Texts[0].size(), ("Error Save Settings\n" + settings + "/app.ini\n").size());
    EXPECT_TRUE(form->SettingsPanel->isVisible());
    EXPECT_TRUE(form->SettingsPanelOpen());
    EXPECT_FALSE(form->DiscControls->Enable());
    // The panel stays open with the unsaved edit, so Save can be tried again.
    EXPECT_FALSE(ShowsTicked()); // the edit is still there to save again
}
