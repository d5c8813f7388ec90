#pragma once
// Small rules of the main window that need no window to check.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QString>

namespace app {

// The window's outline: every pixel of Picture whose colour (red, green,
// blue) differs from the one at (0, 0), less the last row and column. A
// picture for a higher device pixel ratio gives the window pixels none of
// whose device pixels has that colour: window masks go no finer.
QRegion RegionFromPicture(const QImage &Picture);

// Picture with every pixel outside Outline made fully transparent, for
// window systems that do not cut a window by its mask (Wayland): the
// window is then translucent and shows only what lies inside the outline.
QImage PictureInsideOutline(const QImage &Picture, const QRegion &Outline);

// "Version " and the version text less its last four characters
// ("3.8.0.0" gives "Version 3.8"); shorter texts stay whole.
QString VersionCaption(const QString &VersionString);

// A scan percentage with at most one decimal, in the user's number format,
// without trailing zeros after the separator: "45 %", "7.3 %", "-2.5 %".
QString PercentText(double Percent);

// Where the window first appears: centred on the screen's available area,
// then moved as little as needed for WindowButtons (the minimise and close
// buttons, in window coordinates) to lie inside it, so a screen smaller
// than the window still leaves them reachable.
QPoint FirstWindowPosition(const QRect &Available, const QSize &Window, const QRect &WindowButtons);

} // namespace app
