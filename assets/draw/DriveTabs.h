#pragma once
// The drive buttons' background tabs, shown behind the selected drive.

#include <QImage>

// Tab Slot (0 to 8): rounded on the left, its right edge cut parallel to
// the white disc's edge beside it.
QImage DriveTab(int Slot);
