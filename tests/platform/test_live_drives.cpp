// The system's drive table on real mounts, in a mount namespace of the
// test's own: a file system mounted or unmounted while the program runs
// comes or goes within two seconds, and nothing holds a drive busy.
#include <Fixture.h>

#include "platform/DriveWatcher.h"
#include "platform/Drives.h"
#include "platform/Errors.h"
#include "platform/FileSystem.h"

#include <QElapsedTimer>
#include <sys/mount.h>
#include <gtest/gtest.h>

using namespace platform;

namespace {

QChar LetterOf(const QByteArray &Root) {
    for (const TDriveEntry &d : DriveTable())
        if (d.Root == Root) return d.Letter;
    return {};
}

class LiveDrivesTest : public ::testing::Test {
protected:
    FixtureDir dir;
    void SetUp() override {
        if (!EnterPrivateMountNamespace()) GTEST_SKIP() << "needs root for a mount namespace";
        qunsetenv("PELMORA_DRIVES");
        ReloadDriveTable();
    }
};

} // namespace

TEST_F(LiveDrivesTest, MountedAndUnmountedWhileRunningAndNeverHeldBusy) {
    int changes = 0;
    TDriveTableWatcher watcher([&] { ++changes; });
    const QByteArray point = dir.Path("stick");
    auto fs = std::make_unique<LoopFileSystem>(dir.Path("stick.img"), point);
    if (!fs->Mounted()) GTEST_SKIP() << "no loop devices here";
    ASSERT_TRUE(WaitUntil([&] { return changes == 1; }, 2000)) << "not told within two seconds";
    const QChar letter = LetterOf(point);
    ASSERT_FALSE(letter.isNull());

    // A listing, a free-space query and a removal on the drive; then the
    // medium can go while the program runs on.
    const QString root = QString(letter) + QStringLiteral(":\\");
    dir.MakeFile("stick/folder/file.txt", 100);
    TSearchRec rec;
    ASSERT_EQ(FindFirst(root + QStringLiteral("*.*"), faAnyFile, rec), 0);
    FindClose(rec);
    uint64_t total = 0;
    EXPECT_TRUE(GetDiskFreeSpaceEx(root, nullptr, &total, nullptr));
    EXPECT_TRUE(DeleteFile(root + QStringLiteral("folder\\file.txt")));
    ASSERT_TRUE(fs->Unmount()) << "busy: " << strerror(errno);
    // Before the table follows, the drive's folder is no longer its medium.
    EXPECT_NE(FindFirst(root + QStringLiteral("*.*"), faAnyFile, rec), 0);
    EXPECT_EQ(GetLastError(), ERROR_NOT_READY);

    ASSERT_TRUE(WaitUntil([&] { return changes == 2; }, 2000)) << "not told within two seconds";
    EXPECT_TRUE(LetterOf(point).isNull());
    EXPECT_EQ(GetDriveType(root), DRIVE_NO_ROOT_DIR);
}

TEST_F(LiveDrivesTest, ALetterStaysWhileItsDriveStaysMounted) {
    auto first = std::make_unique<LoopFileSystem>(dir.Path("a.img"), dir.Path("a"));
    if (!first->Mounted()) GTEST_SKIP() << "no loop devices here";
    LoopFileSystem second(dir.Path("b.img"), dir.Path("b"));
    ReloadDriveTable();
    const QChar a = LetterOf(dir.Path("a")), b = LetterOf(dir.Path("b"));
    ASSERT_FALSE(a.isNull() || b.isNull());
    ASSERT_TRUE(first->Unmount());
    ReloadDriveTable();
    EXPECT_EQ(LetterOf(dir.Path("b")), b); // not moved up into the freed letter
    LoopFileSystem third(dir.Path("c.img"), dir.Path("c"));
    ReloadDriveTable();
    EXPECT_EQ(LetterOf(dir.Path("b")), b);
    EXPECT_EQ(LetterOf(dir.Path("c")), a); // the first free letter
}

// Subvolumes, as btrfs mounts them, are stood in for by bind mounts of
// folders of one ext4 file system: the drive shows folder "a" of it, "b" is
// mounted inside (reachable nowhere else in the drive) and "a/data" again.
TEST_F(LiveDrivesTest, MountsOfTheDrivesOwnFileSystemAreEnteredOnlyWhenNothingElseShowsThem) {
    LoopFileSystem disk(dir.Path("disk.img"), dir.Path("raw"));
    if (!disk.Mounted()) GTEST_SKIP() << "no loop devices here";
    dir.MakeFile("raw/a/data/z", 300);
    dir.MakeFile("raw/b/y", 200);
    dir.MakeDir("raw/a/sub");
    dir.MakeDir("raw/a/again");
    dir.MakeDir("d");
    const auto bind = [&](const QByteArray &From, const QByteArray &To) {
        return ::mount(dir.Path(From).constData(), dir.Path(To).constData(), nullptr, MS_BIND, nullptr) == 0;
    };
    ASSERT_TRUE(bind("raw/a", "d") && bind("raw/b", "d/sub") && bind("raw/a/data", "d/again"));
    ASSERT_TRUE(disk.Unmount() || ::umount2(dir.Path("raw").constData(), MNT_DETACH) == 0);
    ReloadDriveTable();
    const QChar letter = LetterOf(dir.Path("d"));
    ASSERT_FALSE(letter.isNull());
    const QString root = QString(letter) + QStringLiteral(":\\");

    EXPECT_EQ(GetFileAttributes(root + QStringLiteral("sub")), faDirectory);
    EXPECT_EQ(GetFileAttributes(root + QStringLiteral("again")), faDirectory | faReparsePoint);
    TSearchRec rec;
    ASSERT_EQ(FindFirst(root + QStringLiteral("sub\\y"), faAnyFile, rec), 0);
    EXPECT_EQ(rec.Size, 200);
    FindClose(rec);
    EXPECT_NE(FindFirst(root + QStringLiteral("again\\*.*"), faAnyFile, rec), 0);
    ::umount2(dir.Path("d").constData(), MNT_DETACH);
}
