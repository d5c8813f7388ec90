#pragma once
// The scan engine: folder tree, its walk, drive slot, per-slot scan state.

#include "scan/DiscElement.h"
#include "scan/Disc.h"
#include "scan/DiscTree.h"
#include "scan/DiskUsage.h"
#include "scan/ElementArena.h"
#include "scan/ScanPool.h"
#include "scan/ScanState.h"
#include "scan/TreeWalk.h"
