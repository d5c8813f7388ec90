#pragma once
// Image buttons and the drive selector.

#include "DiscControls.h"
#include "ImagePanel.h"
