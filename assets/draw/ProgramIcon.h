#pragma once
// The program's icon for the desktop: the logo badge of the window's frame,
// at the sizes of the hicolor icon theme.

#include <QImage>

constexpr int ProgramIconSizes[] = {16, 32, 48, 64, 128, 256};

// Size x Size, transparent around the badge.
QImage ProgramIcon(int Size);
