// Removal on real folders: what goes, what stays, links left whole, odd
// names, and the single message at the first failure.

#include <Fixture.h>
#include "platform/Names.h"
#include "app/Removal.h"

#include "platform/FileSystem.h"

#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace app;

namespace {

class RemovalTest : public ::testing::Test {
protected:
    FixtureDir dir;
    DriveTableScope drive{"T=" + dir.Path()};
    QStringList messages;
    TRemovalMessage collect = [this](const QString &Text) { messages << Text; };

    // The Windows-form path of a fixture path given in native bytes.
    static QString T(const QByteArray &Relative) {
        QString path = QStringLiteral("T:");
        for (const QByteArray &part : Relative.split('/')) path += u'\\' + platform::NativeNameToString(part);
        return path;
    }
    void ReadOnly(const QByteArray &Relative) { ::chmod(dir.Path(Relative).constData(), 0444); }
};

} // namespace

TEST_F(RemovalTest, FolderGoesWithEverythingInsideButLinkTargetsKeepTheirContents) {
    dir.MakeFile("outside/keep.txt", 5);
    dir.MakeFile("outside/inner/deep.txt", 7);
    dir.MakeFile("victim/plain.txt", 10);
    dir.MakeFile("victim/read-only.txt", 10);
    ReadOnly("victim/read-only.txt");
    dir.MakeFile("victim/.hidden", 3);
    dir.MakeFile("victim/sub/.hidden-read-only", 3);
    ReadOnly("victim/sub/.hidden-read-only");
    dir.MakeFile("victim/sub/deeper/f", 1);
    dir.MakeDir("victim/empty");
    dir.MakeLink("victim/folder-link", dir.Path("outside"));
    dir.MakeLink("victim/sub/relative-link", "../../outside/inner");
    dir.MakeLink("victim/file-link", dir.Path("outside/keep.txt"));
    dir.MakeLink("victim/dangling", "nowhere");

    EXPECT_EQ(RemoveElement(T("victim"), true, collect), TRemoval::Done);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_FALSE(dir.Exists("victim"));
    for (const char *kept : {"outside/keep.txt", "outside/inner/deep.txt"}) EXPECT_TRUE(dir.Exists(kept)) << kept;
}

