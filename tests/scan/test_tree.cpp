// Building the folder tree from real folders.
#include "ScanFixture.h"

#include "platform/FileSystem.h"

#include <sys/stat.h>

using namespace scan;

class TreeTest : public ::testing::Test {
protected:
    FixtureDir dir;
    DriveTableScope drives{"T=" + dir.Path()};
    Walked walked;
    // A reference bound when the fixture is built, so walked must be declared above it; it shows
    // whatever fill() later puts into the tree.
    const TDiscElementList &top = walked.Tree->Top;
    void fill() { walked.Here(); }
};

// a weighs 1015 = deep.bin 1000 + one.txt 10 + zero 0 + .hidden 5, root.txt lying outside it; the
// counts take only direct children, so a/b has no files and one folder, and top holds just a and
// root.txt.
TEST_F(TreeTest, SizesCountsParentsAndPaths) {
    dir.MakeFile("a/b/c/deep.bin", 1000);
    dir.MakeFile("a/one.txt", 10);
    dir.MakeFile("a/zero", 0);
    dir.MakeFile("a/.hidden", 5);
    dir.MakeDir("a/.hidden-dir/empty");
    dir.MakeFile("root.txt", 1);
    fill();

    ASSERT_EQ(top.Count(), 2);
    TDiscElement *a = find(&top, "a");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(a->ElementPath(), QStringLiteral("T:\\"));
    EXPECT_EQ(a->Size(), 1015);
    EXPECT_EQ(a->SubFileCount(), 3);      // one.txt, zero, .hidden
    EXPECT_EQ(a->SubDirectoryCount(), 2); // b, .hidden-dir
    // A file's size reaches every folder above it: b, c and the file all weigh 1000.
    for (const char *path : {"a/b", "a/b/c", "a/b/c/deep.bin"}) EXPECT_EQ(find(&top, path)->Size(), 1000) << path;
    TDiscElement *deep = find(&top, "a/b/c/deep.bin");
    EXPECT_EQ(deep->DiskElementType(), detFile);
    EXPECT_EQ(deep->SubElements(), nullptr);
    // ElementPath is the containing folder's path ending in a backslash; FullPath adds the name to
    // it.
    EXPECT_EQ(deep->ElementPath(), QStringLiteral("T:\\a\\b\\c\\"));
    EXPECT_EQ(deep->FullPath(), QStringLiteral("T:\\a\\b\\c\\deep.bin"));
    EXPECT_EQ(find(&top, "a/b")->SubFileCount(), 0);
    EXPECT_EQ(find(&top, "a/b")->SubDirectoryCount(), 1);
    TDiscElement *empty = find(&top, "a/.hidden-dir/empty");
    EXPECT_EQ(empty->Size(), 0);
    EXPECT_EQ(empty->SubElements()->Count(), 0);
    expectConsistent(top, nullptr);
}

TEST_F(TreeTest, NegativeSizeTakesAFolderOutOfItsAncestors) {
    dir.MakeFile("x/y/f", 300);
    dir.MakeFile("x/g", 50);
    fill();
    TDiscElement *y = find(&top, "x/y");
    // Setting y to minus its size takes 300 out of x, which falls from 350 to 50.
    y->SetSize(-y->Size());
    EXPECT_EQ(find(&top, "x")->Size(), 50);
    EXPECT_EQ(y->Size(), -300); // until the caller resets it
}

TEST_F(TreeTest, LinksAreListedButNotEntered) {
    // Links back to their own parents: a walk that entered them would not end.
    dir.MakeFile("loop/data", 100);
    // Three links point at folders, the last at a file in the same folder.
    dir.MakeLink("loop/up", "..");
    dir.MakeLink("loop/self", ".");
    dir.MakeLink("loop/abs", dir.Path());
    dir.MakeLink("loop/file-link", "data");
    fill();
    TDiscElement *loop = find(&top, "loop");
    EXPECT_EQ(loop->Size(), 100); // counted once
    // The three folder links count as subfolders; data and file-link as the two files.
    EXPECT_EQ(loop->SubDirectoryCount(), 3);
    EXPECT_EQ(loop->SubFileCount(), 2);
    for (const char *name : {"up", "self", "abs"}) {
        TDiscElement *link = find(&top, QStringLiteral("loop/") + name);
        // A link to a folder is typed as a folder but holds an empty list.
        EXPECT_EQ(link->DiskElementType(), detDirectory);
        EXPECT_EQ(link->SubElements()->Count(), 0) << name;
    }
    // The file link adds nothing, so the 100 of data is not counted twice.
    EXPECT_EQ(find(&top, "loop/file-link")->Size(), 0);
}

