// Removal under attack: whatever happens on the disk while Remove runs,
// nothing outside the chosen folder is deleted or changed. Every case has a
// drive folder with the chosen folder in it, and folders beside it (inside
// the drive and outside it) whose every entry is checked afterwards.

#include <Fixture.h>
#include "app/Removal.h"

#include "platform/FileSystem.h"

#include <QCryptographicHash>
#include <QFile>
#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <ftw.h>
#include <gtest/gtest.h>
#include <map>
#include <pwd.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace app;

namespace {

// What an entry outside the chosen folder must keep. Entries are known by
// inode, so one that a hostile exchange moved is still found.
struct Kept {
    // Only used in failure messages: entries are matched by (device, inode), so an entry that was
    // moved is still found under another path.
    QByteArray Where; // where it was first seen, for messages
    mode_t Mode;
    // Holds a SHA-256 digest for a regular file and the target for a symlink. It is empty for
    // folders and other kinds, and for a file that could not be opened; both snapshots are taken
    // the same way, so the comparison still holds.
    QByteArray Content; // a file's digest, a link's target
};
using Snapshot = std::map<std::pair<dev_t, ino_t>, Kept>;

// Every entry under Root, except those under Skip (the chosen folder).
Snapshot Take(const QByteArray &Root, const QByteArray &Skip) {
    // nftw takes a plain function pointer, so the lambda cannot capture anything; the result map
    // and the skip prefix reach it through these statics. Because of them, Take cannot be run from
    // two threads at once.
    static Snapshot *out;
    static QByteArray skip;
    Snapshot result;
    out = &result;
    skip = Skip;
    ::nftw(
        Root.constData(),
        [](const char *path, const struct stat *st, int, FTW *) {
            const QByteArray p(path);
            // An empty Skip skips nothing. The check adds '/' to the prefix, so a sibling such as
            // "victim2" is not skipped along with "victim".
            if (!skip.isEmpty() && (p == skip || p.startsWith(skip + '/'))) return 0;
            QByteArray content;
            if (S_ISREG(st->st_mode)) {
                QFile f(QString::fromLocal8Bit(p));
                if (f.open(QIODevice::ReadOnly))
                    content = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
            } else if (S_ISLNK(st->st_mode)) {
                char target[4096];
                // readlink does not add a terminator, so only n bytes are kept; a failure (-1)
                // leaves the content empty.
                const ssize_t n = ::readlink(path, target, sizeof target);
                content = QByteArray(target, n > 0 ? int(n) : 0);
            }
            // emplace keeps the first record for a key, so two hard links to one inode give a
            // single entry, and Where is whichever path nftw reached first.
            out->emplace(std::pair(st->st_dev, st->st_ino), Kept{p, st->st_mode, content});
            return 0;
        },
        32, FTW_PHYS);
    return result;
}

// Each entry of Before is still somewhere under Root, with its mode and content.
void ExpectKept(const Snapshot &Before, const QByteArray &Root) {
    // The later snapshot skips nothing, so an entry counts as kept wherever it now lies under
    // Root.
    const Snapshot after = Take(Root, {});
    for (const auto &[id, kept] : Before) {
        const auto it = after.find(id);
        // An entry that is missing was deleted or moved out of Root; the loop goes on so every
        // loss is reported.
        if (it == after.end()) {
            ADD_FAILURE() << "gone: " << kept.Where.constData();
            continue;
        }
        EXPECT_EQ(it->second.Mode, kept.Mode) << kept.Where.constData();
        EXPECT_EQ(it->second.Content, kept.Content) << kept.Where.constData();
    }
}

// Each test gets a fresh folder with drive T mapped to its "drive" subfolder, so "T:\victim" is
// the chosen folder.
class HostileRemovalTest : public ::testing::Test {
protected:
    FixtureDir dir;
    // Built after dir, following the order of the members, so dir.Path is ready when this runs.
    DriveTableScope drive{"T=" + dir.Path("drive")};
    QStringList messages;
    // Stores each removal message, so tests can count and match them.
    TRemovalMessage collect = [this](const QString &Text) { messages << Text; };

