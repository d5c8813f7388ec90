#include "controls/Fonts.h"

#include <QDir>
#include <QFontDatabase>

void RegisterProgramFonts() {
    const QDir wineFonts(QStringLiteral("/usr/share/wine/fonts"));
    const QStringList files = wineFonts.entryList({QStringLiteral("tahoma*.ttf")}, QDir::Files, QDir::Name);
    for (const QString &file : files) QFontDatabase::addApplicationFont(wineFonts.filePath(file));
}

int PointsToPixels(int Points) { return (Points * 96 + 36) / 72; }
