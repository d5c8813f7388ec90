// TFileInfo on real files: version blocks of this program's executables and
// of Windows executables, name parts, size, attributes, times, Execute.

#include "PeFile.h"
#include "TimeZone.h"

#include "platform/Errors.h"
#include <Fixture.h>
#include "platform/OSError.h"
#include "platform/PathMapping.h"
#include "fileinfo/UFileInfo.h"

#include <QDate>
#include <QFileInfo>
#include <QTemporaryFile>
#include <fcntl.h>
#include <sys/stat.h>

using namespace fileinfo;

namespace {

// A drive T: over a fixture folder.
struct Drive {
    // Dir is declared first, so it is built before Table reads its path and is destroyed after the
    // drive mapping is gone.
    FixtureDir Dir;
    DriveTableScope Table{"T=" + Dir.Path()};
    // Copies a file from a host path into the fixture folder under the name To; a failed ASSERT
    // here returns only from Copy, not from the test.
    void Copy(const char *From, const QByteArray &To) const {
        ASSERT_TRUE(QFile::copy(From, QString::fromLocal8Bit(Dir.Path(To))));
    }
};

// The project's version as four numbers.
QString projectVersion() {
    QString v = QStringLiteral(PROJECT_VERSION_TEXT);
    while (v.count(u'.') < 3) v += QStringLiteral(".0");
    return v;
}

} // namespace

// Maps drive X to the folder of the running test binary, so GetModuleFileName returns "X:\" plus
// the binary's name. Reading that file must give the project version, padded to four numbers, and
// the type Application.
TEST(FileInfo, ProgramsOwnExecutableCarriesTheProjectVersion) {
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    DriveTableScope drives("X=" + QFile::encodeName(self.canonicalPath()));
    const QString exe = platform::GetModuleFileName();
    ASSERT_EQ(exe, QStringLiteral("X:\\") + self.canonicalFilePath().section(u'/', -1));
    TFileInfo info(exe);
    EXPECT_EQ(info.VersionString(), projectVersion());
    EXPECT_EQ(info.FileType(), QStringLiteral("Application"));
}

TEST(FileInfo, VersionOfAnExecutableWithProductAndFileVersions) {
    Drive t;
    t.Copy(VERSIONED_EXE, "tool");
    TFileInfo info(QStringLiteral("T:\\tool"));
    EXPECT_EQ(info.VersionString(), QStringLiteral("3.8.0.0")); // the product version, not the file version 1.2.3.4
    EXPECT_EQ(info.OS(), QStringLiteral("Win32 or Windows NT"));
    EXPECT_EQ(info.FileType(), QStringLiteral("Application"));
    EXPECT_TRUE(info.isPreRelease());
    EXPECT_FALSE(info.isDebugBuild());
}

// A file without a version block gives empty strings and false flags instead of an error, whether
// it is an executable, a text file or a folder.
TEST(FileInfo, FilesWithoutVersionInformation) {
    Drive t;
    t.Copy(PLAIN_EXE, "plain");
    t.Dir.MakeFile("notes.txt", 100);
    t.Dir.MakeDir("folder");
    for (const char *name : {"T:\\plain", "T:\\notes.txt", "T:\\folder"}) {
        SCOPED_TRACE(name);
        TFileInfo info(QString::fromLatin1(name));
        EXPECT_EQ(info.VersionString(), QString());
        EXPECT_EQ(info.OS(), QString());
        EXPECT_EQ(info.FileType(), QString());
        EXPECT_FALSE(info.isDebugBuild());
        EXPECT_FALSE(info.isPreRelease());
        EXPECT_FALSE(info.isPrivateBuild());
        EXPECT_FALSE(info.isSpecialBuild());
    }
}