    void SetUp() override {
        dir.MakeFile("drive/victim/plain.txt", 10);
        dir.MakeFile("drive/beside/keep.txt", 5);
        dir.MakeFile("outside/keep.txt", 7);
        // A read-only file outside the drive. Later tests give it hard links inside the victim,
        // and its 0444 mode must survive.
        dir.MakeFile("outside/read-only.txt", 3);
        ::chmod(dir.Path("outside/read-only.txt").constData(), 0444);
    }
    void Write(const QByteArray &Relative, const QByteArray &Content) {
        dir.MakeFile(Relative);
        QFile f(QString::fromLocal8Bit(dir.Path(Relative)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Content);
    }
    // Records everything in the fixture except the victim: drive/beside and all of outside.
    Snapshot Outside() { return Take(dir.Path(), dir.Path("drive/victim")); }
};

// The hard link shares its inode with the read-only file outside. Deleting the name must not alter
// the inode's mode, and ExpectKept would see such a change because it finds entries by inode.
TEST_F(HostileRemovalTest, HardLinkToAReadOnlyFileOutsideLeavesItsModeAlone) {
    ASSERT_EQ(::link(dir.Path("outside/read-only.txt").constData(), dir.Path("drive/victim/hard").constData()), 0);
    const Snapshot before = Outside();
    EXPECT_EQ(RemoveElement("T:\\victim", true, collect), TRemoval::Done);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_FALSE(dir.Exists("drive/victim"));
    ExpectKept(before, dir.Path());
}

TEST_F(HostileRemovalTest, FailedRemovalChangesNoModeOfWhatStays) {
    dir.MakeFile("drive/victim/stuck/inside.txt", 2);
    for (const char *name : {"drive/victim/ro-1.txt", "drive/victim/stuck/ro-2.txt"}) {
        dir.MakeFile(name, 1);
        ::chmod(dir.Path(name).constData(), 0444);
    }
    ASSERT_EQ(::link(dir.Path("outside/read-only.txt").constData(), dir.Path("drive/victim/hard").constData()), 0);
    const ImmutableScope frozen(dir.Path("drive/victim/stuck"));
    // When the folder cannot be frozen, the failure this test needs cannot be produced.
    if (!frozen.Applied()) GTEST_SKIP() << "no immutable folders here";
    const Snapshot before = Outside();
    // Outside skips the whole victim, so the frozen folder is recorded separately. For example,
    // ro-2.txt must still be 0444 after the failed removal.
    const Snapshot stuck = Take(dir.Path("drive/victim/stuck"), {});

    EXPECT_NE(RemoveElement("T:\\victim", true, collect), TRemoval::Done);
    ASSERT_EQ(messages.size(), 1);
    // The single message names the frozen folder, not the files under it.
    EXPECT_TRUE(messages[0].contains(QStringLiteral("T:\\victim\\stuck\\"))) << messages[0].toStdString();
    ExpectKept(before, dir.Path());
    ExpectKept(stuck, dir.Path());
}

TEST_F(HostileRemovalTest, DriveFolderMovedAwayAndMadeAnewIsResolvedAgain) {
    // Reads the attributes of T:\victim once before the drive folder is moved.
    EXPECT_NE(platform::GetFileAttributes("T:\\victim"), platform::INVALID_FILE_ATTRIBUTES);
    ASSERT_EQ(::rename(dir.Path("drive").constData(), dir.Path("outside/old-drive").constData()), 0);
    dir.MakeFile("drive/victim/new.txt", 1);
    const Snapshot before = Outside();
    EXPECT_EQ(RemoveElement("T:\\victim", true, collect), TRemoval::Done);
    EXPECT_FALSE(dir.Exists("drive/victim"));
    // The old victim now lies outside the drive and must stay whole.
    EXPECT_TRUE(dir.Exists("outside/old-drive/victim/plain.txt"));
    ExpectKept(before, dir.Path());
}

TEST_F(HostileRemovalTest, DriveFolderSwappedForALinkIsNotFollowed) {
    EXPECT_NE(platform::GetFileAttributes("T:\\victim"), platform::INVALID_FILE_ATTRIBUTES);
    dir.MakeFile("outside/victim/keep.txt", 4);
    ASSERT_EQ(::rename(dir.Path("drive").constData(), dir.Path("away").constData()), 0);
    dir.MakeLink("drive", dir.Path("outside"));
    // drive is now a link into outside, so only outside is recorded; the victim reached through
    // the link must survive.
    const Snapshot before = Take(dir.Path("outside"), {});
    EXPECT_EQ(RemoveElement("T:\\victim", true, collect), TRemoval::NothingRemoved);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].endsWith(QStringLiteral("The device is not ready"))) << messages[0].toStdString();
    ExpectKept(before, dir.Path("outside"));
}

