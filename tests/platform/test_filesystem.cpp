// Enumeration, attributes and removal with Windows semantics on real folders.
#include <Fixture.h>

#include "platform/Errors.h"
#include "platform/FileSystem.h"

#include <QMap>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace platform;

namespace {

struct Entry {
    uint32_t Attr;
    int64_t Size;
};

// Collects one search into a map keyed by name, so results come back sorted. On failure the map is
// empty and error holds FindFirst's code. FindClose runs only after FindFirst has succeeded.
QMap<QString, Entry> list(const QString &pattern, uint32_t mask = faAnyFile, int *error = nullptr) {
    QMap<QString, Entry> out;
    TSearchRec rec;
    const int rc = FindFirst(pattern, mask, rec);
    if (error) *error = rc;
    if (rc != 0) return out;
    // The do-while stores FindFirst's record before FindNext is first called.
    do out.insert(rec.Name, {rec.Attr, rec.Size});
    while (FindNext(rec) == 0);
    FindClose(rec);
    return out;
}

// Each test gets a new folder mapped as drive T. dir is declared before drives, and members are
// built in that order, so its path exists when the drive string is formed.
class FileSystemTest : public ::testing::Test {
protected:
    FixtureDir dir;
    DriveTableScope drives{"T=" + dir.Path()};
};

} // namespace

TEST_F(FileSystemTest, ListsEveryEntryWithWindowsAttributes) {
    dir.MakeFile("sub/data.bin", 5000);
    dir.MakeFile("sub/.hidden", 7);
    dir.MakeFile("sub/locked", 3);
    ::chmod(dir.Path("sub/locked").constData(), 0444);
    dir.MakeDir("sub/folder");
    dir.MakeDir("sub/.config");
    dir.MakeLink("sub/to-folder", "folder");
    dir.MakeLink("sub/to-file", "data.bin");
    dir.MakeLink("sub/dangling", "nowhere");

    // "*.*" also matches names without a dot, such as "locked" and "folder".
    const auto all = list(QStringLiteral("T:\\sub\\*.*"));
    // Names starting with '.' are hidden and mode 0444 is read-only. A link is a reparse point of
    // size 0 that keeps the directory bit only when it points at a folder; the dangling link has
    // neither.
    const QMap<QString, Entry> expected = {
        {".", {faDirectory, 0}},
        {"..", {faDirectory, 0}},
        {"data.bin", {faArchive, 5000}},
        {".hidden", {faArchive | faHidden, 7}},
        {"locked", {faArchive | faReadOnly, 3}},
        {"folder", {faDirectory, 0}},
        {".config", {faDirectory | faHidden, 0}},
        {"to-folder", {faDirectory | faReparsePoint, 0}},
        {"to-file", {faReparsePoint, 0}}, // a file link weighs nothing
        {"dangling", {faReparsePoint, 0}},
    };
    // The names are compared first, so a missing or extra entry fails before the per-entry checks.
    ASSERT_EQ(all.keys(), expected.keys());
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        EXPECT_EQ(all[it.key()].Attr, it->Attr) << it.key().toStdString();
        EXPECT_EQ(all[it.key()].Size, it->Size) << it.key().toStdString();
    }

    // The mask leaves out hidden entries and folders unless asked for.
    const auto plain = list(QStringLiteral("T:\\sub\\*.*"), faArchive | faReadOnly);
    // Folders and hidden entries drop out; entries with neither bit stay even when, like the
    // links, they carry no bit from the mask.
    EXPECT_EQ(plain.keys(), (QList<QString>{"dangling", "data.bin", "locked", "to-file"}));
}

TEST_F(FileSystemTest, DriveRootHasNoDotEntries) {
    dir.MakeFile("a.txt", 1);
    // Only a folder below a drive root lists "." and "..".
    EXPECT_EQ(list(QStringLiteral("T:\\*.*")).keys(), QList<QString>{"a.txt"});
}

TEST_F(FileSystemTest, SearchesThatCannotBeOpened) {
    dir.MakeDir("empty");
    dir.MakeLink("link", "empty");
    struct Case {
        QString pattern;
        uint32_t error;
    } cases[] = {
        {QStringLiteral("T:\\missing\\*.*"), ERROR_FILE_NOT_FOUND},
        {QStringLiteral("T:\\link\\*.*"), ERROR_CANT_RESOLVE_FILENAME}, // links are not entered
        {QStringLiteral("Q:\\*.*"), ERROR_PATH_NOT_FOUND},              // no such drive
        {QStringLiteral("T:\\") + QString(255, u'x') + QStringLiteral("\\*.*"), ERROR_FILENAME_EXCED_RANGE},
    };
    for (const Case &c : cases) {
        int error = 0;
        list(c.pattern, faAnyFile, &error);
        EXPECT_EQ(uint32_t(error), c.error) << c.pattern.left(40).toStdString();
        // The error code returned and the last error must agree.
        EXPECT_EQ(GetLastError(), c.error);
    }
}