// Each case writes a synthetic Windows executable whose version block is built from Fields, in
// PE32+ or PE32 layout. It then checks the four numbers, the OS text, the type text and the four
// flags read back from it.
TEST(FileInfo, WindowsExecutablesFieldsAndFlags) {
    using platform::TVersionFields;
    struct Case {
        bool Pe32Plus;
        TVersionFields Fields;
        const char *Version, *OS, *Type;
        bool Debug, PreRelease, Private, Special;
    };
    const Case cases[] = {
        {true,
         {.Product = {2, 5, 0, 7}, .File = {9, 9, 9, 9}, .Flags = 0x2B, .OS = 0x10004, .Type = 2},
         "2.5.0.7",
         "32 bit Windows",
         "Dynamic Link Library (DLL)",
         true,
         true,
         true,
         true},
        // The debug bit without its bit in the mask does not count.
        {false,
         {.Product = {65535, 1, 2, 65535},
          .File = {},
          .FlagsMask = 0x3E,
          .Flags = 0x01,
          .OS = 0x30003,
          .Type = 3,
          .Subtype = 4},
         "65535.1.2.65535",
         "32 bit OS/2",
         "Device Driver - Display",
         false,
         false,
         false,
         false},
        {true,
         {.Product = {1}, .File = {}, .OS = 0x12345, .Type = 4, .Subtype = 9},
         "1.0.0.0",
         "Unknown OS",
         "Font File - Unknown",
         false,
         false,
         false,
         false},
        {false,
         {.Product = {1}, .File = {}, .Type = 6},
         "1.0.0.0",
         "Win32 or Windows NT",
         "Unknown File Type",
         false,
         false,
         false,
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Version);
        Drive t;
        // Each case gets a fresh Drive, so lib.dll is written into a new folder every time.
        WriteFile(t.Dir.Path("lib.dll"), PeWithVersion(platform::MakeVersionBlock(c.Fields), c.Pe32Plus));
        TFileInfo info(QStringLiteral("T:\\lib.dll"));
        EXPECT_EQ(info.VersionString(), QString::fromLatin1(c.Version));
        EXPECT_EQ(info.OS(), QString::fromLatin1(c.OS));
        EXPECT_EQ(info.FileType(), QString::fromLatin1(c.Type));
        EXPECT_EQ(info.isDebugBuild(), c.Debug);
        EXPECT_EQ(info.isPreRelease(), c.PreRelease);
        EXPECT_EQ(info.isPrivateBuild(), c.Private);
        EXPECT_EQ(info.isSpecialBuild(), c.Special);
    }
}

// FileExt is the last dot-suffix and Path keeps the trailing backslash. A name that starts with a
// dot is all extension, so ".profile" has an empty name, and DosFileName is empty for every case.
TEST(FileInfo, NameParts) {
    Drive t;
    struct Case {
        QByteArray File;
        const char *FileName, *Ext, *Name;
    };
    const Case cases[] = {
        {"sub/report.tar.gz", "report.tar.gz", ".gz", "report.tar"},
        {"sub/data.gz.gz", "data.gz.gz", ".gz", "data"}, // the first occurrence of the extension counts
        {"sub/README", "README", "", "README"},
        {"sub/.profile", ".profile", ".profile", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.FileName);
        t.Dir.MakeFile(c.File);
        TFileInfo info(QStringLiteral("T:\\sub\\") + QString::fromLatin1(c.FileName));
        EXPECT_EQ(info.Path(), QStringLiteral("T:\\sub\\"));
        EXPECT_EQ(info.FileName(), QString::fromLatin1(c.FileName));
        EXPECT_EQ(info.FileExt(), QString::fromLatin1(c.Ext));
        EXPECT_EQ(info.name(), QString::fromLatin1(c.Name));
        EXPECT_EQ(info.DosFileName(), QString());
    }
}

TEST(FileInfo, SizeIsTheLow32BitsAndAttributesComeFromTheEntry) {
    Drive t;
    struct Case {
        QByteArray File;
        int64_t Size;
        int32_t Shown;
    };
    // FileSize keeps the low 32 bits as a signed number. 5 GiB is 5 x 2^30, and dropping 2^32
    // leaves 2^30. 3 GiB is 0xC0000000, which reads back as -2^30.
    const Case cases[] = {{"small", 1234, 1234}, {"5gib", 5LL << 30, 1 << 30}, {"3gib", 3LL << 30, -(1 << 30)}};
    for (const Case &c : cases) {
        t.Dir.MakeFile(c.File, c.Size);
        EXPECT_EQ(TFileInfo(QStringLiteral("T:\\") + QString::fromLatin1(c.File)).FileSize(), c.Shown) << c.File.data();
    }
    t.Dir.MakeDir("folder");
    // A leading dot makes the file hidden. Plain files and dot-files count as archive, folders do
    // not.
    t.Dir.MakeFile(".hidden");
    const TFileInfo folder(QStringLiteral("T:\\folder")), hidden(QStringLiteral("T:\\.hidden")),
        plain(QStringLiteral("T:\\small"));
    EXPECT_TRUE(folder.isDirectory());
    EXPECT_FALSE(folder.isArchive());
    EXPECT_TRUE(hidden.isHidden());
    EXPECT_TRUE(hidden.isArchive());
    EXPECT_FALSE(plain.isHidden());
    EXPECT_FALSE(plain.isDirectory());
    EXPECT_FALSE(plain.isSystemFile());
    EXPECT_FALSE(plain.isVolumeId());
}

