// The drive selector on fixture drive tables: which drives get buttons,
// their icons, captions, tooltips and slots, the layout, the selection and
// the click report, and Enable.

#include "ControlsFixture.h"

#include <Fixture.h>
#include "controls/UImagePanels.h"

#include <QFont>

using namespace controls;
using namespace chart;

namespace {

// ColouredCells adds these colours in order, so icon 0 shows Fixed, icon 1 Removable and icon 2
// Optical.
const QColor Fixed(200, 0, 0), Removable(0, 200, 0), Optical(0, 0, 200), Tab(230, 230, 230), Paper(Qt::white);

// A 200 by 600 white window holding a selector wired to these fixtures. It is shown in the
// constructor, so clicks arrive through the window system.
struct SelectorScene : TestWindow {
    TImageList Icons = ColouredCells(16, 16, {Fixed, Removable, Optical});
    QList<QImage> Tabs;
    std::unique_ptr<TDiscControls> Selector;
    QList<QString> Reports;

    SelectorScene() : TestWindow({200, 600}) {
        QPalette colours = palette();
        colours.setColor(QPalette::Window, Paper); // captions are told apart by their darkness
        setPalette(colours);
        QFont face(QStringLiteral("Tahoma"));
        face.setPixelSize(11);
        setFont(face);
        // There is one tab picture per slot, sized to that slot's bounds and filled with Tab, so a
        // shown tab can be recognised by its colour.
        for (const QRect &r : TDiscControls::DiscPanelBounds) {
            QImage tab(r.size(), QImage::Format_ARGB32);
            tab.fill(Tab);
            Tabs.append(tab);
        }
        Selector = std::make_unique<TDiscControls>(this);
        Selector->SetImageCollection(Tabs);
        Selector->SetImageList(&Icons);
        // Each click is recorded as letter and index, for example "E 2" for drive E in slot 2.
        Selector->OnDiscClick = [this](QChar Letter, int Index) {
            Reports.append(QStringLiteral("%1 %2").arg(Letter).arg(Index));
        };
        Show();
    }
    QPoint CentreOf(int Slot) const { return TDiscControls::DiscPanelBounds[Slot].center(); }
    QImage Face(int Slot) { return grab(TDiscControls::DiscPanelBounds[Slot]).toImage(); }
    // The darkest grey of the caption area: 0 for a black caption, 149 for a grey one.
    int CaptionDarkness(int Slot) {
        const QImage face = Face(Slot);
        int darkest = 255;
        for (int y = 0; y < face.height(); ++y)
            for (int x = 23; x < face.width(); ++x) darkest = std::min(darkest, qGray(face.pixel(x, y)));
        return darkest;
    }
};

} // namespace

// The table expects type 5 to get the optical icon, type 2 the removable one and no type the fixed
// one, and D of type 4 to be skipped. Buttons fill the slots in letter order, not table order.
TEST(DiscControls, ListsFixedRemovableAndOpticalDrivesInLetterOrder) {
    FixtureDir a, c, d, e;
    DriveTableScope drives("E=" + e.Path() + ",5;D=" + d.Path() + ",4;C=" + c.Path() + ";A=" + a.Path() + ",2");
    SelectorScene s;
    const struct {
        QString Caption;
        QByteArray Folder;
        int Icon;
        QColor Colour;
    } expected[] = {{"A:", a.Path(), 1, Removable}, {"C:", c.Path(), 0, Fixed}, {"E:", e.Path(), 2, Optical}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        TImagePanelDisc *button = s.Selector->DiscPanels[i];
        EXPECT_FALSE(button->isHidden());
        EXPECT_EQ(button->Slot(), i);
        EXPECT_EQ(button->Caption(), expected[i].Caption);
        // The tooltip is the drive's folder, decoded from the local 8-bit encoding.
        EXPECT_EQ(button->toolTip(), QString::fromLocal8Bit(expected[i].Folder));
        EXPECT_EQ(button->ImageIndex(), expected[i].Icon);
        EXPECT_EQ(button->HotImageIndex(), expected[i].Icon);
        EXPECT_EQ(button->PressImageIndex(), expected[i].Icon);
        ASSERT_TRUE(s.Selector->Discs[i]);
        EXPECT_EQ(s.Selector->Discs[i]->Disc(), expected[i].Caption.at(0));
        EXPECT_EQ(s.Selector->Discs[i]->DiscIndex(), i);
        // The icon sits at x 4, centred vertically.
        const QRect r = TDiscControls::DiscPanelBounds[i];
        // (height - 16) / 2 centres the 16-pixel icon; a 32-pixel button gives 8.
        const QPoint icon = r.topLeft() + QPoint(4, (r.height() - 16) / 2);
        EXPECT_EQ(s.Pixel(icon), Paper); // the icon's transparent corner
        EXPECT_EQ(s.Pixel(icon + QPoint(1, 0)), expected[i].Colour);
        EXPECT_EQ(s.Pixel(icon + QPoint(15, 15)), expected[i].Colour);
    }
    // Unused slots stay hidden, with slot -1 and no disc object.
    for (int i = 3; i < MaxDiscSlots; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(s.Selector->DiscPanels[i]->isHidden());
        EXPECT_EQ(s.Selector->DiscPanels[i]->Slot(), -1);
        EXPECT_FALSE(s.Selector->Discs[i]);
    }
}

