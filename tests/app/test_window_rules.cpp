// The main window's rules that need no window: outline, version caption,
// percentage text, path shortening.
#include "app/MinimizeName.h"
#include "app/WindowShape.h"

#include <QFontMetrics>
#include <QLocale>
#include <gtest/gtest.h>

using namespace app;

// The region holds the pixels whose RGB differs from the key colour. Alpha plays no part, so (1,1)
// with alpha 0 still counts as key. The last column and the last row are always left out, so white
// at (9,4) and (3,7) stays outside. The one-pixel hole at (4,3) stays open.
TEST(WindowRules, OutlineLeavesOutKeyColourAndTheLastRowAndColumn) {
    const QColor key(127, 0, 55);
    QImage img(10, 8, QImage::Format_ARGB32);
    img.fill(key);
    for (int y = 2; y < 6; ++y)
        for (int x = 2; x < 9; ++x) img.setPixelColor(x, y, Qt::white);
    img.setPixelColor(4, 3, key);                   // a one-pixel hole inside
    img.setPixelColor(9, 4, Qt::white);             // last column: outside anyway
    img.setPixelColor(3, 7, Qt::white);             // last row: outside anyway
    img.setPixelColor(1, 1, QColor(127, 0, 55, 0)); // alpha does not count
    const QRegion r = RegionFromPicture(img);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x) {
            const bool inside = x >= 2 && x < 9 && y >= 2 && y < 6 && !(x == 4 && y == 3);
            EXPECT_EQ(r.contains(QPoint(x, y)), inside) << x << "," << y;
        }
}

TEST(WindowRules, VersionCaption) {
    const std::pair<const char *, const char *> cases[] = {
        {"3.8.0.0", "Version 3.8"}, {"2.10.0.0", "Version 2.10"}, {"3.8.0.12", "Version 3.8."},
        {"1.0", "Version 1.0"},     {"abcd", "Version "},         {"", "Version "},
    };
    for (const auto &[version, caption] : cases)
        EXPECT_EQ(VersionCaption(QString::fromLatin1(version)), QString::fromLatin1(caption)) << version;
}

// The text has one decimal, a trailing ".0" is dropped, and 99.96 rounds to "100 %". The locale's
// decimal sign is used without grouping, so German gives "1000 %", not "1.000 %". The default
// locale belongs to the whole process, so the test sets it back to C.
TEST(WindowRules, PercentText) {
    QLocale::setDefault(QLocale::c());
    const std::pair<double, const char *> cases[] = {
        {45.0, "45 %"}, {100, "100 %"}, {7.26, "7.3 %"}, {0, "0 %"}, {10, "10 %"}, {-2.5, "-2.5 %"}, {99.96, "100 %"},
    };
    for (const auto &[percent, text] : cases) EXPECT_EQ(PercentText(percent), QString::fromLatin1(text)) << percent;
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_EQ(PercentText(7.26), QStringLiteral("7,3 %"));
    EXPECT_EQ(PercentText(1000), QStringLiteral("1000 %"));
    QLocale::setDefault(QLocale::c());
}

// Each step's own pixel width is given as the limit, and the result must be exactly that step.
// Folders go from the left first, then the drive. Below the width of "...\" the result is empty.
TEST(WindowRules, MinimizeNameDropsLeadingFoldersThenTheDrive) {
    const QFont font(QStringLiteral("Liberation Sans"), 8);
    const QFontMetrics m(font);
    const QString path = QStringLiteral("C:\\Alpha\\Beta\\Sub\\Folder\\");
    EXPECT_EQ(MinimizeName(path, font, m.horizontalAdvance(path)), path);
    const QString steps[] = {
        QStringLiteral("C:\\...\\Beta\\Sub\\Folder\\"),
        QStringLiteral("C:\\...\\Sub\\Folder\\"),
        QStringLiteral("C:\\...\\Folder\\"),
        QStringLiteral("C:\\...\\"),
        QStringLiteral("...\\"),
    };
    for (const QString &step : steps) EXPECT_EQ(MinimizeName(path, font, m.horizontalAdvance(step)), step);
    EXPECT_EQ(MinimizeName(path, font, m.horizontalAdvance(QStringLiteral("...\\")) - 1), QString());
}

// Centring: (1024-750)/2 = 137 and (800-750)/2 = 25. On 640x480, centring gives (-55,-135), which
// puts the buttons outside the screen. The window is moved so the buttons' rectangle 640..709 ends
// at x 639 and starts at y 0, which gives (-70,-60). With the panel the top becomes 24, so y is
// 24-60 = -36.
TEST(WindowRules, FirstPositionKeepsTheWindowButtonsOnScreen) {
    const QSize window(750, 750);
    const QRect buttons(640, 60, 70, 40); // minimise and close, top right
    const struct {
        QRect Screen;
        QPoint Expected;
    } cases[] = {
        {{0, 0, 1024, 800}, {137, 25}},       // fits: centred
        {{1920, 0, 1280, 1024}, {2185, 137}}, // a second screen: centred on it
        {{0, 0, 640, 480}, {-70, -60}},       // too small: the buttons' corner stays inside
        {{0, 24, 640, 456}, {-70, -36}},      // a panel above takes its share
    };
    for (const auto &c : cases) {
        const QPoint at = FirstWindowPosition(c.Screen, window, buttons);
        EXPECT_EQ(at, c.Expected) << c.Screen.width() << "x" << c.Screen.height();
        EXPECT_TRUE(c.Screen.contains(buttons.translated(at))) << c.Screen.width() << "x" << c.Screen.height();
    }
}

// The source is RGB32 without alpha. The result keeps the colour inside the outline and is fully
// transparent outside it.
TEST(WindowRules, PictureInsideOutlineIsTransparentOutside) {
    QImage img(6, 4, QImage::Format_RGB32);
    img.fill(QColor(10, 200, 30));
    const QRegion outline(1, 1, 3, 2);
    const QImage face = PictureInsideOutline(img, outline);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            const QColor c = face.pixelColor(x, y);
            if (outline.contains(QPoint(x, y)))
                EXPECT_EQ(c, QColor(10, 200, 30)) << x << "," << y;
            else
                EXPECT_EQ(c.alpha(), 0) << x << "," << y;
        }
}
