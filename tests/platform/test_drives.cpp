// The drive table, the drive strings and the volume figures.
#include <Fixture.h>

#include "platform/Drives.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

using namespace platform;

// Entries are separated by ';', as letter=folder with an optional ",type". The entry without '='
// is dropped, the second T is ignored in favour of the first, and the X entry on a missing folder
// is still listed, giving T, V, X in letter order.
TEST(Drives, TableFromTheEnvironmentInLetterOrder) {
    FixtureDir a, b;
    DriveTableScope drives("V=" + a.Path() + ",5;T=" + b.Path() + ";X=/no/such/folder,2;bad;T=/dup");
    const auto table = DriveTable();
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0].Letter, u'T');
    // An entry with no type is a fixed drive; types 5 and 2 give CD-ROM and removable.
    EXPECT_EQ(table[0].Type, DRIVE_FIXED);
    EXPECT_EQ(table[1].Letter, u'V');
    EXPECT_EQ(GetDriveType(QStringLiteral("V:\\")), DRIVE_CDROM);
    // The drive letter matches in either case, and an unlisted letter has no root.
    EXPECT_EQ(GetDriveType(QStringLiteral("x:\\")), DRIVE_REMOVABLE);
    EXPECT_EQ(GetDriveType(QStringLiteral("Q:\\")), DRIVE_NO_ROOT_DIR);
    EXPECT_EQ(DriveFolder(u'T'), QString::fromLocal8Bit(b.Path()));
}

TEST(Drives, LogicalDriveStringsFollowTheLengthRules) {
    DriveTableScope drives("C=/;D=/tmp");
    char16_t buffer[16];
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    // "C:\", NUL, "D:\", NUL, then a final NUL is 4 + 4 + 1 = 9 characters.
    EXPECT_EQ(GetLogicalDriveStrings(8, buffer), 9u); // too small: the size needed, NUL included
    EXPECT_EQ(buffer[0], u'#');
    EXPECT_EQ(GetLogicalDriveStrings(16, buffer), 8u); // written: without the final NUL
    EXPECT_EQ(std::u16string(buffer, 9), std::u16string(u"C:\\\0D:\\\0\0", 9));

    // With an empty table nothing is written and the result is 0.
    DriveTableScope none("");
    EXPECT_EQ(GetLogicalDriveStrings(16, buffer), 0u);
}

TEST(Drives, RealTableStartsWithTheRootFileSystem) {
    // Without PELMORA_DRIVES the table is rebuilt from the real system.
    qunsetenv("PELMORA_DRIVES");
    ReloadDriveTable();
    const auto table = DriveTable();
    ASSERT_FALSE(table.empty());
    EXPECT_EQ(table[0].Letter, u'C');
    EXPECT_EQ(table[0].Root, QByteArray("/"));
    for (const auto &d : table)
        EXPECT_TRUE(d.Type == DRIVE_FIXED || d.Type == DRIVE_REMOVABLE || d.Type == DRIVE_CDROM);
}

TEST(Drives, FreeSpaceOfTheFileSystemHoldingTheDrive) {
    FixtureDir dir;
    // E is a type-5 drive on a missing folder, which counts as having no media.
    DriveTableScope drives("T=" + dir.Path() + ";E=" + dir.Path("missing") + ",5");
    uint64_t avail = 0, total = 0, free = 0;
    ASSERT_TRUE(GetDiskFreeSpaceEx(QStringLiteral("T:"), &avail, &total, &free));
    EXPECT_GT(total, 0u);
    EXPECT_LE(free, total);
    EXPECT_LE(avail, free);

    EXPECT_FALSE(GetDiskFreeSpaceEx(QStringLiteral("E:"), &avail, &total, &free)); // no media
    EXPECT_EQ(GetLastError(), ERROR_NOT_READY);
    // A drive that is not listed fails too.
    EXPECT_FALSE(GetDiskFreeSpaceEx(QStringLiteral("Q:"), &avail, &total, &free));
}
