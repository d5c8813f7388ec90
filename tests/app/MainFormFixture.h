#pragma once
// A real main window on fixture drives, shown offscreen, with helpers to
// point at and click the chart as a user would.

#include <Fixture.h>
#include "app/UDM.h"
#include "controls/FaceButton.h"
#include "controls/TrackBar.h"
#include "controls/UHintForm.h"
#include "controls/UProgress.h"
#include "app/UPelmoraMainForm.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

// Answers every message box that opens while it lives, keeping its text.
struct MessageBoxes {
    QStringList Texts;
    QTimer Timer;
    MessageBoxes() {
        QObject::connect(&Timer, &QTimer::timeout, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                Texts << box->text();
                box->accept();
            }
        });
        Timer.start(10);
    }
};

class MainFormTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!app::DM) app::DM = new app::TDM;
        // Test clicks follow each other faster than any hand: none may count as a double click.
        QApplication::setDoubleClickInterval(0);
    }

    FixtureDir dir;
    QByteArray shellLog = dir.Path("shell.log");
    std::unique_ptr<DriveTableScope> drives;
    std::unique_ptr<app::TPelmoraMainForm> form;

    // Drive T is dir/t, U is dir/u, E an optical drive without a disc.
    void Open() {
        dir.MakeDir("t");
        dir.MakeDir("u");
        UseDrives("T=" + dir.Path("t") + ";U=" + dir.Path("u") + ";E=" + dir.Path("none") + ",5");
        ShowForm();
    }

    void UseDrives(const QByteArray &Spec) {
        drives.reset(); // the table before it comes back first
        drives = std::make_unique<DriveTableScope>(Spec);
    }

    // The window on the drives in use, shown.
    void ShowForm() {
        qputenv("PELMORA_SHELL_LOG", shellLog);
        form = std::make_unique<app::TPelmoraMainForm>();
        app::PelmoraMainForm = form.get();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        // The pointer's last place outlives a window: a move to where an
        // earlier test left it would not count as a move.
        QTest::mouseMove(form.get(), QPoint(1, 1));
        QCoreApplication::processEvents();
    }

    void TearDown() override {
        if (form) form->close();
        form.reset();
        app::PelmoraMainForm = nullptr;
        qunsetenv("PELMORA_SHELL_LOG");
    }

    scan::TDisc *Disc() { return form->DiscControls->SelectedDisc(); }

    // A control inside the window, found by its object name.
    template <class Control>
    Control *Named(const char *Name) {
        auto *control = dynamic_cast<Control *>(form->findChild<QWidget *>(QString::fromLatin1(Name)));
        if (!control) ADD_FAILURE() << "no control named " << Name;
        return control;
    }

    // Slots follow letter order: E 0, T 1, U 2.
    void ClickDrive(QChar Letter) {
        int slot = 0;
        while (!form->DiscControls->Discs[slot] || form->DiscControls->Discs[slot]->Disc() != Letter) ++slot;
        auto *b = form->DiscControls->DiscPanels[slot].data();
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->width() / 2, b->height() / 2));
    }

    bool ScanEnds() {
        return WaitUntil([&] { return Disc() && !Disc()->DoScan(); });
    }

    // The middle of the ring segment showing Element, or (-1, -1).
    QPoint PointOf(const scan::TDiscElement *Element) {
        for (int ring = 1; ring <= 5; ++ring)
            for (const auto &pie : form->GDIChart->PieList(ring))
                if (pie->Link == Element) {
                    const double a = (pie->StartAngle + pie->SweepAngle / 2) * M_PI / 180;
                    const double r = (pie->Radius + pie->RadiusMin) / 2;
                    return QPoint(int(std::lround(275 + r * std::cos(a))), int(std::lround(275 + r * std::sin(a))));
                }
        return {-1, -1};
    }

    void PointAt(QPoint At) {
        QCoreApplication::processEvents(); // what earlier clicks left queued comes first
        QTest::mouseMove(form->GDIChart, At);
        QCoreApplication::processEvents(); // the move is queued too; let the chart report it
    }

    void ClickOn(const scan::TDiscElement *Element) {
        const QPoint at = PointOf(Element);
        PointAt(at);
        QTest::mouseClick(form->GDIChart, Qt::LeftButton, {}, at);
    }

    void ClickButton(controls::TImagePanel *Button) {
        QTest::mouseClick(Button, Qt::LeftButton, {}, QPoint(Button->width() / 2, Button->height() / 2));
    }

    static scan::TDiscElement *Child(scan::TDiscElement *Folder, const QString &Name) {
        for (scan::TDiscElement *e : *Folder->SubElements())
            if (e->ElementName() == Name) return e;
        return nullptr;
    }

    scan::TDiscElement *Top(const QString &Name) {
        for (scan::TDiscElement *e : *Disc()->DiscElements())
            if (e->ElementName() == Name) return e;
        return nullptr;
    }
};
