// Drive slots: full scans, folder rescans, stops, and scans side by side.
#include "ScanFixture.h"

#include <QCoreApplication>

using namespace scan;

namespace {

// Polls until the slot reports no scan running and returns WaitUntil's result, so a scan that
// never ends fails the ASSERT instead of blocking the test.
bool scanEnded(const TDisc &disc) {
    return WaitUntil([&] { return !disc.DoScan(); });
}

// A tree wide and deep enough that a scan is still running when stopped.
void makeBigTree(const FixtureDir &dir, const QByteArray &under, int folders) {
    // Makes folders × 20 files of 100 bytes each, at under/dI/s/fJ; 300 folders give 6000 files
    // and 600000 bytes, the full figure StopKeepsThePartialTreeAsTheDrivesData expects after an
    // unstopped scan.
    for (int i = 0; i < folders; ++i)
        for (int j = 0; j < 20; ++j)
            dir.MakeFile(under + "/d" + QByteArray::number(i) + "/s/f" + QByteArray::number(j), 100);
}

} // namespace

// T is the fixture root and U its folder u, so anything made under u is also on T; E points at
// dir/no-media, which no test creates, with the option 5, and DriveWithoutMediaGivesZeroFigures
// expects it to yield zero figures.
class DiscTest : public ::testing::Test {
protected:
    FixtureDir dir;
    DriveTableScope drives{"T=" + dir.Path() + ";U=" + dir.Path("u") + ";E=" + dir.Path("no-media") + ",5"};
    RecordingListener listener;
};

TEST_F(DiscTest, FullScanFillsTheSlotAndReportsStartAndEnd) {
    dir.MakeFile("docs/a.txt", 4000);
    dir.MakeFile("docs/b.txt", 96);
    dir.MakeFile("top.bin", 1000);
    // The second argument is the slot number the listener reports, as in start 2.
    TDisc disc(u'T', 2);
    disc.SetListener(&listener);
    // Both figures read -1 before any scan.
    EXPECT_EQ(disc.DiscTotalSize(), -1);
    EXPECT_EQ(disc.DiscFullSize(), -1);
    // Rescan returns with the scan running and start already reported; end appears only once
    // DoScan turns false.
    disc.Rescan();
    EXPECT_TRUE(disc.DoScan());
    EXPECT_EQ(listener.Calls, QList<QString>{"start 2"});
    ASSERT_TRUE(scanEnded(disc));
    EXPECT_EQ(listener.Calls, (QList<QString>{"start 2", "end 2"}));

    EXPECT_EQ(disc.DiscElements()->Count(), 2);
    // 4000 + 96 + 1000 bytes across the three files; the two top elements are docs and top.bin.
    EXPECT_EQ(disc.DiscFullSize(), 5096); // what was counted
    EXPECT_GT(disc.DiscTotalSize(), 0);
    // The empty figure is the total minus what was counted, not a separate free-space query.
    EXPECT_EQ(disc.DiscEmptySize(), disc.DiscTotalSize() - 5096);
    EXPECT_GT(disc.ScanState().FullSize.load(), 0); // the volume's used bytes at the start
    EXPECT_EQ(disc.ScanState().DoneSize.load(), 5096);
    expectConsistent(*disc.DiscElements(), nullptr);
}

TEST_F(DiscTest, FullScanResetsNavigation) {
    dir.MakeFile("a/f", 10);
    TDisc disc(u'T', 0);
    disc.SetListener(&listener);
    disc.Rescan();
    ASSERT_TRUE(scanEnded(disc));
    TDiscElement *old = find(disc.DiscElements(), "a");
    disc.LastOverPie = old;
    disc.History.Enter(old);
    disc.History.Enter(old);
    disc.History.Back(); // Back, centre and Forward all hold something
    // Checked right after Rescan returns, before the new scan ends: a full rescan clears the
    // history and the hovered element at once.
    disc.Rescan();
    EXPECT_TRUE(disc.History.BackList().isEmpty());
    EXPECT_TRUE(disc.History.ForwardList().isEmpty());
    EXPECT_EQ(disc.History.Current(), nullptr);
    EXPECT_EQ(disc.LastOverPie, nullptr);
    ASSERT_TRUE(scanEnded(disc));
    EXPECT_EQ(find(disc.DiscElements(), "a")->Size(), 10);
}