TEST_F(TreeTest, DeepFoldersStopAtThePatternLimit) {
    // 200 levels: the folders whose pattern would reach 260 characters read as empty.
    QByteArray path;
    // Builds "d/d/.../d", 200 levels deep.
    for (int i = 0; i < 200; ++i) path += (i ? "/d" : "d");
    dir.MakeFile(path + "/f", 1);
    dir.MakeFile("d/near", 2);
    fill();
    int depth = 0;
    TDiscElement *e = find(&top, "d");
    // Goes down while a folder has children, counting the levels that were listed.
    for (; e && e->SubElements() && e->SubElements()->Count() > 0; ++depth) e = child(e->SubElements(), "d");
    // Level n is listed while "T:\" + n x "d\" + "*.*" stays below 260 characters: n <= 126.
    EXPECT_EQ(depth, 126);
    // d weighs only d/near's 2: the file at level 200 lies below the last listed level.
    EXPECT_EQ(find(&top, "d")->Size(), 2);
    expectConsistent(top, nullptr);
}

// The fixture root must be traversable by another user; closed, at 0700, is readable by its owner
// only.
TEST_F(TreeTest, UnreadableFolderIsAnEmptyFolder) {
    dir.MakeFile("open/f", 10);
    dir.MakeFile("closed/secret", 99);
    ::chmod(dir.Path().constData(), 0755);
    ::chmod(dir.Path("closed").constData(), 0700);
    // Root reads every folder: build the tree as an unprivileged user.
    const int rc = RunAsUnprivileged([&] {
        const TDiscElementList &list = walked.Here();
        TDiscElement *closed = find(&list, "closed");
        // Each failed check returns its own code, so rc tells which one went wrong; -1 comes back
        // when there is no unprivileged user to run as.
        if (!closed || list.Count() != 2) return 1;
        if (closed->Size() != 0 || closed->SubElements()->Count() != 0 || closed->SubFileCount() != 0) return 2;
        if (find(&list, "open")->Size() != 10) return 3;
        return 0;
    });
    if (rc == -1) GTEST_SKIP() << "no unprivileged user";
    EXPECT_EQ(rc, 0);
}

// Each file gets its own size, 10 to 13, so a lookup that reached a different file would show a
// size mismatch.
TEST_F(TreeTest, OddNamesLeadBackToTheirFiles) {
    const QList<QByteArray> names = {"back\\slash", "bad\xff", "\xd0\xa4\xd0\xb0\xd0\xb9\xd0\xbb", "\xef\x9c\x80"};
    int64_t size = 10;
    for (const QByteArray &n : names) dir.MakeFile("odd/" + n, size++);
    fill();
    TDiscElement *odd = find(&top, "odd");
    ASSERT_EQ(odd->SubElements()->Count(), names.size());
    for (TDiscElement *e : *odd->SubElements()) {
        platform::TSearchRec rec;
        // The element's FullPath, fed back to FindFirst, must find the file (0) and report the
        // size the tree holds.
        ASSERT_EQ(platform::FindFirst(e->FullPath(), platform::faAnyFile, rec), 0);
        EXPECT_EQ(rec.Size, e->Size());
        platform::FindClose(rec);
    }
}

TEST_F(TreeTest, StopRequestLeavesTheListUnchanged) {
    dir.MakeFile("f", 1);
    // Stop set before the walk starts: Top stays empty although f exists.
    walked.State->Stop = true;
    fill();
    EXPECT_EQ(top.Count(), 0);
}

TEST_F(TreeTest, ProgressFiguresPerFile) {
    dir.MakeFile("a/f1", 100);
    dir.MakeFile("a/sub/f2", 20);
    dir.MakeDir("z-empty");
    fill();
    // 120 = f1's 100 + f2's 20; the empty folder adds nothing.
    EXPECT_EQ(walked.State->DoneSize.load(), 120);
    // The caption is the folder of a counted file, never a folder without files.
    const QString last = walked.State->Directory.Load();
    // Either folder can be last, depending on which counted file came last.
    EXPECT_TRUE(last == QStringLiteral("T:\\a\\") || last == QStringLiteral("T:\\a\\sub\\")) << last.toStdString();
}