TEST_F(HostileRemovalTest, FolderExchangedMidRemovalIsNeverEnteredByName) {
    // Enough files that the removal is still inside "sub" when the exchange comes.
    constexpr int files = 5000;
    // 5000 entries keep the removal busy inside sub long enough for the other thread to act.
    for (int i = 0; i < files; ++i) dir.MakeFile("drive/victim/sub/f" + QByteArray::number(i), 1);
    // Each file gets different content, so a file that was emptied or swapped shows up as a
    // different digest.
    for (int i = 0; i < 50; ++i) Write("outside/sub/f" + QByteArray::number(i), "outside " + QByteArray::number(i));
    Write("outside/sub/sub/f0", "deeper");
    const Snapshot before = Outside();

    // At the first deletion inside victim/sub, swap it with outside/sub.
    const int watch = ::inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    // IN_DELETE fires when an entry of the watched folder is removed.
    ASSERT_GE(::inotify_add_watch(watch, dir.Path("drive/victim/sub").constData(), IN_DELETE), 0);
    std::atomic<bool> exchanged{false};
    std::thread attacker([&] {
        char event[4096];
        // The read blocks until the first deletion. If it fails, the thread exits without
        // swapping, and the assertion after the join reports this.
        if (::read(watch, event, sizeof event) <= 0) return;
        // RENAME_EXCHANGE swaps the two names in one step, so at no moment is either path missing.
        exchanged = ::renameat2(AT_FDCWD, dir.Path("drive/victim/sub").constData(), AT_FDCWD,
                                dir.Path("outside/sub").constData(), RENAME_EXCHANGE) == 0;
    });
    const TRemoval removal = RemoveElement("T:\\victim", true, collect);
    attacker.join();
    ::close(watch);

    ASSERT_TRUE(exchanged) << "the removal ended before the exchange";
    // The files deleted before the exchange are gone, and the rest now sit where outside/sub was.
    EXPECT_EQ(removal, TRemoval::Partial);
    EXPECT_EQ(messages,
              QStringList{"Error Remove Directory\rT:\\victim\\sub\rThe system cannot find the path specified"});
    ExpectKept(before, dir.Path());
}

TEST_F(HostileRemovalTest, MountPointsInsideAreNeverEnteredEvenOfTheSameFileSystem) {
    // A bind mount keeps the device number of the file system it comes from, so comparing device
    // numbers alone would not show that bound is a mount point.
    if (!EnterPrivateMountNamespace()) GTEST_SKIP() << "needs root for a mount namespace";
    dir.MakeDir("drive/victim/bound");
    ASSERT_EQ(
        ::mount(dir.Path("outside").constData(), dir.Path("drive/victim/bound").constData(), nullptr, MS_BIND, nullptr),
        0);
    const Snapshot before = Outside();
    EXPECT_NE(RemoveElement("T:\\victim", true, collect), TRemoval::Done);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Error Remove Directory\rT:\\victim\\bound\r")))
        << messages[0].toStdString();
    ::umount2(dir.Path("drive/victim/bound").constData(), MNT_DETACH);
    ExpectKept(before, dir.Path());
}

// An unprivileged user who may write into the chosen folder swaps its
// read-only files for links to a root-owned file while root removes it.
TEST_F(HostileRemovalTest, FilesSwappedForLinksByAnotherUserNeverChangeTheTarget) {
    // A child process running as nobody owns the victim and keeps replacing its read-only files
    // with symlinks to a file only root can read, while root removes the victim. The secret must
    // never change.
    const passwd *nobody = ::getpwnam("nobody");
    if (!nobody || ::getuid() != 0) GTEST_SKIP() << "needs root and an unprivileged user";
    Write("outside/secret", "root only");
    ::chmod(dir.Path("outside/secret").constData(), 0400);
    ::chmod(dir.Path().constData(), 0755);
    ::chmod(dir.Path("drive").constData(), 0755);
    ::chmod(dir.Path("outside").constData(), 0755);
    const Snapshot before = Take(dir.Path("outside"), {});
    // Thirty rounds of 100 files each give many chances for a swap to land in the middle of a
    // removal.
    constexpr int rounds = 30, files = 100;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        const QByteArray victim = dir.Path("drive/victim");
        for (int i = 0; i < files; ++i) {
            const QByteArray name = "drive/victim/.f" + QByteArray::number(i);
            dir.MakeFile(name, 1);
            ::chmod(dir.Path(name).constData(), 0444);
        }
        // The victim is owned by nobody, so the child may create and rename entries in it.
        ASSERT_EQ(::chown(victim.constData(), nobody->pw_uid, nobody->pw_gid), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            // The group is dropped first, because after setuid the process may no longer change
            // it; exit code 126 marks a failure to drop privileges.
            if (::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0) _exit(126);
            const QByteArray secret = dir.Path("outside/secret"), spare = victim + "/.swap";
            for (;;)
                for (int i = 0; i < files; ++i) {
                    // If an earlier rename failed and left .swap behind, symlink fails; the
                    // leftover is unlinked and made again on the next pass. Each rename replaces
                    // .f<i> with the link in one step.
                    if (::symlink(secret.constData(), spare.constData()) != 0) ::unlink(spare.constData());
                    ::rename(spare.constData(), (victim + "/.f" + QByteArray::number(i)).constData());
                }
        }
        ASSERT_GT(child, 0);
        ::usleep(1000);
        messages.clear();
        // The result is not checked: a round passes if at most one message appears and outside is
        // unchanged.
        RemoveElement("T:\\victim", true, collect);
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        EXPECT_LE(messages.size(), 1);
        ExpectKept(before, dir.Path("outside"));
        // What the attacker left behind goes before the next round.
        RemoveElement("T:\\victim", true, [](const QString &) {});
        ASSERT_FALSE(dir.Exists("drive/victim"));
    }
}

} // namespace
