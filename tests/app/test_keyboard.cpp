// The window's keys, end to end: real key events through the window
// system's path on a real window over a fixture drive.
#include "MainFormFixture.h"

#include "app/SettingsFile.h"

#include <QFileInfo>
#include <QMenu>
#include <functional>

using namespace app;
using namespace chart;
using namespace scan;

namespace {

// KeyCase stores callbacks that take a KeyboardTest reference, so the fixture class is declared
// before the struct and defined after it.
class KeyboardTest;

// One parameterised case. Before runs on a freshly scanned drive T, then Key with Modifiers is
// pressed once, and Expect checks the window afterwards. Name becomes the generated test's suffix.
struct KeyCase {
    const char *Name;
    std::function<void(KeyboardTest &)> Before; // from a freshly scanned drive T
    int Key;
    Qt::KeyboardModifiers Modifiers;
    std::function<void(KeyboardTest &)> Expect;
};

// Found by argument-dependent lookup, this makes gtest print a case as its Name. Without it, gtest
// would print the raw bytes of the struct and its std::function members.
void PrintTo(const KeyCase &Case, std::ostream *Out) { *Out << Case.Name; }

// The using-declarations lift the fixture's protected members to public, so the free lambdas in
// the cases table can call them through a KeyboardTest reference.
class KeyboardTest : public MainFormTest, public ::testing::WithParamInterface<KeyCase> {
public:
    // The cases reach into the fixture.
    using MainFormTest::ClickButton, MainFormTest::Disc, MainFormTest::PointAt, MainFormTest::PointOf,
        MainFormTest::ScanEnds, MainFormTest::Top, MainFormTest::dir, MainFormTest::form;
    // This is set when the member is initialised, before SetUp creates the folder it names.
    QString settings = QString::fromLocal8Bit(dir.Path("settings"));
    // OpenScanned's four files add up to 10+40+30+5 = 85 units, about 42 % of the capacity.
    int64_t unit = dir.VolumeBytes() / 200; // every element gets a segment in the drive view

    // SetUp creates the settings folder inside the fixture directory and points the program's
    // settings there, so the window reads and writes its settings in the fixture.
    void SetUp() override {
        dir.MakeDir("settings");
        SetSettingsFolder(settings);
    }
    // The base teardown runs while the settings folder still points into the fixture. Only then is
    // it reset to an empty path.
    void TearDown() override {
        MainFormTest::TearDown();
        SetSettingsFolder(QString());
    }

    // A key as the window system delivers it: to the open menu when there
    // is one, else to the window's focus.
    void Key(int K, Qt::KeyboardModifiers Modifiers = {}) {
        // Pending events run first, so a menu that has just opened is the popup the key goes to.
        // The second call lets the key's handlers finish before any check.
        QCoreApplication::processEvents();
        // keyClick takes a Qt::Key enum, while the cases carry a plain int. Sending to the QWindow
        // lets Qt route the key the way it routes a real keystroke.
        QTest::keyClick(form->windowHandle(), Qt::Key(K), Modifiers);
        QCoreApplication::processEvents();
    }

    // This builds drive T with Data (50 units), Music (30) and top.bin (5) at the top level, then
    // scans it through Alt+T rather than a click.
    void OpenScanned() {
        dir.MakeFile("t/Data/readme.txt", 10 * unit);
        dir.MakeFile("t/Data/Archive/old.zip", 40 * unit);
        dir.MakeFile("t/Music/song.mp3", 30 * unit);
        dir.MakeFile("t/top.bin", 5 * unit);
        Open();
        // Key delivers to the focus widget, so every later key depends on the form holding focus
        // here.
        ASSERT_EQ(QApplication::focusWidget(), form.get());
        Key(Qt::Key_T, Qt::AltModifier);
        ASSERT_TRUE(ScanEnds());
        ASSERT_EQ(Disc()->Disc(), u'T');
    }

