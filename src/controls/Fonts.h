#pragma once
// The program's faces and sizes.
//
// Tahoma comes from Debian's fonts-wine, whose files lie outside
// fontconfig's folders; Arial and Courier resolve through fontconfig to
// Liberation Sans and Liberation Mono.

#include <QFont>

namespace controls {

// Registers the faces fontconfig does not know; call once at start-up,
// after the application object exists. Missing files are skipped.
void RegisterProgramFonts();

// Text sizes are meant at 96 dpi whatever the screen reports: the pixel
// height of a point size, rounded as Windows rounds it.
int PointsToPixels(int Points);

// Family at a height in pixels, so text keeps its size whatever the screen.
QFont PixelFont(const QString &Family, int PixelHeight, bool Bold = false);

} // namespace controls
