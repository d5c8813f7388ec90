// Shell hand-overs, observed through the hand-over log: what reaches the
// desktop for each kind of target, and what is refused.

#include <Fixture.h>
#include "platform/Shell.h"

#include <QFile>
#include <QTemporaryFile>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Records hand-overs in a temporary log for the life of the object.
struct ShellLog {
    // Each hand-over is written into this file through the path held in PELMORA_SHELL_LOG.
    QTemporaryFile File;
    ShellLog() {
        EXPECT_TRUE(File.open());
        // The environment variable is set after open() because QTemporaryFile only picks its name
        // on opening.
        qputenv("PELMORA_SHELL_LOG", QFile::encodeName(File.fileName()));
    }
    ~ShellLog() { qunsetenv("PELMORA_SHELL_LOG"); }
    // The file stays open, so each read starts where the last one ended and returns only lines
    // written since.
    QByteArray Taken() { return File.readAll(); }
};

// A plain open: no operation, parameters or directory.
intptr_t open(const QString &File) {
    return ShellExecute(nullptr, QString(), File, QString(), QString(), SW_SHOWNORMAL);
}

} // namespace

TEST(Shell, TargetsReachTheDesktopAsItTakesThem) {
    FixtureDir dir;
    dir.MakeFile("Data/new file.txt");
    dir.MakeFile(QByteArray("Data/bad\xff"));
    DriveTableScope drives("T=" + dir.Path());
    ShellLog log;
    // A name byte that is not valid text appears in the Windows path as U+F7FF and is handed over
    // percent-encoded in a file URL.
    const struct {
        QString File;
        QByteArray HandedOver;
    } cases[] = {
        {"T:\\", "xdg-open\t" + dir.Path()},
        {"T:\\Data", "xdg-open\t" + dir.Path("Data")},
        {"t:\\Data\\new file.txt", "xdg-open\t" + dir.Path("Data/new file.txt")},
        {QStringLiteral("T:\\Data\\bad") + QChar(0xF7FF), "xdg-open\tfile://" + dir.Path("Data/bad") + "%FF"},
        {"www.example.com", "xdg-open\thttps://www.example.com"},
        {"https://example.com/a?b=1", "xdg-open\thttps://example.com/a?b=1"},
        {"shell:RecycleBinFolder", "xdg-open\ttrash:///"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.File.toStdString());
        // As on Windows, any result above 32 means success.
        EXPECT_GT(open(c.File), 32);
        // One line per hand-over: the program, a tab, then the target.
        EXPECT_EQ(log.Taken().toStdString(), (c.HandedOver + '\n').toStdString());
    }
}

TEST(Shell, RefusedTargetsHandNothingOver) {
    FixtureDir dir;
    dir.MakeFile("Data/a.txt");
    // E is listed with type 5 on a folder that does not exist.
    DriveTableScope drives("T=" + dir.Path() + ";E=" + dir.Path("no-medium") + ",5");
    ShellLog log;
    // A verb other than open, any parameters, or a directory that is a file or missing are each
    // refused with the code given.
    const struct {
        QString Operation, File, Parameters, Directory;
        intptr_t Result;
    } cases[] = {
        {"", "T:\\Data\\missing.txt", "", "", SE_ERR_FNF},
        {"", "T:\\No\\Such\\a.txt", "", "", SE_ERR_PNF},
        {"", "Q:\\", "", "", SE_ERR_PNF},
        {"", "notepad.exe", "", "", SE_ERR_FNF},
        {"", "javascript:alert(1)", "", "", SE_ERR_FNF},
        {"", "file:///etc/passwd", "", "", SE_ERR_FNF},
        {"print", "T:\\Data\\a.txt", "", "", SE_ERR_NOASSOC},
        {"open", "T:\\Data\\a.txt", "--flag", "", SE_ERR_NOASSOC},
        {"open", "T:\\Data\\a.txt", "", "T:\\Data\\a.txt", SE_ERR_PNF},
        {"open", "T:\\Data\\a.txt", "", "T:\\Nowhere", SE_ERR_PNF},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.File.toStdString());
        EXPECT_EQ(ShellExecute(nullptr, c.Operation, c.File, c.Parameters, c.Directory, SW_SHOWNORMAL), c.Result);
        // A refusal must leave the log empty.
        EXPECT_EQ(log.Taken(), QByteArray());
    }
    // The explore verb with an existing directory, given with a trailing backslash, is accepted.
    EXPECT_GT(ShellExecute(nullptr, QStringLiteral("explore"), QStringLiteral("T:\\Data\\a.txt"), QString(),
                           QStringLiteral("T:\\Data\\"), SW_SHOWDEFAULT),
              32);
}

TEST(Shell, InstalledProgramsStartTheSoftwareManager) {
    FixtureDir bin;
    const QByteArray oldPath = qgetenv("PATH");
    ShellLog log;
    qputenv("PATH", bin.Path());
    // No gnome-software on the search path yet, so there is nothing to start.
    EXPECT_EQ(open(QStringLiteral("appwiz.cpl")), SE_ERR_NOASSOC); // none installed
    bin.MakeFile("gnome-software");
    // Without the owner execute bit the search along PATH would not find the program.
    QFile(QString::fromLocal8Bit(bin.Path("gnome-software"))).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    // The file name matches regardless of letter case.
    EXPECT_GT(open(QStringLiteral("AppWiz.cpl")), 32);
    // PATH is put back before the check; the log holds the full path of the program that was
    // found.
    qputenv("PATH", oldPath);
    EXPECT_EQ(log.Taken(), bin.Path("gnome-software") + '\n');
}