TEST_F(RemovalTest, ChosenLinkGoesAloneWhateverItIsShownAs) {
    dir.MakeFile("outside/keep.txt", 5);
    const struct {
        const char *Link;
        const char *Target;
        bool ShownAsFolder;
    } cases[] = {
        {"folder-link", "outside", true},
        // Found where a file was expected, a link to a folder is removed as a folder.
        {"folder-link-as-file", "outside", false},
        {"file-link", "outside/keep.txt", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Link);
        dir.MakeLink(c.Link, dir.Path(c.Target));
        EXPECT_EQ(RemoveElement(T(c.Link), c.ShownAsFolder, collect), TRemoval::Done);
        EXPECT_FALSE(dir.Exists(c.Link));
        EXPECT_TRUE(dir.Exists("outside/keep.txt"));
    }
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(RemovalTest, ReadOnlyFileChosenItselfStaysAndIsReported) {
    dir.MakeFile("ro.txt", 4);
    ReadOnly("ro.txt");
    EXPECT_EQ(RemoveElement(T("ro.txt"), false, collect), TRemoval::NothingRemoved);
    EXPECT_EQ(messages, QStringList{"Error Remove File\rT:\\ro.txt\rAccess is denied"});
    EXPECT_TRUE(dir.Exists("ro.txt"));
}

TEST_F(RemovalTest, OddNamesRemoveTheirOwnEntryAndNoLookAlike) {
    // Each odd name beside the entry a careless mapping would hit instead.
    const struct {
        QByteArray Name, LookAlike;
    } cases[] = {
        {"back\\slash", "back/slash"},
        {"bad\xff", "bad\xef\xbf\xbd"},                                   // U+FFFD, the lossy decoding
        {"\xd0\xa4\xd0\xb0\xd0\xb9\xd0\xbb", "\xd0\xa4\xd0\xb0\xd0\xb9"}, // Cyrillic
        {"\xef\x9c\x80", ""},                                             // U+F700 itself, the escape base
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name.toHex().toStdString());
        const bool lookAlike = !c.LookAlike.isEmpty();
        // As a file, and as a folder holding a file of the same name.
        dir.MakeFile("files/" + c.Name, 1);
        dir.MakeFile("folders/" + c.Name + "/" + c.Name, 1);
        if (lookAlike) {
            dir.MakeFile("files/" + c.LookAlike, 1);
            dir.MakeFile("folders/" + c.LookAlike + "/keep", 1);
        }
        EXPECT_EQ(RemoveElement(T("files/" + c.Name), false, collect), TRemoval::Done);
        EXPECT_EQ(RemoveElement(T("folders/" + c.Name), true, collect), TRemoval::Done);
        EXPECT_FALSE(dir.Exists("files/" + c.Name));
        EXPECT_FALSE(dir.Exists("folders/" + c.Name));
        if (lookAlike) {
            EXPECT_TRUE(dir.Exists("files/" + c.LookAlike));
            EXPECT_TRUE(dir.Exists("folders/" + c.LookAlike + "/keep"));
        }
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

namespace {

// The names of a folder's entries in the order the file system lists them.
QStringList ListingOrder(const QString &Folder) {
    QStringList names;
    platform::TSearchRec rec;
    if (platform::FindFirst(Folder + "\\*.*", platform::faAnyFile, rec) != 0) return names;
    do
        if (rec.Name != u"." && rec.Name != u"..") names << rec.Name;
    while (platform::FindNext(rec) == 0);
    platform::FindClose(rec);
    return names;
}

} // namespace

TEST_F(RemovalTest, FirstFailureStopsTheRemovalWithOneMessage) {
    // Root removes anything: the removal runs as an unprivileged user, who
    // may change every folder here but the locked one.
    const struct {
        const char *What;
        QByteArray Blocked;  // what cannot be removed
        QByteArray Locked;   // the folder that holds it, made read-only
        QByteArray Blocker;  // the entry of "victim" it lies in
        const char *Message; // the one message
    } cases[] = {
        {"file", "victim/locked/f.txt", "victim/locked", "locked",
         "Error Remove File\rT:\\victim\\locked\\f.txt\rAccess is denied"},
        {"folder", "victim/outer/locked/inner", "victim/outer/locked", "outer",
         "Error Remove Directory\rT:\\victim\\outer\\locked\\inner\rAccess is denied"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        FixtureDir d;
        DriveTableScope t("T=" + d.Path());
        for (const char *name : {"a.txt", "c.txt", "e.txt"}) d.MakeFile(QByteArray("victim/") + name, 1);
        for (const char *name : {"b", "d"}) d.MakeFile(QByteArray("victim/") + name + "/x", 1);
        if (c.Blocked.endsWith(".txt"))
            d.MakeFile(c.Blocked, 1);
        else
            d.MakeDir(c.Blocked);
        d.MakeFile("elsewhere/keep", 1);
        d.MakeFile("messages");
        ::chmod(d.Path("messages").constData(), 0666);
        QDirIterator folders(QString::fromLocal8Bit(d.Path()), QDir::Dirs | QDir::NoDotAndDotDot,
                             QDirIterator::Subdirectories);
        ::chmod(d.Path().constData(), 0777);
        while (folders.hasNext()) ::chmod(folders.next().toLocal8Bit().constData(), 0777);
        ::chmod(d.Path(c.Locked).constData(), 0555);
        const QStringList order = ListingOrder("T:\\victim");

        const int rc = RunAsUnprivileged([&] {
            QFile out(QString::fromLocal8Bit(d.Path("messages")));
            if (!out.open(QIODevice::WriteOnly | QIODevice::Append)) return 2;
            const TRemoval removal =
                RemoveElement("T:\\victim", true, [&](const QString &Text) { out.write(Text.toUtf8() + '\n'); });
            return removal == TRemoval::Done ? 1 : 0;
        });
        if (rc == -1) GTEST_SKIP() << "no unprivileged user";
        ASSERT_EQ(rc, 0);
        QFile in(QString::fromLocal8Bit(d.Path("messages")));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(in.readAll()), QString::fromLatin1(c.Message) + '\n');

        // Entries listed before the blocker are gone, those after it untouched.
        const qsizetype at = order.indexOf(QString::fromLatin1(c.Blocker));
        ASSERT_GE(at, 0);
        for (qsizetype i = 0; i < order.size(); ++i)
            EXPECT_EQ(d.Exists("victim/" + order[i].toLatin1()), i >= at) << order[i].toStdString();
        EXPECT_TRUE(d.Exists(c.Blocked));
        EXPECT_TRUE(d.Exists("elsewhere/keep"));
    }
}
