// What a scan could not read, and what elements really take on disk: the
// marks, the space-on-disk sums (against du on the same tree, as the same
// unprivileged user) and the hint's added lines, for each kind of element.

#include "MainFormFixture.h"

#include "../scan/ScanFixture.h"

#include <Fixture.h>
#include "app/HintNotes.h"
#include "scan/UDiscElementList.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace app;
using namespace scan;

namespace {

void writeData(const QByteArray &Path, int64_t Size) {
    QFile f(QString::fromLocal8Bit(Path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(Size, 'x'));
}

// du's figure for each path it prints, as the calling user.
QMap<QByteArray, int64_t> du(const QStringList &Arguments) {
    QProcess run;
    run.start(QStringLiteral("du"), QStringList{QStringLiteral("-B1"), QStringLiteral("-x")} + Arguments);
    run.waitForFinished();
    QMap<QByteArray, int64_t> sizes;
    for (const QByteArray &line : run.readAllStandardOutput().split('\n')) {
        const qsizetype tab = line.indexOf('\t');
        if (tab > 0) sizes[line.mid(tab + 1)] = line.left(tab).toLongLong();
    }
    return sizes;
}

// du's total for one path, as the calling user.
int64_t duBytes(const QByteArray &Path) {
    return du({QStringLiteral("-s"), QString::fromLocal8Bit(Path)}).value(Path, -1);
}

// One line per element: its path below the drive, its marks, its space on
// disk, du's figure for it (-1 when du gives none) and the hint's notes.
void describe(const TDiscElementList &List, const QByteArray &Prefix, const QByteArray &Native, QByteArray &Out) {
    const QMap<QByteArray, int64_t> folders = du({QString::fromLocal8Bit(Native)});
    for (const TDiscElement *e : List) {
        const QByteArray name = e->ElementName().toUtf8(), native = Native + '/' + name;
        int64_t reference = -1;
        if (e->SubElements())
            reference = folders.value(native, -1);
        else
            reference = du({QString::fromLocal8Bit(native)}).value(native, -1);
        Out += Prefix + name + '\t' + QByteArray::number(e->Flags()) + '\t' + QByteArray::number(AllocatedSize(*e)) +
               '\t' + QByteArray::number(reference) + '\t' + HintNotes(*e).join(u'|').toUtf8() + '\n';
        if (e->SubElements()) describe(*e->SubElements(), Prefix + name + '/', native, Out);
    }
}

} // namespace

TEST(HonestFigures, MarksSpaceOnDiskAndHintLinesPerElement) {
    FixtureDir dir;
    const int64_t MB = 1024 * 1024;
    dir.MakeFile("t/closed/secret", 3 * MB);
    dir.MakeFile("t/outer/mid/closed/secret", 3 * MB);
    dir.MakeFile("t/outer/mid/f", 10);
    dir.MakeFile("t/sparse.img", 1024 * MB); // a hole of 1 GB: no blocks
    dir.MakeDir("t/links");
    writeData(dir.Path("t/links/a"), 2 * MB);
    ASSERT_EQ(::link(dir.Path("t/links/a").constData(), dir.Path("t/links/b").constData()), 0);
    writeData(dir.Path("t/small.txt"), 100);
    dir.MakeFile("t/searchless/x.dat", 5);
    dir.MakeDir("out");
    ::chmod(dir.Path().constData(), 0755);
    ::chmod(dir.Path("out").constData(), 0777);
    ::chmod(dir.Path("t/closed").constData(), 0700);
    ::chmod(dir.Path("t/outer/mid/closed").constData(), 0700);
    ::chmod(dir.Path("t/searchless").constData(), 0744); // listed, but its entries cannot be examined
    DriveTableScope drives("T=" + dir.Path("t"));

    // Root reads everything: scan, and ask du, as an unprivileged user.
    const QByteArray report = dir.Path("out/report");
    const int rc = RunAsUnprivileged([&] {
        auto tree = std::make_shared<TDiscTree>();
        TTreeWalk::RunHere({tree, std::make_shared<TScanState>(), nullptr, QStringLiteral("T:\\"), &tree->Top});
        QByteArray lines;
        describe(tree->Top, {}, dir.Path("t"), lines);
        QFile out(QString::fromLocal8Bit(report));
        return out.open(QIODevice::WriteOnly) && out.write(lines) == lines.size() ? 0 : 1;
    });
    if (rc == -1) GTEST_SKIP() << "no unprivileged user";
    ASSERT_EQ(rc, 0);
    QFile in(QString::fromLocal8Bit(report));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QMap<QString, QStringList> seen;
    for (const QByteArray &line : in.readAll().split('\n'))
        if (!line.isEmpty()) {
            const QStringList fields = QString::fromUtf8(line).split(u'\t');
            seen[fields[0]] = fields.mid(1);
        }

    const QString unread = QStringLiteral("Some folders could not be read");
    struct Case {
        QString Path;
        int Flags;
        QStringList Notes;
    };
    const Case cases[] = {
        {"closed", efReadError, {unread}},
        {"outer", efErrorBelow, {unread}},
        {"outer/mid", efErrorBelow, {unread}},
        {"outer/mid/closed", efReadError, {unread}},
        {"outer/mid/f", 0, {}},
        {"sparse.img", 0, {"On disk: [ 0 B ]"}},
        // Both names count 2 MB, the folder holds the blocks once.
        {"links", 0, {"On disk: [ 2 MB ]"}},
        {"links/a", 0, {}},
        {"links/b", 0, {}},
        {"small.txt", 0, {}},
        {"searchless", efErrorBelow, {unread}},
        {"searchless/x.dat", efReadError, {}},
    };
    EXPECT_EQ(size_t(seen.size()), std::size(cases));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Path.toStdString());
        ASSERT_TRUE(seen.contains(c.Path));
        const QStringList &f = seen[c.Path];
        EXPECT_EQ(f[0].toInt(), c.Flags);
        // du's figure, from the same user; a file du cannot examine has none, nor has the scan.
        EXPECT_EQ(f[1].toLongLong(), f[2].toLongLong());
        EXPECT_EQ(f[3].isEmpty() ? QStringList() : f[3].split(u'|'), c.Notes);
    }
    EXPECT_EQ(seen["sparse.img"][1].toLongLong(), 0);
    EXPECT_GE(seen["links/a"][1].toLongLong(), 2 * MB);
    EXPECT_EQ(seen["searchless/x.dat"][1].toLongLong(), -1);
}

