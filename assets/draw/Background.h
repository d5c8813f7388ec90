#pragma once
// The window's face: a dark frame around the white disc, and the key colour
// (127, 0, 55) outside it, from which the window's outline is cut.

#include <QImage>

// 750 x 750, opaque; throws when the outline misses its bounding box.
QImage BackgroundPicture();
