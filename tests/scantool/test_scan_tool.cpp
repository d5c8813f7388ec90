// pelmora-scan as users run it: its export read back by ncdu and by us,
// what it refuses and how, and that it needs no display library.
#include "ScanFixture.h"

#include "scan/NcduReader.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

using namespace scan;

namespace {

// The result of one program run: its exit code (-1 on timeout or an abnormal exit) and its
// captured standard output and error.
struct ProcessRun {
    int ExitCode;
    QByteArray Out, Err;
};

// Waits up to 120 seconds; on timeout both outputs are empty, while a crash still returns what was
// captured.
ProcessRun run(const QString &Program, const QStringList &Arguments) {
    QProcess p;
    p.start(Program, Arguments);
    if (!p.waitForFinished(120000)) return {-1, {}, {}};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

// Runs the tool at the path the PELMORA_SCAN_BINARY macro gives.
ProcessRun scanTool(const QStringList &Arguments) { return run(QStringLiteral(PELMORA_SCAN_BINARY), Arguments); }

// Native path bytes to a QString, as QProcess arguments and QFile need; names with any bytes go
// through QFile::decodeName.
QString local(const QByteArray &Path) { return QFile::decodeName(Path); }

// Five entries under tree: docs with a.bin and a name holding a backslash, a byte that is not
// UTF-8 and a newline, b.bin and an empty folder; out receives the exports, so tests can check
// what is left in it.
struct ScanToolTest : ::testing::Test {
    FixtureDir dir;
    ScanToolTest() {
        dir.MakeFile("tree/docs/a.bin", 3000);
        dir.MakeFile("tree/docs/odd\\name\xff\n", 17);
        dir.MakeFile("tree/b.bin", 1000);
        dir.MakeDir("tree/empty");
        dir.MakeDir("out");
    }
    // Our own scan of the tree, as the window makes it.
    QStringList scanned() {
        // The reference listing: tree mapped as drive T and walked in this process.
        DriveTableScope drives("T=" + dir.Path("tree"));
        Walked w;
        return treeListing(w.Here());
    }
    // One "path size" line per element, the path without its leading "T:\", sorted so that the
    // order each side wrote its tree does not matter.
    static QStringList treeListing(const TDiscElementList &Top) {
        QStringList out;
        const std::function<void(const TDiscElementList &)> add = [&](const TDiscElementList &l) {
            for (const TDiscElement *e : l) {
                out << QStringLiteral("%1 %2").arg(e->FullPath().mid(3)).arg(e->Size());
                if (e->SubElements()) add(*e->SubElements());
            }
        };
        add(Top);
        out.sort();
        return out;
    }
    // Read as drive T, so the paths line up with scanned(); a failed read records a failure and
    // returns an empty list, which then fails the comparison too.
    QStringList imported(const QByteArray &File) {
        const TNcduImport i = ReadNcduFile(File, u'T');
        EXPECT_TRUE(i.Tree) << i.Error.toStdString();
        return i.Tree ? treeListing(i.Tree->Top) : QStringList();
    }
};

} // namespace

TEST_F(ScanToolTest, ItsExportHoldsTheTreeForUsAndForNcdu) {
    const QByteArray out = dir.Path("out/scan.json");
    const ProcessRun r = scanTool({local(dir.Path("tree")), "-o", local(out)});
    ASSERT_EQ(r.ExitCode, 0) << r.Err.toStdString();
    EXPECT_EQ(r.Err, QByteArray()); // standard error is no terminal here: no progress
    EXPECT_EQ(imported(out), scanned());
    EXPECT_EQ(QDir(local(dir.Path("out"))).entryList(QDir::Files), QStringList{"scan.json"}); // no temporary left

    // Standard output takes the same export.
    const ProcessRun toOut = scanTool({local(dir.Path("tree")), "-o", "-"});
    ASSERT_EQ(toOut.ExitCode, 0);
    QFile file(local(out));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    // Drops the first line of each export; everything after it must match byte for byte.
    const auto withoutTime = [](QByteArray t) { return t.remove(0, t.indexOf("\n")); };
    EXPECT_EQ(withoutTime(toOut.Out), withoutTime(written));

    const QString ncdu = QStandardPaths::findExecutable(QStringLiteral("ncdu"));
    // Skipped only after our own checks above have already run.
    if (ncdu.isEmpty()) GTEST_SKIP() << "ncdu is not installed";
    const QByteArray again = dir.Path("out/again.json");
    // ncdu reads our export (-f) and writes it out again (-o); reading that copy back must still
    // give our tree.
    const ProcessRun n = run(ncdu, {"-f", local(out), "-o", local(again)});
    ASSERT_EQ(n.ExitCode, 0) << n.Err.toStdString();
    EXPECT_EQ(imported(again), scanned());
}

TEST_F(ScanToolTest, ItsExportGivesTheSpaceOnDiskAsDuCountsIt) {
    // A 1 GiB sparse file with no blocks behind it, and a 200000-byte file whose bytes are really
    // written; tree/hard is a second name for that file's inode.
    dir.MakeFile("tree/sparse", 1 << 30);
    QFile real(local(dir.Path("tree/docs/real")));
    ASSERT_TRUE(real.open(QIODevice::WriteOnly));
    real.write(QByteArray(200000, 'x'));
    real.close();
    ASSERT_EQ(::link(dir.Path("tree/docs/real").constData(), dir.Path("tree/hard").constData()), 0);
    const ProcessRun r = scanTool({local(dir.Path("tree")), "-o", "-"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err.toStdString();

    // Every entry's dsize, a hard-linked file's once by its inode, as ncdu adds them.
    int64_t total = 0;
    QSet<QString> linked;
    // Captures each entry's dsize (group 1) and its optional ino (group 3); the lazy match stops
    // at the first dsize on the entry's line.
    static const QRegularExpression entry(QStringLiteral("\\{\"name\":[^\\n]*?\"dsize\":(\\d+)(,\"ino\":(\\d+))?"));
    for (auto m = entry.globalMatch(QString::fromLatin1(r.Out)); m.hasNext();) {
        const auto match = m.next();
        const QString inode = match.captured(3);
        // A repeated inode is skipped, so the 200000-byte file is counted once, as du counts it.
        if (!inode.isEmpty() && linked.contains(inode)) continue;
        if (!inode.isEmpty()) linked.insert(inode);
        total += match.captured(1).toLongLong();
    }
    // -B1 gives bytes, -s one total, -x keeps du on one file system; the total is the first
    // tab-separated field.
    const ProcessRun du = run(QStringLiteral("du"), {"-B1", "-sx", local(dir.Path("tree"))});
    ASSERT_EQ(du.ExitCode, 0);
    EXPECT_EQ(total, du.Out.split('\t').value(0).toLongLong());
    // Only one distinct inode is listed.
    EXPECT_EQ(linked.size(), 1);
    // Apparent size is the full 1073741824 bytes (1 << 30), space on disk 0.
    EXPECT_TRUE(r.Out.contains("{\"name\":\"sparse\",\"asize\":1073741824,\"dsize\":0}"));
}

TEST_F(ScanToolTest, LinksSpecialFilesAndMountPointsAreMarkedAsNcduMarksThem) {
    ASSERT_EQ(::symlink("b.bin", dir.Path("tree/to-file").constData()), 0);
    ASSERT_EQ(::symlink("docs", dir.Path("tree/to-folder").constData()), 0);
    ASSERT_EQ(::mkfifo(dir.Path("tree/pipe").constData(), 0600), 0);
    dir.MakeDir("tree/mnt");
    // A file system of its own on mnt, in a mount namespace of the scan's own.
    const bool mounts = ::geteuid() == 0;
    const QString command = QStringLiteral("%1 %2 -o -").arg(PELMORA_SCAN_BINARY, local(dir.Path("tree")));
    // unshare -m gives the shell a mount namespace of its own; the tmpfs is mounted on mnt there,
    // and exec replaces the shell with the tool, so the exit code and output are the tool's.
    const ProcessRun r =
        mounts ? run("unshare",
                     {"-m", "sh", "-c", "mount -t tmpfs none " + local(dir.Path("tree/mnt")) + " && exec " + command})
               : scanTool({local(dir.Path("tree")), "-o", "-"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err.toStdString();
    const auto marked = [&](const char *Pattern) {
        // Output decoded as Latin-1, so every byte maps to one character whatever the names hold.
        return QRegularExpression(QString::fromLatin1(Pattern)).match(QString::fromLatin1(r.Out)).hasMatch();
    };
    EXPECT_TRUE(marked(R"(\{"name":"to-file",[^}]*"notreg":true\})"));
    // The folder link is written as a folder of its own, [ {...} ], with nothing inside, yet
    // marked notreg.
    EXPECT_TRUE(marked(R"(\[\{"name":"to-folder",[^}]*"notreg":true\}\])"));
    EXPECT_TRUE(marked(R"(\{"name":"pipe",[^}]*"notreg":true\})"));
    // A regular file carries no notreg.
    EXPECT_FALSE(marked(R"(\{"name":"b.bin",[^}]*notreg)"));
    if (mounts) {
        EXPECT_TRUE(marked(R"(\[\{"name":"mnt",[^}]*"excluded":"otherfs"\}\])")) << r.Out.toStdString();
    }
}

// script runs the tool on a terminal: -q quiet, -e passes on the tool's exit code, -c the command,
// and /dev/null discards the typescript file.
TEST_F(ScanToolTest, ProgressShowsOnATerminalOnly) {
    const QString script = QStandardPaths::findExecutable(QStringLiteral("script"));
    if (script.isEmpty()) GTEST_SKIP() << "script (util-linux) is not installed";
    // script gives the program a terminal and copies what it shows.
    const ProcessRun r = run(
        script,
        {"-qec",
         QStringLiteral("%1 %2 -o %3").arg(PELMORA_SCAN_BINARY, local(dir.Path("tree")), local(dir.Path("out/t.json"))),
         "/dev/null"});
    ASSERT_EQ(r.ExitCode, 0);
    // 5 entries: docs, a.bin, the odd name, b.bin and empty; the carriage return rewrites the
    // progress line in place.
    EXPECT_TRUE(r.Out.contains("\r5 entries, 0.00 GiB")) << r.Out.toStdString();
    EXPECT_EQ(imported(dir.Path("out/t.json")), scanned());
}

// Every case must exit 2, write nothing to standard output, and put one line on standard error
// starting "pelmora-scan: " and the message.
TEST_F(ScanToolTest, BadInputIsRefusedWithStatus2AndLeavesNoFile) {
    const QString tree = local(dir.Path("tree"));
    const struct {
        QStringList Arguments;
        QString Message;
    } cases[] = {
        {{local(dir.Path("none")), "-o", local(dir.Path("out/x.json"))}, local(dir.Path("none")) + ": no such folder"},
        {{local(dir.Path("tree/b.bin")), "-o", local(dir.Path("out/x.json"))},
         local(dir.Path("tree/b.bin")) + ": not a folder"},
        {{tree, "-o", local(dir.Path("missing/x.json"))}, local(dir.Path("missing/x.json")) + ": cannot be written"},
        {{tree, "-o", local(dir.Path("tree"))}, local(dir.Path("tree")) + ": cannot be written"},
        {{tree}, "usage: pelmora-scan DIR -o FILE"},
        {{tree, "-o"}, "-o needs a file name"},
        {{tree, "--bogus", "-o", "x"}, "unknown option --bogus"},
        {{tree, tree, "-o", "x"}, "one folder at a time"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Arguments.join(u' ').toStdString());
        const ProcessRun r = scanTool(c.Arguments);
        EXPECT_EQ(r.ExitCode, 2);
        EXPECT_TRUE(r.Err.startsWith(("pelmora-scan: " + c.Message).toLocal8Bit())) << r.Err.toStdString();
        EXPECT_TRUE(r.Err.endsWith('\n'));
        EXPECT_EQ(r.Out, QByteArray());
    }
    // After all the cases, out is still empty and the missing folder was never created: no refused
    // run left a file behind.
    EXPECT_TRUE(QDir(local(dir.Path("out"))).isEmpty());
    EXPECT_FALSE(QFile::exists(local(dir.Path("missing"))));
}

TEST(ScanTool, HelpVersionAndNoDisplayLibrary) {
    const ProcessRun help = scanTool({"--help"});
    EXPECT_EQ(help.ExitCode, 0);
    // Help and version go to standard output with status 0; the version line is "pelmora-scan "
    // followed by PELMORA_VERSION.
    EXPECT_TRUE(help.Out.startsWith("Usage: pelmora-scan DIR -o FILE\n"));
    const ProcessRun version = scanTool({"--version"});
    EXPECT_EQ(version.ExitCode, 0);
    EXPECT_EQ(version.Out, "pelmora-scan " PELMORA_VERSION "\n");

    const ProcessRun ldd = run(QStringLiteral("ldd"), {QStringLiteral(PELMORA_SCAN_BINARY)});
    ASSERT_EQ(ldd.ExitCode, 0);
    // Finding QtCore shows that ldd really listed the binary's libraries, so the display
    // libraries' absence below means something.
    EXPECT_TRUE(ldd.Out.contains("libQt6Core")) << ldd.Out.toStdString();
    for (const char *gui : {"libQt6Gui", "libQt6Widgets", "libX11", "libxcb", "libwayland", "libGL", "libEGL"})
        EXPECT_FALSE(ldd.Out.contains(gui)) << gui;
}
