// A drive slot's navigation history on a tree read from real folders.
#include "ScanFixture.h"

#include "scan/NavigationHistory.h"

#include <QSet>
#include <iterator>

using namespace scan;

namespace {

// The four history operations a Step can replay; run() turns each into one call on the history.
enum class Op { Enter, Back, Forward, Up };

// One row of the scripted walk: the operation, the folder Enter goes into, and what must hold
// afterwards: whether it moved, which folder is centred, and whether Back and Forward are offered.
struct Step {
    Op op;
    const char *folder; // what Enter goes into
    // Compared with run()'s result, so for Back, Forward and Up it is what the call returned.
    bool moved;
    const char *centre; // "" for the drive view
    bool canBack, canForward;
};

} // namespace

class HistoryTest : public ::testing::Test {
protected:
    FixtureDir dir;
    // Built from dir.Path(), which works only because dir is declared above: members are
    // initialised in declaration order.
    DriveTableScope drives{"T=" + dir.Path()};
    Walked walked;
    TNavigationHistory history;

    // Makes the folders A, A/B, A/B/C and D with files in them, then walks the fixture so at() can
    // find the folders before any step runs.
    void SetUp() override {
        dir.MakeFile("A/B/C/f", 10);
        dir.MakeFile("A/g", 1);
        dir.MakeFile("D/h", 5);
        walked.Here();
    }
    // "" is the drive view.
    TDiscElement *at(const char *Path) {
        if (!*Path) return nullptr;
        TDiscElement *e = find(&walked.Tree->Top, QString::fromUtf8(Path));
        // EXPECT, not ASSERT, because gtest's ASSERT macros only work in functions returning void;
        // a missing path fails the test but still returns nullptr, which then reads as the drive
        // view.
        EXPECT_TRUE(e) << Path;
        return e;
    }
    bool run(const Step &S) {
        switch (S.op) {
        // Enter has no result here, so it always counts as a move; every Enter row expects true.
        case Op::Enter: history.Enter(at(S.folder)); return true;
        case Op::Back: return history.Back();
        case Op::Forward: return history.Forward();
        case Op::Up: return history.Up();
        }
        // Reached only for a value outside the four enumerators.
        return false;
    }
};

TEST_F(HistoryTest, StepsLeadWhereTheButtonsSay) {
    // Each row's expectations hold after every row before it has run, so rows cannot be reordered;
    // e.g. entering D while at A (drive view behind, A/B ahead) still leaves Forward leading to
    // A/B.
    const Step steps[] = {
        // At the drive view nothing leads anywhere.
        {Op::Up, "", false, "", false, false},
        {Op::Back, "", false, "", false, false},
        {Op::Forward, "", false, "", false, false},
        {Op::Enter, "A", true, "A", true, false},
        {Op::Enter, "A/B", true, "A/B", true, false},
        {Op::Enter, "A/B/C", true, "A/B/C", true, false},
        {Op::Back, "", true, "A/B", true, true},
        {Op::Back, "", true, "A", true, true},
        {Op::Back, "", true, "", false, true},
        {Op::Back, "", false, "", false, true},
        {Op::Forward, "", true, "A", true, true},
        // Entering from the middle keeps what lies ahead.
        {Op::Enter, "D", true, "D", true, true},
        {Op::Forward, "", true, "A/B", true, true},
        // Up is a step of its own: Back returns from it.
        {Op::Up, "", true, "A", true, true},
        {Op::Up, "", true, "", true, true},
        {Op::Up, "", false, "", true, true},
        {Op::Back, "", true, "A", true, true},
        {Op::Forward, "", true, "", true, true},
        {Op::Forward, "", true, "A/B/C", true, false},
        {Op::Forward, "", false, "A/B/C", true, false},
        {Op::Back, "", true, "", true, true},
    };
    // The trace names the row index, so a failure points at the row whose call or buttons went
    // wrong.
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step &step = steps[i];
        SCOPED_TRACE(testing::Message() << "step " << i);
        EXPECT_EQ(run(step), step.moved);
        EXPECT_EQ(history.Current(), at(step.centre));
        EXPECT_EQ(history.CanBack(), step.canBack);
        EXPECT_EQ(history.CanForward(), step.canForward);
    }
}

// At A after one Back, ReplaceCurrent puts D in A's place: the drive view stays behind and A/B
// ahead, and Back then Forward return to D, not A.
TEST_F(HistoryTest, ReplacingTheCentreKeepsTheSteps) {
    history.Enter(at("A"));
    history.Enter(at("A/B"));
    history.Back();
    history.ReplaceCurrent(at("D"));
    EXPECT_EQ(history.Current(), at("D"));
    EXPECT_EQ(history.BackList(), QList<TDiscElement *>{nullptr});
    EXPECT_EQ(history.ForwardList(), QList<TDiscElement *>{at("A/B")});
    EXPECT_TRUE(history.Back());
    EXPECT_EQ(history.Current(), nullptr);
    EXPECT_TRUE(history.Forward());
    EXPECT_EQ(history.Current(), at("D"));
}

// After three Enters and two Backs, Entries must hold the drive view, A, A/B and A/B/C; comparing
// as sets ignores their order and any repeats.
TEST_F(HistoryTest, EntriesAreEverythingItCanLeadTo) {
    history.Enter(at("A"));
    history.Enter(at("A/B"));
    history.Enter(at("A/B/C"));
    history.Back();
    history.Back();
    const QList<TDiscElement *> entries = history.Entries();
    EXPECT_EQ(QSet<TDiscElement *>(entries.begin(), entries.end()),
              (QSet<TDiscElement *>{nullptr, at("A"), at("A/B"), at("A/B/C")}));

    // Clear returns to the drive view with nothing to go back or forward to.
    history.Clear();
    EXPECT_EQ(history.Current(), nullptr);
    EXPECT_FALSE(history.CanBack());
    EXPECT_FALSE(history.CanForward());
}