// A folder rescan (run here as a slot runs it) takes the folder's marks and
// space on disk out of its ancestors and counts them afresh.
TEST(HonestFigures, FolderRescanRecountsMarksAndSpaceOnDisk) {
    FixtureDir dir;
    DriveTableScope drives("T=" + dir.Path());
    auto tree = std::make_shared<TDiscTree>();
    auto state = std::make_shared<TScanState>();
    const TDiscElementList &top = tree->Top;
    dir.MakeFile("a/keep", 0);
    QFile keep(QString::fromLocal8Bit(dir.Path("a/keep")));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.write(QByteArray(300000, 'k'));
    keep.close();
    QByteArray deep = "a/deep";
    for (int i = 0; i < 130; ++i) deep += "/d"; // listed only down to the pattern limit
    dir.MakeFile(deep + "/f", 7);
    dir.MakeLink("a/up", "..");
    TTreeWalk::RunHere({tree, state, nullptr, QStringLiteral("T:\\"), &tree->Top});
    TDiscElement *a = find(&top, "a"), *deepFolder = find(&top, "a/deep");
    EXPECT_EQ(a->Flags(), efErrorBelow);
    EXPECT_EQ(deepFolder->Flags(), efErrorBelow);
    EXPECT_EQ(find(&top, "a/up")->Flags(), efNotEntered); // a link is left out on purpose, not unread
    EXPECT_EQ(find(&top, "a/keep")->Flags(), 0);

    // The chain goes, a file comes: the rescan takes the marks and the space with it.
    ASSERT_TRUE(QDir(QString::fromLocal8Bit(dir.Path("a/deep/d"))).removeRecursively());
    dir.MakeFile("a/deep/new", 0);
    QFile fresh(QString::fromLocal8Bit(dir.Path("a/deep/new")));
    ASSERT_TRUE(fresh.open(QIODevice::WriteOnly));
    fresh.write(QByteArray(200000, 'n'));
    fresh.close();
    deepFolder->SetSize(-deepFolder->Size());
    deepFolder->ResetForRescan();
    TTreeWalk::RunHere({tree, state, deepFolder, deepFolder->FullPath() + u'\\', deepFolder->SubElements(),
                        tree->NewRescanArena(deepFolder)});
    EXPECT_EQ(a->Flags(), 0);
    EXPECT_EQ(deepFolder->Flags(), 0);
    EXPECT_EQ(deepFolder->AllocatedSum(), duBytes(dir.Path("a/deep")));
    EXPECT_EQ(a->AllocatedSum(), duBytes(dir.Path("a")));
    EXPECT_EQ(AllocatedSize(*find(&top, "a/keep")), duBytes(dir.Path("a/keep")));
}

// The same lines in the real window, pointing at the segments, as root: a
// folder whose pattern reaches the length limit cannot be read by anyone.
TEST_F(MainFormTest, HintAddsSpaceOnDiskAndUnreadFolders) {
    const int64_t GB = 1024 * 1024 * 1024;
    dir.MakeFile("t/sparse.img", GB);
    QByteArray chain = "t/deep/chain";
    for (int i = 0; i < 130; ++i) chain += "/d";
    dir.MakeFile(chain + "/f", 1);
    dir.MakeFile("t/deep/big", GB);
    Open();
    ClickDrive(u'T');
    ASSERT_TRUE(ScanEnds());
    const auto hintAt = [&](const QString &Name) {
        PointAt(PointOf(Top(Name)));
        return form->HintForm->isVisible() ? form->HintForm->Label1->text().split(u'\n') : QStringList();
    };
    EXPECT_EQ(hintAt(QStringLiteral("sparse.img")), QStringList({"sparse.img", "[ 1 GB ]", "On disk: [ 0 B ]"}));
    const QStringList deep = hintAt(QStringLiteral("deep"));
    ASSERT_EQ(deep.size(), 6) << deep.join(u'/').toStdString();
    EXPECT_EQ(deep.mid(0, 4), QStringList({"deep", "Directorys: 1", "Files: 1", "[ 1 GB ]"}));
    EXPECT_TRUE(deep[4].startsWith(QStringLiteral("On disk: [ "))) << deep[4].toStdString(); // the chain's folders
    EXPECT_EQ(deep[5], QStringLiteral("Some folders could not be read"));
}
