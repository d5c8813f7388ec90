// The window on the system's real drive table, in a mount namespace of the
// test's own: media mounted and unmounted while it runs.
#include "MainFormFixture.h"

#include "platform/Drives.h"

#include <sys/mount.h>

using namespace controls;
using namespace scan;

namespace {

// This fixture uses the system's live drive table inside a private mount namespace and skips the
// test when no namespace can be entered. SetUp clears PELMORA_DRIVES and reloads the table, so the
// table is read again without that variable.
class LiveDrivesWindowTest : public MainFormTest {
protected:
    void SetUp() override {
        if (!EnterPrivateMountNamespace()) GTEST_SKIP() << "needs root for a mount namespace";
        qunsetenv("PELMORA_DRIVES");
        platform::ReloadDriveTable();
    }
    // The button of the drive whose folder is Folder, or null.
    TImagePanelDisc *ButtonOf(const QByteArray &Folder) {
        // Only visible buttons count, so a button that is hidden after its drive goes makes the
        // lookup return null.
        for (TImagePanelDisc *b : form->DiscControls->DiscPanels)
            if (b && b->isVisible() && b->toolTip() == QString::fromLocal8Bit(Folder)) return b;
        return nullptr;
    }
    // This returns the drive object whose letter is Letter, or null.
    TDisc *SlotOf(QChar Letter) {
        for (const auto &d : form->DiscControls->Discs)
            if (d && d->Disc() == Letter) return d.get();
        return nullptr;
    }
};

} // namespace

// A loop file system is mounted while the window runs. Its button must appear, a click must scan
// it, and after unmounting the button and the view must go while drive C keeps its object.
TEST_F(LiveDrivesWindowTest, AMediumMountedWhileRunningGetsItsButtonAndItsGoingClearsItsView) {
    ShowForm();
    TDisc *rootSlot = SlotOf(u'C');
    ASSERT_NE(rootSlot, nullptr);
    const QByteArray point = dir.Path("stick");
    LoopFileSystem stick(dir.Path("stick.img"), point);
    if (!stick.Mounted()) GTEST_SKIP() << "no loop devices here";
    dir.MakeFile("stick/Photos/a.jpg", 1000000);
    // WaitUntil polls for up to 2000 ms while the window picks up the change to the mount table.
    ASSERT_TRUE(WaitUntil([&] { return ButtonOf(point) != nullptr; }, 2000)) << "no button within two seconds";

    TImagePanelDisc *button = ButtonOf(point);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() / 2, button->height() / 2));
    ASSERT_TRUE(ScanEnds());
    ASSERT_NE(Top("Photos"), nullptr);
    EXPECT_TRUE(form->GDIChart->isVisible());

    // Unmounting fails while the drive is still in use. errno then gives the reason.
    ASSERT_TRUE(stick.Unmount()) << "the drive is held busy: " << strerror(errno);
    ASSERT_TRUE(WaitUntil([&] { return ButtonOf(point) == nullptr; }, 2000)) << "the button stayed";
    EXPECT_EQ(Disc(), nullptr);
    EXPECT_FALSE(form->GDIChart->isVisible());
    EXPECT_FALSE(form->ImagePanelRescan->isVisible());
    EXPECT_TRUE(form->GDIChart->PieList(1).empty());
    EXPECT_EQ(SlotOf(u'C'), rootSlot); // the other drives keep their slots
}

// disk/data is bind-mounted again at disk/again. The 1000-byte total shows x counted once, and
// again is listed with size 0.
TEST_F(LiveDrivesWindowTest, ABindMountInsideTheDriveIsCountedOnce) {
    LoopFileSystem disk(dir.Path("disk.img"), dir.Path("disk"));
    if (!disk.Mounted()) GTEST_SKIP() << "no loop devices here";
    dir.MakeFile("disk/data/x", 1000);
    dir.MakeDir("disk/again");
    ASSERT_EQ(::mount(dir.Path("disk/data").constData(), dir.Path("disk/again").constData(), nullptr, MS_BIND, nullptr),
              0);
    // The table is reloaded after both mounts so the window shows the disk's button when it opens.
    platform::ReloadDriveTable();
    ShowForm();
    TImagePanelDisc *button = ButtonOf(dir.Path("disk"));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() / 2, button->height() / 2));
    ASSERT_TRUE(ScanEnds());
    EXPECT_EQ(Disc()->DiscFullSize(), 1000);
    ASSERT_NE(Top("again"), nullptr);
    EXPECT_EQ(Top("again")->Size(), 0); // listed, never entered
    ::umount2(dir.Path("disk/again").constData(), MNT_DETACH);
}
