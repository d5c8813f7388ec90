#pragma once
// Small 16 x 16 icons, as image-list strips.

#include <QImage>

QImage DiscKindStrip(); // fixed disk, removable drive, optical drive
QImage PopupStrip();    // rescan, open, recycle, remove
