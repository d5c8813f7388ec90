#pragma once

#include <QFont>
#include <QString>

namespace app {

// Shortens a path to MaxWidth pixels in Font: the leading folders after the
// drive give way to "..." one at a time (C:\...\Sub\Folder\); when only
// C:\...\ is left and still too wide, the drive goes (...\), and then all.
QString MinimizeName(const QString &FileName, const QFont &Font, int MaxWidth);

} // namespace app
