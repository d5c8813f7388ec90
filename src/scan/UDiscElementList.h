#pragma once
// The scan engine: folder tree, its walk, drive slot, per-slot scan state.

#include "DiscElement.h"
#include "Disc.h"
#include "DiscTree.h"
#include "DiskUsage.h"
#include "ElementArena.h"
#include "ScanPool.h"
#include "ScanState.h"
#include "TreeWalk.h"
