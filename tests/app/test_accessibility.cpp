// What a screen reader learns from the real window through Qt's
// accessibility interfaces: every control's name and description, the
// chart's value, the progress panel's percentage. (The offscreen platform
// has no accessibility bridge, so Qt drops the change announcements before
// any handler could see them.)
#include "MainFormFixture.h"

#include "chart/FormatSize.h"

#include <QAccessible>

using namespace app;
using namespace controls;
using namespace chart;

namespace {

class AccessibilityTest : public MainFormTest {
protected:
    // Qt's accessible interface for a widget, or null; the tests assert it exists before using it.
    static QAccessibleInterface *Of(QObject *Object) { return QAccessible::queryAccessibleInterface(Object); }

    // Data gets 1/20 of the fixture volume and Music 1/40, so Data is twice Music's size; the scan
    // of T must end before the test goes on.
    void OpenScanned() {
        dir.MakeFile("t/Data/readme.txt", dir.VolumeBytes() / 20);
        dir.MakeFile("t/Music/song.mp3", dir.VolumeBytes() / 40);
        Open();
        ClickDrive(u'T');
        ASSERT_TRUE(ScanEnds());
    }
};

TEST_F(AccessibilityTest, EveryControlHasANameAndADescription) {
    Open();
    form->ImagePanelRescan->show(); // shown after the first scan; named from the start
    struct Expected {
        QWidget *Control;
        QAccessible::Role Role;
        QString Name;
    };
    // Each control with the role and name a screen reader should get.
    std::vector<Expected> controls = {
        {form->ImagePanelMinimize, QAccessible::Button, "Minimize"},
        {form->ImagePanelClose, QAccessible::Button, "Close"},
        {form->ImagePanelRecycleBin, QAccessible::Button, "Go to Recycle Bin"},
        {form->ImagePanelPrev, QAccessible::Button, "Back"},
        {form->ImagePanelNext, QAccessible::Button, "Forward"},
        {form->ImagePanelBack, QAccessible::Button, "Go to Parent Folder"},
        {form->ImagePanelRefresh, QAccessible::Button, "Go to Installed Prorgams"},
        {form->ImagePanelWWW, QAccessible::Button, "Go to Web Site"},
        {form->ImagePanelRescan, QAccessible::Button, "Rescan Now"},
        {form->ImagePanelOpen, QAccessible::Button, "Open Folder"},
        {form->ImagePanelSettings, QAccessible::Button, "Settings"},
        {Named<TImage>("DrawBorderBox"), QAccessible::Client, "Draw border"},
        {Named<QWidget>("BorderDarken"), QAccessible::Slider, "Border darken"},
        {Named<QWidget>("StepAlpha"), QAccessible::Slider, "Step alpha-channel (2nd lap)"},
        {Named<QWidget>("NextLighten"), QAccessible::Slider, "The next laps of lighten"},
        {Named<QWidget>("SaveButton"), QAccessible::Client, "Save"},
        {Named<QWidget>("Progress"), QAccessible::ProgressBar, "Scan progress"},
        {Named<QWidget>("StopScanButton"), QAccessible::Client, "Stop Scan"},
        {form->GDIChart, QAccessible::Chart, "Ring chart"},
    };
    // Drive buttons are matched by the letter their caption starts with, pushed in E, T, U order,
    // so U's button ends the list.
    for (QChar letter : {u'E', u'T', u'U'})
        for (TImagePanelDisc *b : form->DiscControls->DiscPanels)
            if (b && b->Caption().startsWith(letter))
                controls.push_back({b, QAccessible::Button, QStringLiteral("Drive %1:").arg(letter)});
    // 19 fixed controls plus 3 drive buttons: this fails if any drive button was missed or matched
    // twice.
    ASSERT_EQ(controls.size(), 22u);
    for (const Expected &c : controls) {
        QAccessibleInterface *a = Of(c.Control);
        ASSERT_TRUE(a) << c.Name.toStdString();
        EXPECT_EQ(a->role(), c.Role) << c.Name.toStdString();
        EXPECT_EQ(a->text(QAccessible::Name), c.Name);
        EXPECT_FALSE(a->text(QAccessible::Description).isEmpty()) << c.Name.toStdString();
        // Every control needs some description; one with a tooltip must use exactly that text.
        if (!c.Control->toolTip().isEmpty()) {
            EXPECT_EQ(a->text(QAccessible::Description), c.Control->toolTip());
        }
    }
    // The last entry is drive U's button, reached with Alt+U.
    EXPECT_EQ(Of(controls.back().Control)->text(QAccessible::Accelerator), QStringLiteral("Alt+U"));
}

TEST_F(AccessibilityTest, PressingAButtonThroughItsInterfaceClicksIt) {
    Open();
    QAccessibleActionInterface *settings = Of(form->ImagePanelSettings)->actionInterface();
    ASSERT_TRUE(settings);
    settings->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(form->SettingsPanel->isVisible());
    // A disabled button stays as unpressable as it is for the mouse.
    Of(form->ImagePanelPrev)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Prev has no history to go back to yet, so it stays disabled after the press.
    EXPECT_FALSE(form->ImagePanelPrev->isEnabled());
}

TEST_F(AccessibilityTest, ChartValueIsTheOutlinedSegmentOfMouseOrKeyboard) {
    OpenScanned();
    QAccessibleInterface *chart = Of(form->GDIChart);
    // Before any pointing nothing is outlined and the value is empty.
    EXPECT_EQ(chart->text(QAccessible::Value), QString());
    PointAt(PointOf(Top("Data")));
    const QString data = QStringLiteral("Data, 0 folders, 1 files, ") + FormatSize(Top("Data")->Size());
    // The value reads name, folder count, file count and formatted size.
    EXPECT_EQ(chart->text(QAccessible::Value), data);
    // The arrow key moves the outline from Data to Music, and the value follows the keyboard's
    // choice.
    QTest::keyClick(form->windowHandle(), Qt::Key_Right);
    const QString music = QStringLiteral("Music, 0 folders, 1 files, ") + FormatSize(Top("Music")->Size());
    EXPECT_EQ(chart->text(QAccessible::Value), music);
}

TEST_F(AccessibilityTest, ProgressReportsItsPercentage) {
    Open();
    auto *progress = Named<TProgress>("Progress");
    progress->SetProgress(45);
    QAccessibleInterface *bar = Of(progress);
    ASSERT_TRUE(bar->valueInterface());
    EXPECT_EQ(bar->valueInterface()->currentValue().toDouble(), 45.0);
    EXPECT_EQ(bar->valueInterface()->maximumValue().toDouble(), 100.0);
    // The text form puts a space before the percent sign.
    EXPECT_EQ(bar->text(QAccessible::Value), QStringLiteral("45 %"));
}

} // namespace
