// The installed tree, in a temporary prefix and under DESTDIR, checked by
// the desktop's own validators; and the Debian package made from it.
#include <Fixture.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// The application id comes from a compile definition and names the desktop entry, the metainfo
// file and the icons.
const QString id = QStringLiteral(PELMORA_APP_ID);

struct Result {
    int ExitCode;
    // The two streams arrive merged, so a tool's messages keep their order.
    QString Output; // standard output and error together
};

// Runs a tool and waits up to 120 seconds. A timeout, crash or failed start gives exit code -1
// with Qt's error text, so the caller's exit-code check fails and shows why.
Result RunTool(const QString &Program, const QStringList &Arguments, const QByteArray &DestDir = {}) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    // With no DestDir the child keeps the inherited environment unchanged. Otherwise DESTDIR is
    // added to a copy of it.
    if (!DestDir.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DESTDIR", QString::fromLocal8Bit(DestDir));
        p.setProcessEnvironment(env);
    }
    p.start(Program, Arguments);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit) return {-1, p.errorString()};
    return {p.exitCode(), QString::fromLocal8Bit(p.readAll())};
}

// Everything an installed copy needs, under Prefix.
void ExpectInstalledTree(const QString &Prefix) {
    SCOPED_TRACE(qPrintable(Prefix));
    const Result version = RunTool(Prefix + "/bin/pelmora", {"--version"});
    EXPECT_EQ(version.ExitCode, 0);
    // The whole output must be this one line, newline included.
    EXPECT_EQ(version.Output, "Pelmora " PELMORA_VERSION "\n");
    const Result scanVersion = RunTool(Prefix + "/bin/pelmora-scan", {"--version"});
    EXPECT_EQ(scanVersion.ExitCode, 0);
    EXPECT_EQ(scanVersion.Output, "pelmora-scan " PELMORA_VERSION "\n");

    const QString desktop = Prefix + "/share/applications/" + id + ".desktop";
    QFile entry(desktop);
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QByteArray text = entry.readAll();
    // The newline makes each match end where the line ends, so, for example, extra arguments after
    // %F would fail it.
    for (const QByteArray &line :
         {QByteArray("Exec=pelmora %F"), QByteArray("MimeType=inode/directory;"), "Icon=" + id.toLatin1()})
        EXPECT_TRUE(text.contains(line + '\n')) << line.constData();
    const Result entryCheck = RunTool("desktop-file-validate", {desktop});
    EXPECT_EQ(entryCheck.ExitCode, 0) << qPrintable(entryCheck.Output);
    // The validator must print nothing, so warnings fail the test as well as errors.
    EXPECT_EQ(entryCheck.Output, QString());

    const Result metaCheck =
        RunTool("appstreamcli", {"validate", "--no-net", Prefix + "/share/metainfo/" + id + ".metainfo.xml"});
    EXPECT_EQ(metaCheck.ExitCode, 0) << qPrintable(metaCheck.Output);

    // A missing or unreadable icon loads as a null image, whose size cannot match.
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        const QImage icon(QStringLiteral("%1/share/icons/hicolor/%2x%2/apps/%3.png").arg(Prefix).arg(size).arg(id));
        EXPECT_EQ(icon.size(), QSize(size, size)) << size;
    }
}

} // namespace

TEST(Install, TheTreeIsCompleteUnderAPrefixAndUnderDestDir) {
    FixtureDir dir;
    const QString prefix = QString::fromLocal8Bit(dir.Path("prefix"));
    // CMAKE_COMMAND and BUILD_DIR are compile definitions naming the build that is installed.
    const Result install = RunTool(CMAKE_COMMAND, {"--install", BUILD_DIR, "--prefix", prefix});
    ASSERT_EQ(install.ExitCode, 0) << qPrintable(install.Output);
    ExpectInstalledTree(prefix);

    // With DESTDIR set to dir/stage and prefix /usr, the files land under stage/usr. That staged
    // tree must also run and validate.
    const Result staged = RunTool(CMAKE_COMMAND, {"--install", BUILD_DIR, "--prefix", "/usr"}, dir.Path("stage"));
    ASSERT_EQ(staged.ExitCode, 0) << qPrintable(staged.Output);
    ExpectInstalledTree(QString::fromLocal8Bit(dir.Path("stage/usr")));
}

TEST(Install, TheDebianPackageAsksForQtAndTheFonts) {
    FixtureDir dir;
    const QString out = QString::fromLocal8Bit(dir.Path());
    // -B puts the package into the temporary folder instead of the build tree.
    const Result pack = RunTool(CPACK_COMMAND, {"-G", "DEB", "-B", out, "--config", BUILD_DIR "/CPackConfig.cmake"});
    ASSERT_EQ(pack.ExitCode, 0) << qPrintable(pack.Output);
    // The file name is built from the version and the architecture dpkg reports; trimmed() drops
    // its newline.
    const QString deb =
        out + "/pelmora_" PELMORA_VERSION "_" + RunTool("dpkg", {"--print-architecture"}).Output.trimmed() + ".deb";
    const QString depends = RunTool("dpkg-deb", {"--field", deb, "Depends"}).Output;
    for (const char *package : {"libqt6widgets6", "libqt6gui6", "libqt6core6", "fonts-liberation"})
        EXPECT_TRUE(depends.contains(package)) << package << " in " << qPrintable(depends);
    // A native Wayland window needs Qt's plugin, which the libraries do not pull in.
    EXPECT_TRUE(RunTool("dpkg-deb", {"--field", deb, "Recommends"}).Output.contains("qt6-wayland"));
    // dpkg-deb lists the contents with paths starting "./", hence the prefixes below.
    const QString files = RunTool("dpkg-deb", {"--contents", deb}).Output;
    for (const QString &path :
         {QStringLiteral("./usr/bin/pelmora"), QStringLiteral("./usr/bin/pelmora-scan"),
          "./usr/share/applications/" + id + ".desktop", "./usr/share/metainfo/" + id + ".metainfo.xml",
          "./usr/share/icons/hicolor/256x256/apps/" + id + ".png"})
        EXPECT_TRUE(files.contains(path)) << qPrintable(path);
}