TEST_F(DiscTest, FolderRescanCorrectsAncestorsAndKeepsNavigation) {
    dir.MakeFile("a/b/c/f", 100);
    dir.MakeFile("a/b/g", 10);
    dir.MakeFile("a/h", 1);
    TDisc disc(u'T', 1);
    disc.SetListener(&listener);
    disc.Rescan();
    ASSERT_TRUE(scanEnded(disc));
    TDiscElement *a = find(disc.DiscElements(), "a"), *b = find(disc.DiscElements(), "a/b");
    TDiscElement *c = find(disc.DiscElements(), "a/b/c");
    disc.LastOverPie = b;
    disc.History.Enter(a);
    disc.History.Enter(b);

    // After these changes b holds c at 5000, new1 at 7 and newdir at 3, so b comes to 5010, and a,
    // with h at 1, comes to 5011; g is gone.
    dir.MakeFile("a/b/c/f", 5000);
    dir.MakeFile("a/b/new1", 7);
    dir.MakeFile("a/b/newdir/x", 3);
    ::unlink(dir.Path("a/b/g").constData());
    listener.Calls.clear();
    // A folder rescan keeps b at its own address, so the history and LastOverPie still point at
    // it; only b's listing is replaced.
    disc.Rescan(b);
    ASSERT_TRUE(scanEnded(disc));
    EXPECT_EQ(listener.Calls, (QList<QString>{"start 1", "end 1"}));

    EXPECT_EQ(b->Size(), 5010);
    EXPECT_EQ(a->Size(), 5011);
    EXPECT_EQ(b->SubFileCount(), 1);
    // b's direct children are now one file, new1, and two folders, c and newdir.
    EXPECT_EQ(b->SubDirectoryCount(), 2);
    EXPECT_EQ(a->SubDirectoryCount(), 1); // the parent's counts stand
    EXPECT_EQ(a->SubFileCount(), 1);
    EXPECT_EQ(disc.DiscFullSize(), 5011);
    EXPECT_EQ(disc.History.Current(), b);
    EXPECT_EQ(disc.LastOverPie, b);
    // nullptr is the top level, left when a was entered.
    EXPECT_EQ(disc.History.BackList(), (QList<TDiscElement *>{nullptr, a}));
    EXPECT_EQ(c->Size(), 100); // the old child is detached, not destroyed
    expectConsistent(*disc.DiscElements(), nullptr);
}

TEST_F(DiscTest, FolderRescanStartsProgressAtTheShareOutsideTheFolder) {
    dir.MakeFile("a/f", 100);
    TDisc disc(u'T', 3);
    disc.SetListener(&listener);
    disc.Rescan();
    ASSERT_TRUE(scanEnded(disc));
    TDiscElement *a = find(disc.DiscElements(), "a");
    // The folder rescan seeds the progress so that only the folder's 100 bytes remain to be
    // counted.
    disc.Rescan(a);
    const TScanState &state = disc.ScanState();
    const int64_t atStart = state.DoneSize.load(); // the folder's one file may be counted already
    EXPECT_TRUE(atStart == state.FullSize.load() - 100 || atStart == state.FullSize.load());
    ASSERT_TRUE(scanEnded(disc));
    EXPECT_EQ(state.DoneSize.load(), state.FullSize.load());
}

