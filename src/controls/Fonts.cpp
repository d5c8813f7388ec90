/*
 * Registers bundled font files and turns point sizes into fixed pixel heights.
 */
#include "controls/Fonts.h"

#include <QDir>
#include <QFontDatabase>

namespace controls {

void RegisterProgramFonts() {
    const QDir wineFonts(QStringLiteral("/usr/share/wine/fonts"));
    // Only files matching tahoma*.ttf, in name order; an absent folder gives an empty list.
    const QStringList files = wineFonts.entryList({QStringLiteral("tahoma*.ttf")}, QDir::Files, QDir::Name);
    for (const QString &file : files) QFontDatabase::addApplicationFont(wineFonts.filePath(file));
}

// Adding 36 (half of 72) rounds to the nearest pixel: 8 points gives 804 / 72 = 11.
int PointsToPixels(int Points) { return (Points * 96 + 36) / 72; }

QFont PixelFont(const QString &Family, int PixelHeight, bool Bold) {
    QFont f(Family);
    f.setPixelSize(PixelHeight);
    f.setBold(Bold);
    return f;
}

} // namespace controls