// One drive is enough, since all nine buttons are checked for their fixed geometry whether shown
// or not.
TEST(DiscControls, ButtonsSitWhereTheLayoutTableSaysInTheWindowsFace) {
    DriveTableScope drives("C=/");
    SelectorScene s;
    const QRect layout[MaxDiscSlots] = {{55, 275, 59, 32}, {48, 307, 59, 31}, {45, 337, 50, 31},
                                        {45, 367, 47, 31}, {46, 397, 48, 31}, {50, 427, 50, 31},
                                        {61, 457, 48, 31}, {73, 487, 48, 31}, {90, 517, 48, 32}};
    for (int i = 0; i < MaxDiscSlots; ++i) {
        EXPECT_EQ(s.Selector->DiscPanels[i]->geometry(), layout[i]) << i;
        EXPECT_EQ(s.Selector->DiscPanels[i]->parentWidget(), &s);
        // 10 points bold at 96 dpi, in the window's face.
        const QFont font = s.Selector->DiscPanels[i]->font();
        // 10 points at 96 dpi is 10 × 96 / 72 ≈ 13.3 pixels, which is 13 here.
        EXPECT_EQ(font.pixelSize(), 13);
        EXPECT_TRUE(font.bold());
        EXPECT_EQ(font.family(), QStringLiteral("Tahoma"));
        // An equal cache key shows the button holds the very tab image given for its slot.
        EXPECT_EQ(s.Selector->DiscPanels[i]->Picture().cacheKey(), s.Tabs[i].cacheKey()) << i;
    }
}

// Twelve letters minus F and G leave ten eligible drives for nine slots.
TEST(DiscControls, AtMostNineDrives) {
    FixtureDir root;
    QByteArray spec;
    for (char letter = 'A'; letter <= 'L'; ++letter) {
        root.MakeDir(QByteArray(1, letter));
        // F is a RAM disk and G a network drive: neither counts.
        const QByteArray type = letter == 'F' ? ",6" : letter == 'G' ? ",4" : "";
        spec += QByteArray(1, letter) + '=' + root.Path(QByteArray(1, letter)) + type + ';';
    }
    DriveTableScope drives(spec);
    SelectorScene s;
    const QString letters = QStringLiteral("ABCDEHIJK"); // L, the tenth eligible drive, is left out
    for (int i = 0; i < MaxDiscSlots; ++i) {
        EXPECT_EQ(s.Selector->DiscPanels[i]->Caption(), letters.mid(i, 1) + u':') << i;
        ASSERT_TRUE(s.Selector->Discs[i]);
        EXPECT_EQ(s.Selector->Discs[i]->Disc(), letters.at(i));
    }
}

TEST(DiscControls, NoEligibleDrivesGiveNoButtons) {
    FixtureDir net;
    // Both an empty drive table and one with only a network drive leave every button hidden and
    // nothing selected.
    for (const QByteArray &spec : {QByteArray(), "N=" + net.Path() + ",4"}) {
        SCOPED_TRACE(spec.toStdString());
        DriveTableScope drives(spec);
        SelectorScene s;
        for (int i = 0; i < MaxDiscSlots; ++i) {
            EXPECT_TRUE(s.Selector->DiscPanels[i]->isHidden());
            EXPECT_FALSE(s.Selector->Discs[i]);
        }
        EXPECT_EQ(s.Selector->SelectedDisc(), nullptr);
    }
}

