// The walk on several threads: the same tree as one thread builds, stops
// inside a huge folder, slots sharing folders, and sizes at the top of the
// range.
#include "ScanFixture.h"

#include <QCoreApplication>
#include <QProcess>
#include <fcntl.h>
#include <limits>
#include <thread>
#include <sys/mount.h>
#include <unistd.h>

using namespace scan;

namespace {

constexpr int64_t largest = std::numeric_limits<int64_t>::max();

// Wide, deep and odd: many folders to hand between threads, a big flat
// folder, a chain down to the pattern limit, links and names of any bytes.
void makeMixedTree(const FixtureDir &dir) {
    for (int i = 0; i < 40; ++i)
        for (int j = 0; j < 6; ++j)
            for (int k = 0; k < 4; ++k)
                dir.MakeFile("w" + QByteArray::number(i) + "/m" + QByteArray::number(j) + "/f" + QByteArray::number(k),
                             i * 1000 + j * 10 + k);
    for (int i = 0; i < 2000; ++i) dir.MakeFile("flat/e" + QByteArray::number(i), i);
    QByteArray deep = "deep";
    for (int i = 0; i < 130; ++i) deep += "/d";
    dir.MakeFile(deep + "/f", 7);
    dir.MakeFile("odd/back\\slash", 3);
    dir.MakeFile("odd/bad\xff", 4);
    dir.MakeLink("odd/up", "..");
    dir.MakeDir("empty");
}

} // namespace

TEST(Walk, ThreadsBuildTheTreeOneThreadBuilds) {
    FixtureDir dir;
    makeMixedTree(dir);
    DriveTableScope drives("T=" + dir.Path());
    Walked one;
    one.Here();
    expectConsistent(one.Tree->Top, nullptr);

    ScanThreadsScope threads(4);
    for (int run = 0; run < 3; ++run) {
        Walked many;
        auto walk = TTreeWalk::Start(many.Target(QStringLiteral("T:\\")), nullptr);
        int64_t seen = 0; // the done size only grows
        std::atomic<bool> ended = false;
        std::thread waiter([&] {
            walk->Wait();
            ended = true;
        });
        while (!ended) {
            const int64_t now = many.State->DoneSize.load();
            EXPECT_GE(now, seen);
            seen = now;
        }
        waiter.join();
        expectSameTree(one.Tree->Top, many.Tree->Top);
        EXPECT_EQ(many.State->DoneSize.load(), one.State->DoneSize.load());
        EXPECT_EQ(topTotal(many.Tree->Top), topTotal(one.Tree->Top));
    }
}

TEST(Walk, StopTakesEffectInsideAHugeFolder) {
    FixtureDir dir;
    constexpr int entries = 30000;
    for (int i = 0; i < entries; ++i) dir.MakeFile("huge/f" + QByteArray::number(i), 1);
    DriveTableScope drives("T=" + dir.Path());
    Walked walked;
    auto walk = TTreeWalk::Start(walked.Target(QStringLiteral("T:\\")), nullptr);
    while (walked.State->DoneSize.load() == 0) std::this_thread::yield();
    walked.State->Stop = true;
    walk->Wait();
    const TDiscElement *huge = find(&walked.Tree->Top, "huge");
    ASSERT_TRUE(huge);
    EXPECT_LT(huge->SubElements()->Count(), entries); // cleanly partial
    EXPECT_EQ(huge->SubFileCount(), huge->SubElements()->Count());
    expectConsistent(walked.Tree->Top, nullptr);
}

TEST(Walk, TwoSlotsListingTheSameFoldersAgree) {
    FixtureDir dir;
    makeMixedTree(dir);
    DriveTableScope drives("T=" + dir.Path() + ";U=" + dir.Path());
    ScanThreadsScope threads(3);
    TDisc t(u'T', 0), u(u'U', 1);
    t.Rescan();
    u.Rescan();
    ASSERT_TRUE(WaitUntil([&] { return !t.DoScan() && !u.DoScan(); }));
    expectSameTree(*t.DiscElements(), *u.DiscElements());
    EXPECT_EQ(t.DiscFullSize(), u.DiscFullSize());
}

// Two sparse files of 2^63-1 bytes need a file system that allows them:
// a tmpfs, mounted by this test binary run again in a mount namespace of its
// own, so the machine's mounts never change.
TEST(Walk, SizesStopAtTheLargestValue) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a tmpfs needs root";
    const QByteArray inside = qgetenv("PELMORA_TEST_TMPFS");
    if (inside.isEmpty()) {
        FixtureDir dir;
        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PELMORA_TEST_TMPFS"), QString::fromLocal8Bit(dir.Path()));
        run.setProcessEnvironment(env);
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(QStringLiteral("unshare"), {QStringLiteral("-m"), QStringLiteral("--propagation"),
                                              QStringLiteral("private"), QCoreApplication::applicationFilePath(),
                                              QStringLiteral("--gtest_filter=Walk.SizesStopAtTheLargestValue")});
        if (!run.waitForStarted()) GTEST_SKIP() << "no unshare";
        ASSERT_TRUE(run.waitForFinished(60000));
        const QByteArray output = run.readAll();
        if (output.contains("mount namespace unavailable")) GTEST_SKIP() << output.toStdString();
        EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
        return;
    }

    // Inside the namespace: a tmpfs on the fixture folder.
    if (::mount("tmpfs", inside.constData(), "tmpfs", 0, "size=1m") != 0) {
        std::printf("mount namespace unavailable\n");
        GTEST_SKIP();
    }
    const auto sparse = [&](const QByteArray &relative) {
        const int fd = ::open((inside + "/" + relative).constData(), O_CREAT | O_WRONLY, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, largest), 0);
        ::close(fd);
    };
    ::mkdir((inside + "/big").constData(), 0755);
    ::mkdir((inside + "/big/sub").constData(), 0755);
    sparse("big/a");
    sparse("big/b");
    sparse("big/sub/c");
    DriveTableScope drives("T=" + inside);

    TDisc disc(u'T', 0);
    disc.Rescan();
    ASSERT_TRUE(WaitUntil([&] { return !disc.DoScan(); }));
    TDiscElement *big = find(disc.DiscElements(), "big"), *sub = find(disc.DiscElements(), "big/sub");
    ASSERT_TRUE(big && sub);
    EXPECT_EQ(sub->Size(), largest);
    EXPECT_EQ(big->Size(), largest); // not 1 byte, nor negative
    EXPECT_EQ(disc.DiscFullSize(), largest);
    EXPECT_EQ(disc.ScanState().DoneSize.load(), largest);
    Walked one;
    expectSameTree(one.Here(), *disc.DiscElements());

    // A folder rescan takes the old size out of the ancestors and puts the
    // new one back: the sums still stop at the top.
    disc.Rescan(sub);
    ASSERT_TRUE(WaitUntil([&] { return !disc.DoScan(); }));
    EXPECT_EQ(sub->Size(), largest);
    EXPECT_EQ(big->Size(), largest);
    disc.Rescan(big);
    ASSERT_TRUE(WaitUntil([&] { return !disc.DoScan(); }));
    EXPECT_EQ(big->Size(), largest);
    EXPECT_EQ(disc.ScanState().DoneSize.load(), largest);
    sub->AddSize(largest);
    EXPECT_EQ(big->Size(), largest);
    big->SetSize(-largest);
    EXPECT_EQ(big->Size(), -largest);
    for (int i = 0; i < 3; ++i) sub->AddSize(-largest);
    EXPECT_EQ(sub->Size(), std::numeric_limits<int64_t>::min()); // the bottom holds too
}