TEST(FileInfo, TimesAreLocalDateTimes) {
    Drive t;
    t.Dir.MakeFile("dated");
    // 2021-06-15 12:34:56.789 UTC written, 2001-02-03 04:05:06 UTC read.
    const timespec times[2] = {{981173106, 0}, {1623760496, 789000000}};
    ASSERT_EQ(::utimensat(AT_FDCWD, t.Dir.Path("dated").constData(), times, 0), 0);
    const TimeZoneScope zone("PLT-3"); // three hours east of UTC, without daylight saving
    const TFileInfo info(QStringLiteral("T:\\dated"));
    // Times are day counts from 1899-12-30 with the time of day as the fraction. 12:34:56.789 UTC
    // is 15:34:56.789 in a zone three hours east, and 04:05:06 UTC becomes 07:05:06. A tolerance
    // of 1e-8 day is under a millisecond, so milliseconds must survive.
    const double epoch = double(QDate(1899, 12, 30).daysTo(QDate(2021, 6, 15)));
    EXPECT_NEAR(info.LastWritten(), epoch + (15 * 3600 + 34 * 60 + 56.789) / 86400, 1e-8);
    EXPECT_NEAR(info.LastAccessed(), QDate(1899, 12, 30).daysTo(QDate(2001, 2, 3)) + (7 * 3600 + 5 * 60 + 6) / 86400.0,
                1e-8);
    EXPECT_GT(info.CreationTime(), 40000); // some day after 2009
}

// A missing file and a missing folder on the path give different error codes, and the exception's
// text must contain the system message for that code.
TEST(FileInfo, MissingFileRaisesTheSystemError) {
    Drive t;
    for (const auto &[name, code] : {std::pair{"T:\\missing.txt", platform::ERROR_FILE_NOT_FOUND},
                                     std::pair{"T:\\no\\such\\file", platform::ERROR_PATH_NOT_FOUND}}) {
        try {
            TFileInfo info{QString::fromLatin1(name)};
            // Reached only when the constructor did not throw.
            ADD_FAILURE() << name << " was found";
        } catch (const platform::EOSError &e) {
            EXPECT_EQ(e.ErrorCode, code) << name;
            EXPECT_NE(QString::fromStdString(e.what()).indexOf(platform::SysErrorMessage(code)), -1) << e.what();
        }
    }
}

TEST(FileInfo, ExecuteHandsTheFileToTheShell) {
    Drive t;
    t.Dir.MakeFile("docs/manual.pdf");
    QTemporaryFile log;
    ASSERT_TRUE(log.open());
    // The variable names the temporary log that Execute writes to, so the test can read which
    // command and which host path were handed to the shell.
    qputenv("PELMORA_SHELL_LOG", QFile::encodeName(log.fileName()));
    TFileInfo info(QStringLiteral("T:\\docs\\manual.pdf"));
    // A result above 32 is the success range the test requires; the logged line shows the drive
    // path T:\docs mapped back to the fixture folder.
    EXPECT_GT(info.Execute(), 32);
    EXPECT_EQ(log.readAll(), "xdg-open\t" + t.Dir.Path("docs/manual.pdf") + '\n');

    // Gone since: the shell's failure in the program's words.
    ASSERT_TRUE(QFile::remove(QString::fromLocal8Bit(t.Dir.Path("docs/manual.pdf"))));
    try {
        // Once the file is removed, Execute must throw a runtime_error carrying the program's own
        // message text.
        info.Execute();
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error &e) {
        EXPECT_EQ(QString::fromStdString(e.what()), QStringLiteral("Указанный файл не найден."));
    }
    // Nothing new appears in the log, so the shell command is not run for a missing file.
    EXPECT_EQ(log.readAll(), QByteArray());
    // Unset so that later tests do not write to a log that is about to be deleted.
    qunsetenv("PELMORA_SHELL_LOG");
}
