// Faults a new user found in the window, each on the real window: a double
// click is one click, names are plain visible text, only the face drags the
// window, and the outline goes with the pointer.
#include "MainFormFixture.h"

#include "chart/ChartColors.h"
#include "app/SettingsFile.h"

using namespace app;
using namespace chart;
using namespace scan;

namespace {

class WindowFaultsTest : public MainFormTest {
protected:
    void OpenScanned() {
        const int64_t unit = dir.VolumeBytes() / 100;
        dir.MakeFile("t/A/B/b.bin", 20 * unit);
        dir.MakeFile("t/A/a.bin", 10 * unit);
        dir.MakeFile("t/line\nbreak.bin", 10 * unit);
        Open();
        ClickDrive(u'T');
        ASSERT_TRUE(ScanEnds());
    }
    // What a window system delivers for a double click: press, release,
    // double-click press, release.
    static void DoubleClick(QWidget *W) {
        const QPointF at(W->width() / 2, W->height() / 2), global = W->mapToGlobal(at);
        QTest::mouseClick(W, Qt::LeftButton, {}, at.toPoint());
        QMouseEvent second(QEvent::MouseButtonDblClick, at, global, Qt::LeftButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(W, &second);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, {});
        QCoreApplication::sendEvent(W, &release);
    }
};

} // namespace

TEST_F(WindowFaultsTest, ADoubleClickActsOnce) {
    OpenScanned();
    TDiscElement *a = Top("A");
    ClickOn(a);
    ClickOn(Child(a, "B"));
    DoubleClick(form->ImagePanelPrev);
    EXPECT_EQ(Disc()->History.Current(), a); // one step back, not two

    SetSettingsFolder(QString::fromLocal8Bit(dir.Path()));
    const bool before = LookSettings.DrawBorder;
    QTest::mouseClick(form->ImagePanelSettings, Qt::LeftButton, {}, QPoint(27, 27));
    ASSERT_TRUE(form->SettingsPanel->isVisible());
    DoubleClick(Named<QWidget>("DrawBorderLabel")); // "Draw border"
    EXPECT_EQ(LookSettings.DrawBorder, !before);
    LookSettings.DrawBorder = before;
    SetSettingsFolder(QString());
}

TEST_F(WindowFaultsTest, NamesAreShownAsPlainVisibleText) {
    OpenScanned();
    form->DiscStartProgress(Disc()->DiscIndex());
    form->DiscProgress(Disc()->DiscIndex(), 10, QStringLiteral("T:\\<b>x</b>\\"));
    EXPECT_EQ(Named<QLabel>("DirectoryLabel")->textFormat(), Qt::PlainText);
    EXPECT_EQ(Named<QLabel>("DirectoryLabel")->text(), QStringLiteral("T:\\<b>x</b>\\"));
    form->DiscEndProgress(Disc()->DiscIndex());

    PointAt(PointOf(Top(QStringLiteral("line\nbreak.bin"))));
    ASSERT_TRUE(form->HintForm->isVisible());
    const QStringList lines = form->HintForm->Label1->text().split(u'\n');
    // The name stays one line, the size follows it (a sparse file's space on disk after that).
    EXPECT_EQ(lines.value(0), QStringLiteral("line\u240Abreak.bin"));
    EXPECT_TRUE(lines.value(1).startsWith(QStringLiteral("[ "))) << form->HintForm->Label1->text().toStdString();
}

TEST_F(WindowFaultsTest, OnlyTheFaceDragsTheWindow) {
    Open();
    const QPoint start = form->pos();
    for (QWidget *w : {static_cast<QWidget *>(form->VersionLabel), static_cast<QWidget *>(form->ProgressPanel)}) {
        w->show();
        const QPoint in(w->width() / 2, w->height() / 2);
        QTest::mousePress(w, Qt::LeftButton, {}, in);
        QTest::mouseMove(w, in + QPoint(40, 30));
        QTest::mouseRelease(w, Qt::LeftButton, {}, in + QPoint(40, 30));
        EXPECT_EQ(form->pos(), start) << w->objectName().toStdString();
    }
}

TEST_F(WindowFaultsTest, TheOutlineGoesWhenThePointerLeavesTheChart) {
    OpenScanned();
    PointAt(PointOf(Top("A")));
    ASSERT_NE(form->GDIChart->Highlight(), nullptr);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(form->GDIChart, &leave);
    EXPECT_EQ(form->GDIChart->Highlight(), nullptr);
}