TEST(DiscControls, ClickSelectsOneButtonAndReportsIt) {
    FixtureDir a, c, e;
    DriveTableScope drives("A=" + a.Path() + ",2;C=" + c.Path() + ";E=" + e.Path() + ",5");
    SelectorScene s;
    // Before any click nothing is selected, every caption is grey and no button corner shows a
    // tab.
    EXPECT_EQ(s.Selector->SelectedIndex(), -1);
    EXPECT_EQ(s.Selector->SelectedDisc(), nullptr);
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(s.CaptionDarkness(i), 140) << i; // all captions grey
        EXPECT_NE(s.Pixel(TDiscControls::DiscPanelBounds[i].topLeft()), Tab);
    }

    // Clicking E and then A reports both in order. Only A stays selected, with its tab shown and a
    // black caption; E's tab is hidden and its caption grey again.
    s.Click(s.CentreOf(2));
    s.Click(s.CentreOf(0));
    EXPECT_EQ(s.Reports, QList<QString>({"E 2", "A 0"}));
    EXPECT_EQ(s.Selector->SelectedIndex(), 0);
    EXPECT_EQ(s.Selector->SelectedDisc(), s.Selector->Discs[0].get());
    EXPECT_TRUE(s.Selector->DiscPanels[0]->PictureVisible());
    EXPECT_FALSE(s.Selector->DiscPanels[2]->PictureVisible());
    EXPECT_EQ(s.Pixel(TDiscControls::DiscPanelBounds[0].topLeft()), Tab);
    EXPECT_NE(s.Pixel(TDiscControls::DiscPanelBounds[2].topLeft()), Tab);
    EXPECT_LT(s.CaptionDarkness(0), 40);  // black
    EXPECT_GE(s.CaptionDarkness(2), 140); // grey again

    // The selected button again: the same steps, reported again.
    s.Click(s.CentreOf(0));
    EXPECT_EQ(s.Reports.size(), 3);
    EXPECT_EQ(s.Reports.last(), "A 0");
}

// After SetEnable(false), a click on C neither reports nor selects, and the whole window image is
// unchanged. Re-enabling lets C be clicked.
TEST(DiscControls, DisabledButtonsTakeNoClicksAndLookTheSame) {
    FixtureDir a, c;
    DriveTableScope drives("A=" + a.Path() + ",2;C=" + c.Path());
    SelectorScene s;
    s.Click(s.CentreOf(0));
    const QImage before = s.grab().toImage();
    s.Selector->SetEnable(false);
    EXPECT_FALSE(s.Selector->Enable());
    s.Click(s.CentreOf(1));
    EXPECT_EQ(s.Reports, QList<QString>({"A 0"}));
    EXPECT_EQ(s.Selector->SelectedIndex(), 0);
    EXPECT_EQ(s.grab().toImage(), before);

    s.Selector->SetEnable(true);
    s.Click(s.CentreOf(1));
    EXPECT_EQ(s.Reports, QList<QString>({"A 0", "C 1"}));
}

// A gets a file so its scan has work, and DoScan confirms the scan runs after Rescan. StopAllScan
// sets Stop only in A's state, and once WaitForScan returns, A reports no running scan.
TEST(DiscControls, StopAllScanStopsRunningScansOnly) {
    FixtureDir a, c;
    a.MakeFile("data/file", 10);
    DriveTableScope drives("A=" + a.Path() + ";C=" + c.Path());
    SelectorScene s;
    s.Selector->Discs[0]->Rescan();
    ASSERT_TRUE(s.Selector->Discs[0]->DoScan());
    s.Selector->StopAllScan();
    EXPECT_TRUE(s.Selector->Discs[0]->ScanState().Stop.load());
    EXPECT_FALSE(s.Selector->Discs[1]->ScanState().Stop.load()); // idle: nothing to stop
    s.Selector->Discs[0]->WaitForScan();
    EXPECT_FALSE(s.Selector->Discs[0]->DoScan());
}
