/*
 * Fits a backslash path into a pixel width by splitting it into drive, folders and name, then
 * dropping folders from the front, and finally the drive, until the text fits.
 */
#include "app/MinimizeName.h"

#include <QFontMetrics>

namespace app {

namespace {

// Takes the first folder of Dir ("\A\B\" or "\...\A\B\") and puts "..." in
// its place.
QString cutFirstDirectory(QString dir) {
    const bool rooted = dir.startsWith(u'\\');
    if (rooted) dir.remove(0, 1);
    if (dir.startsWith(QStringLiteral("...\\"))) dir.remove(0, 4);
    const qsizetype slash = dir.indexOf(u'\\');
    // "\A\B\" loses its root, becomes "...\B\", then "\...\B\"; a single folder "\A\" becomes
    // "\...\", and "...\" alone becomes empty.
    dir = slash < 0 ? QString() : QStringLiteral("...\\") + dir.mid(slash + 1);
    if (rooted && !dir.isEmpty()) dir.prepend(u'\\');
    return dir;
}

} // namespace

QString MinimizeName(const QString &FileName, const QFont &Font, int MaxWidth) {
    const QFontMetrics metrics(Font);
    const qsizetype nameStart = FileName.lastIndexOf(u'\\') + 1;
    const QString name = FileName.mid(nameStart);
    QString drive = FileName.size() >= 2 && FileName.at(1) == u':' ? FileName.left(2) : QString();
    QString dir = FileName.mid(drive.size(), nameStart - drive.size());
    QString result = FileName;
    // Stops when the text fits or nothing is left to drop; the name is never cut, so the result
    // can stay wider than MaxWidth.
    while ((!dir.isEmpty() || !drive.isEmpty()) && metrics.horizontalAdvance(result) > MaxWidth) {
        if (dir == QStringLiteral("\\...\\")) {
            drive.clear();
            dir = QStringLiteral("...\\");
        } else if (dir.isEmpty()) {
            drive.clear();
        } else {
            dir = cutFirstDirectory(dir);
        }
        result = drive + dir + name;
    }
    return result;
}

} // namespace app