TEST_F(DiscTest, StopKeepsThePartialTreeAsTheDrivesData) {
    makeBigTree(dir, "big", 300);
    TDisc disc(u'T', 4);
    disc.SetListener(&listener);
    disc.Rescan();
    disc.StopScan();
    ASSERT_TRUE(scanEnded(disc));
    // After a stop, the counted figure is the sum of the partial tree's top elements.
    EXPECT_EQ(disc.DiscFullSize(), topTotal(*disc.DiscElements()));
    EXPECT_EQ(disc.DiscEmptySize(), disc.DiscTotalSize() - disc.DiscFullSize());
    EXPECT_LT(disc.DiscFullSize(), 300 * 20 * 100);
    expectConsistent(*disc.DiscElements(), nullptr);

    // A stop request never carries over to the next scan.
    disc.Rescan();
    ASSERT_TRUE(scanEnded(disc));
    // The full 600000 bytes again, so the earlier stop did not cut this scan short.
    EXPECT_EQ(disc.DiscFullSize(), 300 * 20 * 100);
    disc.StopScan(); // not scanning: ignored
    disc.Rescan();
    ASSERT_TRUE(scanEnded(disc));
    EXPECT_EQ(disc.DiscFullSize(), 300 * 20 * 100);
    TDisc::StopScan(nullptr);
}

TEST_F(DiscTest, TwoSlotsScanSideBySide) {
    // u is also the folder U points at, so T counts its 400000 bytes plus the 5 bytes of t.bin.
    makeBigTree(dir, "u", 200);
    dir.MakeFile("t.bin", 5);
    TDisc t(u'T', 5), u(u'U', 6);
    t.SetListener(&listener);
    u.SetListener(&listener);
    u.Rescan();
    t.Rescan();
    EXPECT_TRUE(u.DoScan());
    u.StopScan();
    // Rescan on a slot that is still scanning is ignored, so start 6 is reported only once.
    u.Rescan(); // already scanning: nothing happens
    ASSERT_TRUE(scanEnded(t));
    ASSERT_TRUE(scanEnded(u));
    EXPECT_FALSE(t.ScanState().Stop.load()); // the stop belonged to slot 6 only
    EXPECT_GE(t.DiscFullSize(), 200 * 20 * 100);
    // The stop cut U short, so it holds less than the tree.
    EXPECT_LT(u.DiscFullSize(), 200 * 20 * 100);
    EXPECT_EQ(listener.Calls.count(QStringLiteral("start 6")), 1);
}

TEST_F(DiscTest, DriveWithoutMediaGivesZeroFigures) {
    TDisc disc(u'E', 7);
    disc.SetListener(&listener);
    disc.Rescan();
    ASSERT_TRUE(scanEnded(disc));
    // Zero rather than the -1 of an unscanned slot, once a scan has ended.
    EXPECT_EQ(disc.DiscTotalSize(), 0);
    EXPECT_EQ(disc.DiscFullSize(), 0);
    EXPECT_EQ(disc.DiscEmptySize(), 0);
    EXPECT_EQ(disc.DiscElements()->Count(), 0);
    EXPECT_FALSE(disc.ScanProgress()); // nothing to divide by
}

TEST(ScanState, ProgressIsDoneOverUsedBytes) {
    TScanState state;
    // No figures yet, so there is no progress.
    EXPECT_FALSE(state.Progress()); // before any scan
    state.FullSize = 400;
    state.DoneSize = 100;
    state.Directory.Store(QStringLiteral("T:\\x\\"));
    // Percent is DoneSize over FullSize times 100: 100 / 400 gives 25.
    EXPECT_DOUBLE_EQ(state.Progress()->Percent, 25.0);
    EXPECT_EQ(state.Progress()->Directory, QStringLiteral("T:\\x\\"));
    state.DoneSize = 900; // more than the volume says is used: passed on as it is
    // 900 / 400 × 100 gives 225.
    EXPECT_DOUBLE_EQ(state.Progress()->Percent, 225.0);
}

TEST_F(DiscTest, WaitForScanCompletesAtOnceAndOnlyOnce) {
    makeBigTree(dir, "w", 100);
    TDisc disc(u'T', 0);
    disc.SetListener(&listener);
    disc.Rescan();
    disc.StopScan();
    // WaitForScan returns with the scan over and end already reported by the slot itself.
    disc.WaitForScan();
    EXPECT_FALSE(disc.DoScan());
    EXPECT_EQ(listener.Calls, (QList<QString>{"start 0", "end 0"}));
    QCoreApplication::processEvents(); // the worker's own notice arrives late and is ignored
    // Still only start and end: the late notice does not report end a second time.
    EXPECT_EQ(listener.Calls.size(), 2);
}

