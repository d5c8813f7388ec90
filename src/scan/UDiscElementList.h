#pragma once
// The scan engine: folder tree, drive slot, scan worker, per-slot scan state.

#include "DiscElement.h"
#include "Disc.h"
#include "ScanState.h"
