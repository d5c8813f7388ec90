#pragma once
// The window's buttons: lens-shaped tabs and glossy spheres, every rendering
// of each button side by side as an image-list strip.

#include <QImage>

QImage MinimizeCloseStrip(); // 6 x 53 x 24
QImage RecycleBinStrip();    // 3 x 68 x 68
QImage RightMenuStrip();     // 24 x 50 x 50
// All-or-nothing alpha: the sphere's soft edge is blended over the part of
// Background the button sits on.
QImage SettingsStrip(const QImage &Background); // 3 x 32 x 32
