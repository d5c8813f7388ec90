#pragma once
// Drawing helpers shared by all pictures. Light falls from the top left on
// every one of them: highlights up and left, shadows down and right.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QRectF>
#include <QString>

class QPainter;

// Button renderings: normal, hot (lighter), pressed (darker), disabled (paled).
enum class TTone { Normal, Hot, Pressed, Disabled };

// Glossy grey spheres carry dark symbols; dark spheres carry light ones.
enum class TSphereKind { Grey, Dark };

// Pictures are drawn for one device pixel ratio at a time: 1, or 2 for the
// name@2x.png pictures of high-density screens. Sizes and coordinates stay
// in the 1x pixels of the window's layout.
int PictureScale();
void SetPictureScale(int Scale);
// The device pixels of a 1x rectangle.
QRect AtScale(const QRect &Rect);

// A transparent canvas, Width x Height 1x pixels at the picture scale.
QImage NewCanvas(int Width, int Height);

// Pictures side by side, left to right: an image list's strip.
QImage Strip(const QList<QImage> &Cells);

// Symbols are designed in a 100 x 100 box; this maps one onto Target.
QPainterPath FitDesign(const QPainterPath &Design, const QRectF &Target);

// The path grown by Radius on every side, its corners rounded.
QPainterPath Grow(const QPainterPath &Path, qreal Radius);

// Text as a path in Liberation Sans, centred on Box and squeezed to its
// width when wider.
QPainterPath TextPath(const QString &Text, int PixelSize, bool Bold, const QRectF &Box);

// A glossy sphere filling Box with Symbol (already in picture coordinates)
// set into it: engraved on grey spheres, raised on dark ones.
void PaintSphere(QPainter &Canvas, const QRectF &Box, const QPainterPath &Symbol, TTone Tone, TSphereKind Kind);

// A symbol in the style of the spheres: dark and engraved (Light false) or
// light and raised (Light true).
void PaintSymbol(QPainter &Canvas, const QPainterPath &Symbol, const QColor &Colour, bool Light);

// A recess in a surface: its floor, a shadow under the upper-left lip and a
// lit lower-right lip.
void PaintWell(QPainter &Canvas, const QPainterPath &Shape, const QColor &Floor, qreal Lip);

// A raised, rounded face: a top-lit gradient between Top and Bottom, a gloss
// on the upper half and a dark rim.
void PaintFace(QPainter &Canvas, const QPainterPath &Shape, const QColor &Top, const QColor &Bottom, const QColor &Rim);
