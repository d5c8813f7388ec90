#pragma once
// The symbols on the buttons, each designed in a 100 x 100 box (see
// FitDesign).

#include <QPainterPath>

namespace Symbols {

QPainterPath ArrowLeft();
QPainterPath ArrowRight();
QPainterPath ArrowTurningUp(); // parent folder
QPainterPath ArrowsOverBar();  // installed programs
QPainterPath OpenFolder();
QPainterPath CircularArrow(); // rescan
QPainterPath RecycleBin();
QPainterPath Gear();
QPainterPath Dash();  // minimise
QPainterPath Cross(); // close, remove

} // namespace Symbols