TEST_F(FileSystemTest, PatternLimitIsTwoHundredSixtyCharacters) {
    // "T:\" + name + "\*.*": 259 characters open, 260 do not.
    for (int total : {259, 260}) {
        // Subtracting 7 leaves room for "T:\" (3) and "\*.*" (4): a total of 259 gives a
        // 252-character name.
        const QByteArray name(total - 7, 'n');
        // The two lengths differ, so each pass makes its own folder.
        dir.MakeFile(name + "/f", 1);
        int error = -1;
        list(QStringLiteral("T:\\") + QString::fromLatin1(name) + QStringLiteral("\\*.*"), faAnyFile, &error);
        EXPECT_EQ(error == 0, total < 260) << total;
    }
}

TEST_F(FileSystemTest, MountPointsAreFoldersThatCannotBeEntered) {
    DriveTableScope root("C=/");
    // /proc is a mount point, so it reports as a folder that is also a reparse point, and the
    // search into it fails.
    EXPECT_EQ(GetFileAttributes(QStringLiteral("C:\\proc")), faDirectory | faReparsePoint);
    int error = 0;
    list(QStringLiteral("C:\\proc\\*.*"), faAnyFile, &error);
    EXPECT_NE(error, 0);
}

TEST_F(FileSystemTest, DeleteFileKeepsReadOnlyFilesUntilTheBitIsCleared) {
    dir.MakeFile("ro.txt", 10);
    ::chmod(dir.Path("ro.txt").constData(), 0444);
    const QString path = QStringLiteral("T:\\ro.txt");
    EXPECT_EQ(GetFileAttributes(path), faArchive | faReadOnly);
    // A read-only file cannot be deleted; the message comes without a closing period.
    EXPECT_FALSE(DeleteFile(path));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_EQ(SysErrorMessage(GetLastError()), QStringLiteral("Access is denied"));
    // FileSetAttr returns 0 on success; faNormal clears the read-only bit.
    EXPECT_EQ(FileSetAttr(path, faNormal), 0);
    EXPECT_TRUE(DeleteFile(path));
    EXPECT_FALSE(dir.Exists("ro.txt"));
    // Once the file is gone, the lookup fails and sets ERROR_FILE_NOT_FOUND.
    EXPECT_EQ(GetFileAttributes(path), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(FileSystemTest, SettingAttributesOnALinkLeavesItsTargetAlone) {
    dir.MakeFile("ro.txt", 10);
    ::chmod(dir.Path("ro.txt").constData(), 0444);
    dir.MakeLink("link", dir.Path("ro.txt"));
    // The attribute change applies to the link only; the target's mode stays 0444.
    EXPECT_EQ(FileSetAttr(QStringLiteral("T:\\link"), faNormal), 0);
    struct stat st;
    ASSERT_EQ(::stat(dir.Path("ro.txt").constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
}

TEST_F(FileSystemTest, FolderLinksGoWithoutTheirTargets) {
    dir.MakeFile("target/keep.txt", 4);
    dir.MakeLink("link", "target");
    EXPECT_FALSE(DeleteFile(QStringLiteral("T:\\link"))); // a folder link is not a file
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    // Only the link is removed; the folder it points at and its file remain.
    EXPECT_TRUE(RemoveDirectory(QStringLiteral("T:\\link")));
    EXPECT_FALSE(dir.Exists("link"));
    EXPECT_TRUE(dir.Exists("target/keep.txt"));
}

TEST_F(FileSystemTest, RemoveDirectoryErrors) {
    dir.MakeFile("full/x", 1);
    dir.MakeFile("file", 1);
    dir.MakeDir("empty");
    // A folder with contents gives ERROR_DIR_NOT_EMPTY, a plain file gives ERROR_DIRECTORY, and a
    // drive root is refused.
    EXPECT_FALSE(RemoveDirectory(QStringLiteral("T:\\full")));
    EXPECT_EQ(GetLastError(), ERROR_DIR_NOT_EMPTY);
    EXPECT_EQ(SysErrorMessage(GetLastError()), QStringLiteral("The directory is not empty"));
    EXPECT_FALSE(RemoveDirectory(QStringLiteral("T:\\file")));
    EXPECT_EQ(GetLastError(), ERROR_DIRECTORY);
    EXPECT_FALSE(RemoveDirectory(QStringLiteral("T:\\")));
    EXPECT_TRUE(RemoveDirectory(QStringLiteral("T:\\empty")));
    EXPECT_FALSE(dir.Exists("empty"));
}

TEST_F(FileSystemTest, PathsThroughLinksAreRefused) {
    // Removal never acts on a file reached through a link to another folder.
    dir.MakeFile("elsewhere/precious", 9);
    dir.MakeLink("link", "elsewhere");
    // The link leads into another folder, so the file stays in place.
    EXPECT_FALSE(DeleteFile(QStringLiteral("T:\\link\\precious")));
    EXPECT_TRUE(dir.Exists("elsewhere/precious"));
}

TEST(SysErrorMessage, TrimsTrailingBlanksControlsAndStops) {
    // The known message is given without its closing period.
    EXPECT_EQ(SysErrorMessage(ERROR_FILE_NOT_FOUND), QStringLiteral("The system cannot find the file specified"));
    // For an error with no mapping the text is the system's own message, still without a trailing
    // period.
    SetLastErrorFromErrno(EXDEV); // no Windows counterpart: the system's own words
    EXPECT_FALSE(SysErrorMessage(GetLastError()).isEmpty());
    EXPECT_FALSE(SysErrorMessage(GetLastError()).endsWith(u'.'));
}
