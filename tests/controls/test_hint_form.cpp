// The hint window: its lines, its size around the label, and showing it
// once and then only moving and re-filling it.

#include "controls/Fonts.h"
#include "controls/UHintForm.h"

#include <QFile>
#include <QFontInfo>
#include <QTest>
#include <gtest/gtest.h>

using namespace controls;

// Each case runs ShowHint on a fresh form and compares Label1's lines one by one: a count of zero
// drops its own line, the size line "1.5 MB" follows the name and any counts, and the notes come
// after the size in the order given.
TEST(HintForm, LinesLeaveOutCountsOfZero) {
    struct Case {
        const char *Name;
        int Directorys, Files;
        QStringList Lines;
        // Defaults to empty, so only the "sparse" case passes notes at all.
        QStringList Notes = {};
    };
    const Case cases[] = {
        {"Docs", 3, 12, {"Docs", "Directorys: 3", "Files: 12", "1.5 MB"}},
        {"photos", 0, 7, {"photos", "Files: 7", "1.5 MB"}},
        {"tree", 2, 0, {"tree", "Directorys: 2", "1.5 MB"}},
        {"a.txt", 0, 0, {"a.txt", "1.5 MB"}},
        {"<b>x</b>", 0, 0, {"<b>x</b>", "1.5 MB"}},
        {"sparse",
         0,
         0,
         {"sparse", "1.5 MB", "On disk: [ 0 B ]", "Some folders could not be read"},
         {"On disk: [ 0 B ]", "Some folders could not be read"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        THintForm hint;
        hint.ShowHint(10, 10, QString::fromUtf8(c.Name), c.Directorys, c.Files, QStringLiteral("1.5 MB"), c.Notes);
        EXPECT_EQ(hint.Label1->text().split(u'\n'), c.Lines);
        // Plain-text format is what makes the "<b>x</b>" case show its tags as typed rather than
        // as bold text.
        EXPECT_EQ(hint.Label1->textFormat(), Qt::PlainText);
    }
}

TEST(HintForm, SizeIsTheLabelsWithAFivePixelMargin) {
    THintForm hint;
    hint.ShowHint(100, 120, QStringLiteral("a rather long folder name"), 3, 12, QStringLiteral("1.5 MB"));
    const QSize tall = hint.size();
    // The label sits 5 pixels in from the left and top, and the window adds 5 on the far sides
    // too, so the window is the label plus 10 on each axis.
    EXPECT_EQ(hint.Label1->pos(), QPoint(5, 5));
    EXPECT_EQ(tall, hint.Label1->size() + QSize(10, 10));
    // An opacity of 200 out of 255 is about 0.784; the tolerance of 0.01 allows for rounding in
    // the window system.
    EXPECT_NEAR(hint.windowOpacity(), 200.0 / 255.0, 0.01);

    // A second call with shorter content must shrink the window on both axes, so the size is
    // worked out again on every call and does not only grow.
    hint.ShowHint(100, 120, QStringLiteral("x"), 0, 0, QStringLiteral("1 B"));
    EXPECT_EQ(hint.size(), hint.Label1->size() + QSize(10, 10));
    EXPECT_LT(hint.width(), tall.width());
    EXPECT_LT(hint.height(), tall.height());
}

TEST(HintForm, ShownOnceThenMovedAndRefilledWithoutHiding) {
    THintForm hint;
    EXPECT_FALSE(hint.isVisible());
    hint.ShowHint(100, 120, QStringLiteral("first"), 1, 1, QStringLiteral("1 KB"));
    // Waiting until the window is exposed makes pos() report where the window system actually
    // placed the hint.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&hint));
    EXPECT_EQ(hint.pos(), QPoint(100, 120));

    // Counts Hide events on the hint and returns false, so every event still reaches the form
    // unchanged.
    struct HideWatch : QObject {
        int Hides = 0;
        bool eventFilter(QObject *, QEvent *E) override {
            Hides += E->type() == QEvent::Hide;
            return false;
        }
    } watch;
    hint.installEventFilter(&watch);
    // While the hint is still visible, this call must move it to the new point and fill it again
    // without a Hide event, so no hide-and-show cycle takes place.
    hint.ShowHint(300, 40, QStringLiteral("second, longer name"), 0, 4, QStringLiteral("2 MB"));
    EXPECT_TRUE(hint.isVisible());
    EXPECT_EQ(watch.Hides, 0);
    EXPECT_EQ(hint.pos(), QPoint(300, 40));
    EXPECT_EQ(hint.size(), hint.Label1->size() + QSize(10, 10));
}

TEST(HintForm, TahomaResolvesOnceTheProgramFontsAreRegistered) {
    // The test is skipped rather than failed on machines without the font file, because Tahoma
    // cannot resolve there.
    if (!QFile::exists(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf")))
        GTEST_SKIP() << "fonts-wine is not installed";
    RegisterProgramFonts();
    THintForm hint;
    // QFontInfo reports the face that was actually matched, so a silent fallback to another
    // family, or to another pixel size, fails here.
    const QFontInfo face(hint.Label1->font());
    EXPECT_EQ(face.family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(face.pixelSize(), 16);
}
