#pragma once
// Image buttons and the drive selector.

#include "controls/DiscControls.h"
#include "controls/ImagePanel.h"
