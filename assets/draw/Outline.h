#pragma once
// The window's outline: a ring of frame around the white disc, widened into
// lobes under the buttons, given as a signed distance (negative inside, in
// pixels, exact enough near the edge to shade it).

#include <QPointF>

// A pixel lies inside the window when its centre does.
double OutlineDistance(const QPointF &P);
