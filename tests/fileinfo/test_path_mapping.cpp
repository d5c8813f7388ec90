// Between Windows-form paths and local paths, and the program's own path.

#include <Fixture.h>
#include "platform/PathMapping.h"

#include "platform/Drives.h"
#include <QFile>

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace platform;

TEST(PathMapping, WindowsPathsOfLocalFilesThroughTheClosestDrive) {
    FixtureDir dir;
    dir.MakeFile("a/b/file.txt");
    dir.MakeFile("inner/x");
    dir.MakeFile(QByteArray("odd\xff\\name"));
    dir.MakeLink("link", dir.Path("a"));
    DriveTableScope drives("T=" + dir.Path() + ";U=" + dir.Path("inner") + ";V=/no/such/folder");
    const struct {
        QByteArray Local;
        QString Windows;
    } cases[] = {
        {dir.Path(), "T:\\"},
        {dir.Path("a/b/file.txt"), "T:\\a\\b\\file.txt"},
        {dir.Path("inner/x"), "U:\\x"},   // the closer drive
        {dir.Path("link/b"), "T:\\a\\b"}, // links resolved to where the file lies
        {dir.Path("a/b/../b/file.txt"), "T:\\a\\b\\file.txt"},
        {dir.Path("missing"), ""},
        {"/proc/version", ""}, // under no drive
    };
    for (const auto &c : cases) EXPECT_EQ(WindowsPathOf(c.Local), c.Windows) << c.Local.data();

    // A name that is no valid text round-trips through its escaped form.
    const QString odd = WindowsPathOf(dir.Path(QByteArray("odd\xff\\name")));
    EXPECT_EQ(odd.size(), 3 + 9);
    QByteArray local;
    ASSERT_TRUE(LocalPathOf(odd, local));
    EXPECT_EQ(local, dir.Path(QByteArray("odd\xff\\name")));
}

TEST(PathMapping, LocalPathsOfWindowsPaths) {
    FixtureDir dir;
    DriveTableScope drives("T=" + dir.Path());
    QByteArray local;
    ASSERT_TRUE(LocalPathOf(QStringLiteral("T:\\"), local));
    EXPECT_EQ(local, dir.Path());
    ASSERT_TRUE(LocalPathOf(QStringLiteral("t:\\Data\\old.log"), local));
    EXPECT_EQ(local, dir.Path("Data/old.log"));
    ASSERT_TRUE(LocalPathOf(QStringLiteral("T:\\Data\\"), local));
    EXPECT_EQ(local, dir.Path("Data"));
    EXPECT_FALSE(LocalPathOf(QStringLiteral("Q:\\Data"), local));
    EXPECT_FALSE(LocalPathOf(QStringLiteral("relative\\path"), local));
}

TEST(PathMapping, ModuleFileNameIsThisProgramOnItsDrive) {
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    DriveTableScope drives("X=" + QFile::encodeName(self.canonicalPath()));
    EXPECT_EQ(GetModuleFileName(), QStringLiteral("X:\\") + QFileInfo(self.canonicalFilePath()).fileName());
    // On no drive of the table, the program's own folder still reaches it.
    DriveTableScope elsewhere("X=/proc/sys");
    const QString module = GetModuleFileName();
    EXPECT_EQ(module, QStringLiteral("@:\\") + QFileInfo(self.canonicalFilePath()).fileName());
    EXPECT_EQ(platform::GetLogicalDriveStrings(0, nullptr), 5u); // and no listing shows that folder
    QByteArray local;
    ASSERT_TRUE(LocalPathOf(module, local));
    EXPECT_EQ(local, QFile::encodeName(self.canonicalFilePath()));
}
