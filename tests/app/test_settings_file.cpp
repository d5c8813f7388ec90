// app.ini on disk: what each kind of content loads as, and the exact bytes
// a save leaves, or the words it fails with.

#include <Fixture.h>
#include "app/SettingsFile.h"

#include <QFile>
#include <QStringEncoder>
#include <climits>
#include <gtest/gtest.h>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace app;
using namespace chart;

namespace {

// Each test gets its own FixtureDir, so an app.ini left by one test never reaches the next. The
// settings functions take the folder as a QString, so `folder` converts the directory's local
// 8-bit path once.
class SettingsFileTest : public ::testing::Test {
protected:
    FixtureDir dir;
    QString folder = QString::fromLocal8Bit(dir.Path());

    // Opening with WriteOnly truncates, so app.ini ends up holding exactly Bytes. A failed open
    // ends only this helper, not the test that called it.
    void Write(const QByteArray &Bytes) {
        QFile f(QString::fromLocal8Bit(dir.Path("app.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Bytes);
    }
    // A file that cannot be opened reads as "(none)", so a missing app.ini fails any comparison
    // with expected content instead of matching an empty file.
    QByteArray Read() {
        QFile f(QString::fromLocal8Bit(dir.Path("app.ini")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    }
};

// Puts a byte-order mark before the UTF-16 text, so the reader has to find the encoding from the
// mark alone.
QByteArray Utf16(const QString &Text, QStringEncoder::Encoding Encoding) {
    QStringEncoder encoder(Encoding, QStringEncoder::Flag::WriteBom);
    return encoder.encode(Text);
}

using Opt = std::optional<int>;
// Short name so that the table rows read `none` wherever a key must stay unset.
constexpr std::nullopt_t none = std::nullopt;

} // namespace

TEST_F(SettingsFileTest, EachKindOfContentLoads) {
    const QString text = "DrawBorder=0\r\nBorderDarken=30\r\nStepAlpha=5\r\nNextLighten=40\r\n";
    // An unset optional means the file left that setting at its default. Across these rows
    // DrawBorder reads false only for the value 0. The first line holding a key wins, even when it
    // is empty ("DrawBorder=" then "DrawBorder=0" still gives true). Spaces around a number are
    // allowed, but spaces around a key make it a different key. Numbers beyond int stick at
    // INT_MAX or INT_MIN.
    const struct {
        const char *What;
        QByteArray Content;
        bool DrawBorder;
        Opt BorderDarken, StepAlpha, NextLighten;
    } cases[] = {
        {"four lines", text.toLatin1(), false, 30, 5, 40},
        {"DrawBorder=1", "DrawBorder=1", true, none, none, none},
        {"DrawBorder=yes", "DrawBorder=yes", true, none, none, none},
        {"empty DrawBorder", "DrawBorder=\r\nDrawBorder=0", true, none, none, none},
        // Clamping is the sliders' work: the file gives what it holds.
        {"out of range", "BorderDarken=250\r\nStepAlpha=-3", true, 250, -3, none},
        {"keys in any case", "stepalpha=20\r\nDRAWBORDER=0", false, none, 20, none},
        {"first line counts", "StepAlpha=7\r\nStepAlpha=9", true, none, 7, none},
        {"line without = skipped", "StepAlpha\r\nStepAlpha=4", true, none, 4, none},
        {"spaced key is another key", " StepAlpha=4\r\nStepAlpha =5", true, none, none, none},
        {"spaces round a number", "BorderDarken= 30 ", true, 30, none, none},
        {"LF and CR line ends", "DrawBorder=0\nStepAlpha=5\rNextLighten=6", false, none, 5, 6},
        {"beyond an int", "BorderDarken=99999999999\r\nStepAlpha=-99999999999", true, INT_MAX, INT_MIN, none},
        // What is no whole number keeps the default; the other keys load.
        {"not a number", "BorderDarken=abc\r\nStepAlpha=1e3\r\nNextLighten=12", true, none, none, 12},
        {"no digits", "BorderDarken=-\r\nStepAlpha=+\r\nNextLighten=0x10", true, none, none, none},
        {"UTF-8 mark", "\xEF\xBB\xBF" + text.toLatin1(), false, 30, 5, 40},
        {"UTF-16 LE mark", Utf16(text, QStringEncoder::Utf16LE), false, 30, 5, 40},
        {"UTF-16 BE mark", Utf16(text, QStringEncoder::Utf16BE), false, 30, 5, 40},
    };
    // Every row overwrites the same app.ini, and SCOPED_TRACE names the row that failed.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        Write(c.Content);
        const TSettingsFileValues v = ReadSettingsFile(folder);
        EXPECT_EQ(v.DrawBorder, c.DrawBorder);
        EXPECT_EQ(v.BorderDarken, c.BorderDarken);
        EXPECT_EQ(v.StepAlpha, c.StepAlpha);
        EXPECT_EQ(v.NextLighten, c.NextLighten);
    }
}

TEST_F(SettingsFileTest, NoFileLeavesEveryDefault) {
    const TSettingsFileValues v = ReadSettingsFile(folder);
    EXPECT_TRUE(v.DrawBorder);
    // An optional converts to bool by has_value, so this checks that nothing was set, not that the
    // values are zero.
    EXPECT_FALSE(v.BorderDarken || v.StepAlpha || v.NextLighten);
    // Reading must not create the file.
    EXPECT_FALSE(dir.Exists("app.ini"));
}

// A save writes the four keys in a fixed order with CRLF ends. The default TLookSettings gives 1,
// 50, 15 and 15. The second save shows that a mark, unknown keys and stray lines from before are
// all dropped, not merged.
TEST_F(SettingsFileTest, SaveWritesExactlyFourLinesWhateverTheFileHeld) {
    QString error;
    ASSERT_TRUE(WriteSettingsFile(folder, TLookSettings{}, error));
    EXPECT_EQ(Read(), "DrawBorder=1\r\nBorderDarken=50\r\nStepAlpha=15\r\nNextLighten=15\r\n");

    Write("\xEF\xBB\xBFOther=1\r\nStepAlpha=3\r\nmore lines\r\nand more\r\n");
    // The braces fill DrawBorder, BorderDarken, StepAlpha and NextLighten in that order, as the
    // expected text shows.
    ASSERT_TRUE(WriteSettingsFile(folder, TLookSettings{false, 100, 0, 50}, error));
    EXPECT_EQ(Read(), "DrawBorder=0\r\nBorderDarken=100\r\nStepAlpha=0\r\nNextLighten=50\r\n");
}

TEST_F(SettingsFileTest, FailedSaveGivesTheCauseAndKeepsTheOldFile) {
    // A folder in the file's place fails even for root.
    FixtureDir blocked;
    // With a directory named app.ini, the save cannot succeed whatever the user's rights.
    blocked.MakeDir("app.ini");
    QString error;
    EXPECT_FALSE(WriteSettingsFile(QString::fromLocal8Bit(blocked.Path()), TLookSettings{}, error));
    EXPECT_FALSE(error.isEmpty());

    // A folder that takes no new file: an existing writable app.ini is
    // rewritten in place; without one, the system's words come back.
    Write("StepAlpha=3\r\n");
    ::chmod(dir.Path().constData(), 0755);
    ::chmod(dir.Path("app.ini").constData(), 0666);
    // A 0755 folder owned by someone else lets the unprivileged user neither create app.ini nor
    // replace it.
    FixtureDir empty;
    ::chmod(empty.Path().constData(), 0755);
    const QString emptyFolder = QString::fromLocal8Bit(empty.Path());
    // The return code says which step went wrong: 1 the in-place rewrite failed, 2 a new file was
    // made where none may be, 3 the message was not the system's text. A result of -1 means no
    // unprivileged user could be found.
    const int rc = RunAsUnprivileged([&] {
        QString e;
        if (!WriteSettingsFile(folder, TLookSettings{}, e)) return 1;
        if (WriteSettingsFile(emptyFolder, TLookSettings{}, e)) return 2;
        return e == "Permission denied" ? 0 : 3;
    });
    if (rc == -1) GTEST_SKIP() << "no unprivileged user";
    EXPECT_EQ(rc, 0);
    // The rewrite in place replaced "StepAlpha=3" with the four default lines.
    EXPECT_EQ(Read(), "DrawBorder=1\r\nBorderDarken=50\r\nStepAlpha=15\r\nNextLighten=15\r\n");
    EXPECT_FALSE(empty.Exists("app.ini"));

    // Read-only app.ini in a writable folder: kept as it is.
    ::chmod(dir.Path().constData(), 0777);
    ::chmod(dir.Path("app.ini").constData(), 0444);
    // The folder is open to all, so a new file could be put in app.ini's place, yet the save must
    // fail and leave the 0444 file's bytes unchanged.
    const int rc2 = RunAsUnprivileged([&] {
        QString e;
        return WriteSettingsFile(folder, TLookSettings{false, 1, 2, 3}, e) ? 1 : 0;
    });
    EXPECT_EQ(rc2, 0);
    EXPECT_EQ(Read(), "DrawBorder=1\r\nBorderDarken=50\r\nStepAlpha=15\r\nNextLighten=15\r\n");
}

// None of these is read: each gives the defaults, peak memory stays low, and the entry's type and
// size are untouched.
TEST_F(SettingsFileTest, WhatIsNotASmallPlainFileKeepsTheDefaultsAndStaysAsItIs) {
    const struct {
        const char *What;
        std::function<void(const QByteArray &Path)> Make;
    } cases[] = {
        {"link to /dev/zero", [](const QByteArray &p) { ASSERT_EQ(::symlink("/dev/zero", p.constData()), 0); }},
        {"FIFO", [](const QByteArray &p) { ASSERT_EQ(::mkfifo(p.constData(), 0644), 0); }},
        {"100 MB file",
         [](const QByteArray &p) {
             QFile f(QString::fromLocal8Bit(p));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("DrawBorder=0\r\n");
             // The resize fills the rest with zero bytes. The expected DrawBorder of true shows
             // that even the readable first line, "DrawBorder=0", is ignored in a file this large.
             ASSERT_TRUE(f.resize(100 * 1000 * 1000));
         }},
        {"folder", [](const QByteArray &p) { ASSERT_EQ(::mkdir(p.constData(), 0755), 0); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        FixtureDir d;
        const QByteArray path = d.Path("app.ini");
        c.Make(path);
        struct stat before, after;
        // lstat rather than stat, so the link itself is checked and not /dev/zero.
        ASSERT_EQ(::lstat(path.constData(), &before), 0);
        struct rusage usage;
        ::getrusage(RUSAGE_SELF, &usage);
        const long peakBefore = usage.ru_maxrss;

        const TSettingsFileValues v = ReadSettingsFile(QString::fromLocal8Bit(d.Path()));
        EXPECT_TRUE(v.DrawBorder);
        EXPECT_FALSE(v.BorderDarken || v.StepAlpha || v.NextLighten);
        ::getrusage(RUSAGE_SELF, &usage);
        // ru_maxrss counts kilobytes here, so the limit is 20 MiB against a 100 MB file.
        EXPECT_LT(usage.ru_maxrss - peakBefore, 20 * 1024) << "kilobytes more at the peak";
        ASSERT_EQ(::lstat(path.constData(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_size, before.st_size);
    }
}

TEST_F(SettingsFileTest, AProgramFolderTheUserCannotWriteSendsTheFileToTheUsersConfiguration) {
    for (const char *folderName : {"installed", "unpacked", "config", "home"}) dir.MakeDir(folderName);
    ::chmod(dir.Path().constData(), 0755);
    ::chmod(dir.Path("installed").constData(), 0755); // root's, as /usr/bin
    for (const char *open : {"unpacked", "config", "home"}) ::chmod(dir.Path(open).constData(), 0777);
    const QString installed = QString::fromLocal8Bit(dir.Path("installed"));
    const QString unpacked = QString::fromLocal8Bit(dir.Path("unpacked"));
    const QString config = QString::fromLocal8Bit(dir.Path("config"));
    // While XDG_CONFIG_HOME is set, a program folder the user can write stays the settings folder,
    // and one the user cannot write maps to $XDG_CONFIG_HOME/pelmora. The save must create that
    // folder (code 3), and a read back of it must find StepAlpha 2 (code 4). Once XDG_CONFIG_HOME
    // is unset, the choice falls back to $HOME/.config/pelmora (code 5).
    const int rc = RunAsUnprivileged([&] {
        qputenv("XDG_CONFIG_HOME", config.toLocal8Bit());
        if (SettingsFolderBeside(unpacked) != unpacked) return 1;
        const QString chosen = SettingsFolderBeside(installed);
        if (chosen != config + "/pelmora") return 2;
        QString e;
        if (!WriteSettingsFile(chosen, TLookSettings{false, 1, 2, 3}, e)) return 3; // makes its folder
        if (ReadSettingsFile(chosen).StepAlpha != 2) return 4;
        qunsetenv("XDG_CONFIG_HOME");
        qputenv("HOME", dir.Path("home"));
        return SettingsFolderBeside(installed) == QString::fromLocal8Bit(dir.Path("home/.config/pelmora")) ? 0 : 5;
    });
    if (rc == -1) GTEST_SKIP() << "no unprivileged user";
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(dir.Exists("config/pelmora/app.ini"));
    EXPECT_FALSE(dir.Exists("installed/app.ini"));
    // Root may write beside the program, so its file stays there.
    EXPECT_EQ(SettingsFolderBeside(installed), installed);
}