TEST_F(DiscTest, DestroyingAScanningSlotStopsItsWorker) {
    makeBigTree(dir, "x", 100);
    auto disc = std::make_unique<TDisc>(u'T', 1);
    disc->SetListener(&listener);
    disc->Rescan();
    disc.reset(); // must neither hang nor touch the freed slot afterwards
    QCoreApplication::processEvents();
    // Only start: no end is reported for a slot destroyed while scanning.
    EXPECT_EQ(listener.Calls, QList<QString>{"start 1"});
}

TEST_F(DiscTest, DetachedElementsLeadToTheirLiveSuccessors) {
    dir.MakeFile("a/b/c/f", 10);
    dir.MakeFile("a/b/gone/f", 1);
    TDisc disc(u'T', 2);
    disc.SetListener(&listener);
    disc.Rescan();
    ASSERT_TRUE(scanEnded(disc));
    TDiscElement *a = find(disc.DiscElements(), "a"), *oldB = find(disc.DiscElements(), "a/b");
    TDiscElement *oldC = find(disc.DiscElements(), "a/b/c"), *oldGone = find(disc.DiscElements(), "a/b/gone");
    EXPECT_EQ(disc.LiveElement(oldC), oldC); // still part of the tree

    ::unlink(dir.Path("a/b/gone/f").constData());
    ::rmdir(dir.Path("a/b/gone").constData());
    // Rescanning a replaces b and c with new elements, while a keeps its own address.
    disc.Rescan(a);
    ASSERT_TRUE(scanEnded(disc));
    TDiscElement *newC = find(disc.DiscElements(), "a/b/c");
    ASSERT_NE(newC, oldC);
    // A detached element leads to its successor in the current tree, and gone, whose folder was
    // removed, leads to nullptr.
    EXPECT_EQ(disc.LiveElement(oldC), newC);
    EXPECT_EQ(disc.LiveElement(oldB), find(disc.DiscElements(), "a/b"));
    EXPECT_EQ(disc.LiveElement(oldGone), nullptr);
    EXPECT_EQ(disc.LiveElement(a), a);
    EXPECT_EQ(disc.LiveElement(nullptr), nullptr);
}

TEST_F(DiscTest, FolderRescanFreesWhatHistoryCannotReach) {
    dir.MakeFile("a/b/f", 10);
    TDisc disc(u'T', 3);
    const auto rescan = [&](TDiscElement *e) {
        disc.Rescan(e);
        return scanEnded(disc);
    };
    ASSERT_TRUE(rescan(nullptr));
    TDiscElement *a = find(disc.DiscElements(), "a");
    ASSERT_TRUE(rescan(a));
    EXPECT_EQ(disc.Tree().RescanArenaCount(), 1); // the current listing of a

    TDiscElement *b1 = find(disc.DiscElements(), "a/b");
    disc.History.Enter(b1);
    disc.History.Up(); // only the Back list leads to b1
    // b1 is now detached, but the Back list still reaches it, so its listing is kept.
    ASSERT_TRUE(rescan(a));
    EXPECT_EQ(disc.Tree().RescanArenaCount(), 2); // history still reaches the old b
    EXPECT_EQ(b1->ElementName(), QStringLiteral("b"));
    EXPECT_EQ(b1->Parent(), a);
    EXPECT_EQ(b1->Size(), 10);

    disc.History.Clear();
    // With the history cleared, nothing reaches the old listing, and this rescan frees it.
    ASSERT_TRUE(rescan(a));
    EXPECT_EQ(disc.Tree().RescanArenaCount(), 1);

    // A rescan inside a rescanned folder goes with it.
    ASSERT_TRUE(rescan(find(disc.DiscElements(), "a/b")));
    EXPECT_EQ(disc.Tree().RescanArenaCount(), 2);
    // Rescanning a drops the nested rescan of a/b along with a's old listing, which leaves one.
    ASSERT_TRUE(rescan(a));
    EXPECT_EQ(disc.Tree().RescanArenaCount(), 1);
    EXPECT_EQ(find(disc.DiscElements(), "a/b/f")->Size(), 10);
    expectConsistent(*disc.DiscElements(), nullptr);
}
