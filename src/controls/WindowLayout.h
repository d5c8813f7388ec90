#pragma once
// Where the main window places its controls, in window pixels. The window
// places them by this table and the artwork (assets/draw) is drawn around
// it: the background carries a lobe of its frame under each of them.

#include <QPointF>
#include <QRect>
#include <QRectF>

namespace Layout {

constexpr int WindowSize = 750;

// The white disc under the chart, and the bounding box of the outline.
constexpr QRectF WhiteDisc(108, 116, 543, 541);
constexpr QPointF DiscCentre(379.5, 386.5);
constexpr QRect OutlineBox(30, 37, 685, 673);

// The badge with the product's logo, out on the frame's upper-left diagonal.
constexpr QPointF LogoBadge = DiscCentre + QPointF(-236.9, -236.9);

constexpr QRect Minimize(465, 45, 53, 24);
constexpr QRect Close(518, 45, 53, 24);

// The round buttons; each picture is centred in its button.
constexpr QRect RecycleBin(101, 576, 72, 72);
constexpr QRect Prev(532, 100, 54, 54);
constexpr QRect Next(578, 136, 54, 54);
constexpr QRect Back(614, 177, 54, 54);
constexpr QRect Refresh(641, 235, 54, 54);
constexpr QRect WWW(593, 578, 54, 54);
constexpr QRect Settings(635, 525, 34, 34);
constexpr QRect RoundButtons[] = {RecycleBin, Prev, Next, Back, Refresh, WWW, Settings};

constexpr QRect VersionLabel(587, 644, 81, 16);

// Drive buttons along the left arc, and the width of each one's tab.
constexpr QRect DriveButtons[9] = {{55, 275, 59, 32}, {48, 307, 59, 31}, {45, 337, 50, 31},
                                   {45, 367, 47, 31}, {46, 397, 48, 31}, {50, 427, 50, 31},
                                   {61, 457, 48, 31}, {73, 487, 48, 31}, {90, 517, 48, 32}};
constexpr int DriveTabWidths[9] = {59, 55, 50, 47, 48, 50, 48, 48, 48};

// The two inner panels (progress and settings) in the chart's place.
constexpr QRect InnerPanel(195, 195, 376, 376);

// Controls on the inner panels, relative to the panel: the panels' pictures
// are drawn around them. Save's face is Stop Scan's.
constexpr QRect ProgressSlot(31, 175, 313, 32);
constexpr QRect StopScanFace(130, 276, 115, 28);
constexpr QRect DrawBorderBox(75, 89, 20, 20);
constexpr QRect ValueBoxes[3] = {{246, 134, 58, 34}, {246, 195, 58, 34}, {246, 255, 58, 34}};
constexpr int SliderWidth = 169;

} // namespace Layout
