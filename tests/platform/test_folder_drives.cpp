// Folders opened by name: the check made before opening one, and the drives
// they become beside the system's.
#include <Fixture.h>

#include "platform/Drives.h"
#include "platform/FolderDrives.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace platform;

namespace {

QString Letters() {
    QString out;
    for (const TDriveEntry &d : DriveTable()) out += d.Letter;
    return out;
}

// Folder drives outlive a reload of the table, so each test drops its own.
struct FolderDrivesTest : ::testing::Test {
    FixtureDir dir;
    ~FolderDrivesTest() override { SetFolderDrives({}); }
};

} // namespace

TEST_F(FolderDrivesTest, FoldersTakeTheLettersAfterTheSystemsDrivesAndKeepThem) {
    DriveTableScope system("C=" + dir.Path("c") + ";E=" + dir.Path("e") + ",5");
    const QList<QChar> letters = SetFolderDrives({dir.Path("a"), dir.Path("b")});
    EXPECT_EQ(letters, (QList<QChar>{u'F', u'G'}));
    EXPECT_EQ(Letters(), "CEFG");
    EXPECT_EQ(DriveFolder(u'F'), QString::fromLocal8Bit(dir.Path("a")));
    EXPECT_EQ(GetDriveType(QStringLiteral("G:\\")), DRIVE_FIXED);
    EXPECT_TRUE(IsFolderDrive(u'f'));
    EXPECT_FALSE(IsFolderDrive(u'E'));

    // The system's drives change; the folders keep their letters, and a
    // drive that came on one of them moves to a free letter.
    DriveTableScope changed("C=" + dir.Path("c") + ";D=" + dir.Path("d") + ";G=" + dir.Path("g"));
    EXPECT_EQ(Letters(), "CDEFG");
    EXPECT_EQ(DriveFolder(u'G'), QString::fromLocal8Bit(dir.Path("b")));
    EXPECT_EQ(DriveFolder(u'E'), QString::fromLocal8Bit(dir.Path("g")));

    SetFolderDrives({});
    EXPECT_EQ(Letters(), "CDG");
    EXPECT_FALSE(IsFolderDrive(u'F'));
}

TEST_F(FolderDrivesTest, RunningOutOfLettersChangesNothing) {
    DriveTableScope system("X=" + dir.Path("x"));
    ASSERT_EQ(SetFolderDrives({dir.Path("a")}), QList<QChar>{u'Y'});
    EXPECT_TRUE(SetFolderDrives({dir.Path("a"), dir.Path("b"), dir.Path("c")}).isEmpty());
    EXPECT_EQ(Letters(), "XY");
    EXPECT_EQ(DriveFolder(u'Y'), QString::fromLocal8Bit(dir.Path("a")));
}

TEST_F(FolderDrivesTest, CheckTellsWhatStandsInTheWay) {
    dir.MakeDir("folder");
    dir.MakeFile("file", 10);
    dir.MakeLink("link", dir.Path("folder"));
    dir.MakeDir("closed");
    dir.MakeDir("listonly");
    ::chmod(dir.Path("closed").constData(), 0);
    ::chmod(dir.Path("listonly").constData(), 0444);
    EXPECT_EQ(CheckFolder(dir.Path("folder")), TFolderCheck::Listable);
    EXPECT_EQ(CheckFolder(dir.Path("link")), TFolderCheck::Listable);
    EXPECT_EQ(CheckFolder(dir.Path("none")), TFolderCheck::Missing);
    EXPECT_EQ(CheckFolder(dir.Path("file")), TFolderCheck::NotAFolder);
    EXPECT_EQ(CheckFolder(dir.Path("file/below")), TFolderCheck::NotAFolder);
    // Root reads everything: the permissions count only for another user.
    ::chmod(dir.Path().constData(), 0755);
    const int code = RunAsUnprivileged([&] {
        return (CheckFolder(dir.Path("closed")) == TFolderCheck::Unreadable ? 0 : 1) |
               (CheckFolder(dir.Path("listonly")) == TFolderCheck::Unreadable ? 0 : 2) |
               (CheckFolder(dir.Path("folder")) == TFolderCheck::Listable ? 0 : 4);
    });
    if (code == -1) GTEST_SKIP() << "no unprivileged user";
    EXPECT_EQ(code, 0);
}