    // Highlight is the chart's outlined pie, or null when nothing is outlined. HighlightedElement
    // maps that pie to its element through Link, with null passed through.
    const TPieParam *Highlight() { return form->GDIChart->Highlight(); }
    const TDiscElement *HighlightedElement() { return Highlight() ? Highlight()->Link : nullptr; }
    // In these cases ring 1 holds the elements of the current view and ring 2 holds their
    // children.
    TPieList &Ring(int R) { return form->GDIChart->PieList(R); }

    // Right until the outline is on Name's segment.
    void HighlightByKeys(const QString &Name) {
        // Ring 1 has three segments and Right wraps around, so ten presses is more than enough to
        // reach any of them. The cap ends the loop if Name is never outlined, and the assertion
        // below then fails.
        for (int i = 0; i < 10 && !(HighlightedElement() && HighlightedElement()->ElementName() == Name); ++i)
            Key(Qt::Key_Right);
        ASSERT_TRUE(HighlightedElement() && HighlightedElement()->ElementName() == Name);
    }
    // This outlines Data with the keys and presses Return, leaving the view zoomed into Data.
    void ZoomIntoData() {
        HighlightByKeys("Data");
        Key(Qt::Key_Return);
        ASSERT_EQ(Disc()->History.Current(), Top("Data"));
    }
    // The context menu must be the active popup, placed at the middle of the outlined pie in
    // global coordinates. The element must be recorded as LastOverPie, and Remove must be enabled.
    void ExpectMenuAtSegment(const TDiscElement *Element) {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_EQ(menu, form->ContextMenu);
        EXPECT_EQ(menu->pos(), form->GDIChart->mapToGlobal(form->GDIChart->PieMiddle(*Highlight())));
        EXPECT_EQ(Disc()->LastOverPie, Element);
        EXPECT_TRUE(form->RemoveAction->isEnabled());
    }
};

// These are shared Before steps: none, outline Data, or zoom into Data.
const auto nothing = [](KeyboardTest &) {};
const auto highlightData = [](KeyboardTest &t) { t.HighlightByKeys("Data"); };
const auto zoomData = [](KeyboardTest &t) { t.ZoomIntoData(); };

// Each row is Name, Before, Key, Modifiers, Expect. Every row runs in a fresh fixture.
const KeyCase cases[] = {
    {"AltAndLetterClicksThatDrive", nothing, Qt::Key_U, Qt::AltModifier,
     [](KeyboardTest &t) {
         // Alt+U starts a scan of drive U, and the drive buttons' selection moves to index 2.
         ASSERT_TRUE(t.ScanEnds());
         EXPECT_EQ(t.Disc()->Disc(), u'U');
         EXPECT_EQ(t.form->DiscControls->SelectedIndex(), 2);
     }},
    {"RightFromNothingOutlinesRingOnesFirstWithItsHint",
     nothing,
     Qt::Key_Right,
     {},
     [](KeyboardTest &t) {
         // With no outline, Right picks ring 1's first pie. The hint appears 16 pixels right and
         // 20 down from that pie's middle in global coordinates.
         EXPECT_EQ(t.Highlight(), t.Ring(1).front().get());
         EXPECT_TRUE(t.form->HintForm->isVisible());
         EXPECT_EQ(t.form->HintForm->pos(),
                   t.form->GDIChart->mapToGlobal(t.form->GDIChart->PieMiddle(*t.Highlight())) + QPoint(16, 20));
         EXPECT_EQ(t.Disc()->LastOverPie, t.HighlightedElement());
     }},
    {"LeftFromRingOnesFirstWrapsToItsLast",
     [](KeyboardTest &t) { t.Key(Qt::Key_Right); },
     Qt::Key_Left,
     {},
     [](KeyboardTest &t) { EXPECT_EQ(t.Highlight(), t.Ring(1).back().get()); }},
    {"RightFromRingOnesLastWrapsToItsFirst",
     [](KeyboardTest &t) {
         t.Key(Qt::Key_Right);
         t.Key(Qt::Key_Left);
     },
     Qt::Key_Right,
     {},
     [](KeyboardTest &t) { EXPECT_EQ(t.Highlight(), t.Ring(1).front().get()); }},
    {"RightFollowsThePointersOutline",
     [](KeyboardTest &t) { t.PointAt(t.PointOf(t.Top("Music"))); },
     Qt::Key_Right,
     {},
     [](KeyboardTest &t) {
         // Pointing at Music outlines it. Right then moves to the next ring 1 pie in list order,
         // wrapping to the first when Music is the last.
         auto &ring = t.Ring(1);
         auto music = std::find_if(ring.begin(), ring.end(), [&](auto &p) { return p->Link == t.Top("Music"); });
         ASSERT_NE(music, ring.end());
         const auto next = std::next(music) == ring.end() ? ring.begin() : std::next(music);
         EXPECT_EQ(t.Highlight(), next->get());
     }},
    {"UpOutlinesTheFirstChild",
     highlightData,
     Qt::Key_Up,
     {},
     [](KeyboardTest &t) {
         // Up moves one ring outward, onto a child of Data.
         ASSERT_TRUE(t.HighlightedElement());
         EXPECT_EQ(t.HighlightedElement()->Parent(), t.Top("Data"));
         // find_if returns the first ring 2 pie whose element's parent is Data. Comparing it with
         // the outline checks that Up picks the first child, not just any child.
         EXPECT_TRUE(std::find_if(t.Ring(2).begin(), t.Ring(2).end(), [&](auto &p) {
                         return p->Link->Parent() == t.Top("Data");
                     })->get() == t.Highlight());
     }},
    {"DownOutlinesTheParent",
     [](KeyboardTest &t) { t.HighlightByKeys("Data"), t.Key(Qt::Key_Up); },
     Qt::Key_Down,
     {},
     [](KeyboardTest &t) { EXPECT_EQ(t.HighlightedElement(), t.Top("Data")); }},
    {"DownOnRingOneStays",
     highlightData,
     Qt::Key_Down,
     {},
     [](KeyboardTest &t) { EXPECT_EQ(t.HighlightedElement(), t.Top("Data")); }},
    {"ReturnClicksTheOutlinedSegment",
     highlightData,
     Qt::Key_Return,
     {},
     [](KeyboardTest &t) {
         // Return acts as a click: history moves to Data and the centre caption shows its name.
         EXPECT_EQ(t.Disc()->History.Current(), t.Top("Data"));
         EXPECT_EQ(t.form->GDIChart->CenterInfo().Text, QStringLiteral("Data"));
     }},
    {"KeypadEnterClicksTheOutlinedSegment", highlightData, Qt::Key_Enter, Qt::KeypadModifier,
     [](KeyboardTest &t) { EXPECT_EQ(t.Disc()->History.Current(), t.Top("Data")); }},
    {"ReturnWithNothingOutlinedDoesNothing",
     nothing,
     Qt::Key_Return,
     {},
     [](KeyboardTest &t) { EXPECT_EQ(t.Disc()->History.Current(), nullptr); }},
    {"AltLeftIsBack", zoomData, Qt::Key_Left, Qt::AltModifier,
     [](KeyboardTest &t) {
         // Back from Data returns to the drive view, where Current is null, and enables the
         // forward button.
         EXPECT_EQ(t.Disc()->History.Current(), nullptr);
         EXPECT_TRUE(t.form->ImagePanelNext->isEnabled());
     }},
    {"AltRightIsForward", [](KeyboardTest &t) { t.ZoomIntoData(), t.Key(Qt::Key_Left, Qt::AltModifier); },
     Qt::Key_Right, Qt::AltModifier, [](KeyboardTest &t) { EXPECT_EQ(t.Disc()->History.Current(), t.Top("Data")); }},
    {"AltUpIsParent", zoomData, Qt::Key_Up, Qt::AltModifier,
     [](KeyboardTest &t) {
         // Parent from Data goes to the drive view and leaves Data as the last entry of the back
         // list.
         EXPECT_EQ(t.Disc()->History.Current(), nullptr);
         EXPECT_EQ(t.Disc()->History.BackList().last(), t.Top("Data"));
     }},
    {"BackspaceIsParent",
     zoomData,
     Qt::Key_Backspace,
     {},
     [](KeyboardTest &t) { EXPECT_EQ(t.Disc()->History.Current(), nullptr); }},
    {"F5RescansTheFolderInView",
     [](KeyboardTest &t) {
         // The file is added after the zoom and before F5, so only the rescan can find it.
         t.ZoomIntoData();
         t.dir.MakeFile("t/Data/new.txt", 3 * t.unit);
     },
     Qt::Key_F5,
     {},
     [](KeyboardTest &t) {
         ASSERT_TRUE(t.ScanEnds());
         // Data held one direct file, readme.txt, since old.zip lies in Archive. A count of 2
         // shows the rescan found new.txt.
         EXPECT_EQ(t.Disc()->History.Current()->SubFileCount(), 2);
     }},
    {"MenuKeyOpensTheMenuAtTheOutlinedSegment",
     highlightData,
     Qt::Key_Menu,
     {},
     [](KeyboardTest &t) { t.ExpectMenuAtSegment(t.Top("Data")); }},
    {"ShiftF10OpensTheMenuAtTheOutlinedSegment", highlightData, Qt::Key_F10, Qt::ShiftModifier,
     [](KeyboardTest &t) { t.ExpectMenuAtSegment(t.Top("Data")); }},
    {"EscapeClosesTheMenuAndRemovesNothing",
     [](KeyboardTest &t) { t.HighlightByKeys("Data"), t.Key(Qt::Key_Menu); },
     Qt::Key_Escape,
     {},
     [](KeyboardTest &t) {
         // The popup is gone, readme.txt still exists and the view is unzoomed, so Escape neither
         // removed anything nor clicked the outlined segment.
         EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
         EXPECT_TRUE(QFileInfo::exists(QString::fromLocal8Bit(t.dir.Path("t/Data/readme.txt"))));
         EXPECT_EQ(t.Disc()->History.Current(), nullptr);
     }},
    {"EscapeClosesTheSettingsPanel",
     [](KeyboardTest &t) { t.ClickButton(t.form->ImagePanelSettings); },
     Qt::Key_Escape,
     {},
     [](KeyboardTest &t) {
         // Closing the panel brings the chart back and re-enables the drive controls.
         EXPECT_FALSE(t.form->SettingsPanel->isVisible());
         EXPECT_TRUE(t.form->GDIChart->isVisible());
         EXPECT_TRUE(t.form->DiscControls->Enable());
     }},
    {"EscapeDoesNothingElse",
     zoomData,
     Qt::Key_Escape,
     {},
     [](KeyboardTest &t) {
         // Outside a menu or the settings panel, Escape keeps both the zoom and the window.
         EXPECT_EQ(t.Disc()->History.Current(), t.Top("Data"));
         EXPECT_TRUE(t.form->isVisible());
     }},
    {"CtrlQClosesTheWindow", nothing, Qt::Key_Q, Qt::ControlModifier,
     [](KeyboardTest &t) { EXPECT_FALSE(t.form->isVisible()); }},
};

// Every case runs the same steps: open and scan T, run Before, press one key, run Expect.
TEST_P(KeyboardTest, KeyDoesWhatItsClickDoes) {
    const KeyCase &c = GetParam();
    OpenScanned();
    c.Before(*this);
    // An ASSERT inside Before only returns from the lambda, so a fatal failure is checked here
    // before the key is pressed.
    ASSERT_FALSE(HasFatalFailure());
    Key(c.Key, c.Modifiers);
    c.Expect(*this);
}

// The generator uses each Name as the test's suffix, so names must be unique and valid
// identifiers.
INSTANTIATE_TEST_SUITE_P(Keys, KeyboardTest, ::testing::ValuesIn(cases),
                         [](const auto &Info) { return std::string(Info.param.Name); });

} // namespace
