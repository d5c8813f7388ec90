/*
 * Holds the picture scale and the painting helpers the other drawing files build on. NewCanvas and
 * AtScale read the scale when called, so SetPictureScale must run before a picture is drawn.
 * Symbol shapes pass from FitDesign or TextPath into PaintSphere or PaintSymbol, while PaintWell
 * and PaintFace draw recesses and raised faces; each of these four saves and restores the painter,
 * so callers keep their pen, brush and clip.
 */
#include "Paint.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <QTransform>

namespace {
int Scale = 1;
}

int PictureScale() { return Scale; }

void SetPictureScale(int Value) { Scale = Value; }

// Both corner and size scale, so at scale 2 the rectangle (10, 20, 32 x 32) becomes (20, 40, 64 x
// 64).
QRect AtScale(const QRect &Rect) { return QRect(Rect.topLeft() * Scale, Rect.size() * Scale); }

QImage NewCanvas(int Width, int Height) {
    QImage image(Width * Scale, Height * Scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(Scale);
    image.fill(Qt::transparent);
    return image;
}

QImage Strip(const QList<QImage> &Cells) {
    // Every cell takes the first cell's 1x size; cells are placed that many 1x pixels apart, the
    // painter handling the device pixel ratio.
    const QSize cell = Cells.first().deviceIndependentSize().toSize();
    const int w = cell.width(), h = cell.height();
    QImage strip = NewCanvas(w * int(Cells.size()), h);
    QPainter p(&strip);
    // Source mode copies each cell's pixels, alpha included, rather than blending them onto the
    // transparent strip.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (int i = 0; i < Cells.size(); ++i) p.drawImage(i * w, 0, Cells[i]);
    return strip;
}

QPainterPath FitDesign(const QPainterPath &Design, const QRectF &Target) {
    QTransform t;
    t.translate(Target.x(), Target.y());
    // Design units are hundredths of Target: the design point (50, 50) lands at (25, 25) in the
    // target (10, 10, 30, 30).
    t.scale(Target.width() / 100.0, Target.height() / 100.0);
    return t.map(Design);
}

QPainterPath Grow(const QPainterPath &Path, qreal Radius) {
    QPainterPathStroker stroker;
    stroker.setWidth(2 * Radius);
    stroker.setJoinStyle(Qt::RoundJoin);
    stroker.setCapStyle(Qt::RoundCap);
    // The stroke reaches Radius to both sides of the outline; joined with the path itself it fills
    // the grown shape, and simplified merges the overlapping pieces into one outline.
    return Path.united(stroker.createStroke(Path)).simplified();
}

QPainterPath TextPath(const QString &Text, int PixelSize, bool Bold, const QRectF &Box) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(PixelSize);
    font.setBold(Bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    QPainterPath path;
    path.addText(0, 0, font, Text);
    const QRectF ink = path.boundingRect();
    // Only wider text is squeezed, never stretched: ink 40 wide in a 34-wide box scales by 0.85
    // across, height unchanged.
    const qreal squeeze = ink.width() > Box.width() ? Box.width() / ink.width() : 1.0;
    QTransform t;
    t.translate(Box.center().x(), Box.center().y());
    t.scale(squeeze, 1.0);
    t.translate(-ink.center().x(), -ink.center().y());
    return t.map(path);
}

namespace {

struct TSphereColours {
    QColor Light, Mid, Edge, Rim, Symbol;
    int Gloss;
    int Bounce;
};

// Dark spheres have no disabled entry and fall back to their normal colours, as any unlisted tone
// does.
TSphereColours ColoursOf(TTone Tone, TSphereKind Kind) {
    if (Kind == TSphereKind::Dark) {
        switch (Tone) {
        case TTone::Hot:
            return {{170, 172, 178}, {100, 102, 109}, {56, 58, 63}, {26, 26, 29}, {255, 255, 255}, 150, 50};
        case TTone::Pressed:
            return {{112, 114, 120}, {62, 63, 68}, {34, 35, 39}, {16, 16, 18}, {200, 201, 205}, 80, 30};
        default: return {{146, 148, 154}, {80, 82, 88}, {44, 45, 50}, {20, 20, 23}, {232, 233, 236}, 130, 45};
        }
    }
    switch (Tone) {
    case TTone::Hot: return {{255, 255, 255}, {204, 206, 210}, {138, 140, 146}, {66, 67, 72}, {30, 31, 35}, 225, 80};
    case TTone::Pressed: return {{204, 205, 208}, {144, 146, 151}, {92, 94, 99}, {46, 47, 51}, {26, 27, 30}, 120, 50};
    case TTone::Disabled:
        return {{240, 240, 241}, {218, 218, 220}, {188, 188, 191}, {146, 146, 150}, {176, 176, 180}, 140, 40};
    default: return {{244, 244, 246}, {180, 182, 187}, {112, 114, 120}, {56, 57, 62}, {42, 43, 48}, 205, 70};
    }
}

} // namespace

void PaintSymbol(QPainter &Canvas, const QPainterPath &Symbol, const QColor &Colour, bool Light) {
    Canvas.save();
    Canvas.setPen(Qt::NoPen);
    // Engraved symbols catch the light on their lower-right lip; raised ones
    // throw a shadow there.
    Canvas.setBrush(Light ? QColor(0, 0, 0, 150) : QColor(255, 255, 255, 140));
    // The offset copy goes down first; the symbol drawn over it hides all but a sliver along its
    // lower right.
    Canvas.drawPath(Symbol.translated(0.8, 1.0));
    QLinearGradient fill(Symbol.boundingRect().topLeft(), Symbol.boundingRect().bottomLeft());
    fill.setColorAt(0, Light ? Colour : Colour.darker(112));
    fill.setColorAt(1, Light ? Colour.darker(112) : Colour.lighter(125));
    Canvas.setBrush(fill);
    Canvas.drawPath(Symbol);
    Canvas.restore();
}

void PaintSphere(QPainter &Canvas, const QRectF &Box, const QPainterPath &Symbol, TTone Tone, TSphereKind Kind) {
    const TSphereColours c = ColoursOf(Tone, Kind);
    const QPointF centre = Box.center();
    const qreal d = Box.width();
    QPainterPath ball;
    ball.addEllipse(Box);

    Canvas.save();
    Canvas.setRenderHint(QPainter::Antialiasing);
    Canvas.setPen(Qt::NoPen);
    QRadialGradient body(centre, d * 0.64, centre + QPointF(-0.2 * d, -0.24 * d));
    body.setColorAt(0, c.Light);
    body.setColorAt(0.5, c.Mid);
    body.setColorAt(0.86, c.Edge);
    body.setColorAt(1, c.Edge.darker(120));
    Canvas.setBrush(body);
    Canvas.drawPath(ball);

    Canvas.setClipPath(ball);
    QRadialGradient bounce(centre + QPointF(0.05 * d, 0.36 * d), 0.4 * d);
    bounce.setColorAt(0, QColor(255, 255, 255, c.Bounce));
    bounce.setColorAt(1, QColor(255, 255, 255, 0));
    Canvas.setBrush(bounce);
    Canvas.drawPath(ball);

    // An empty path skips the symbol; dark spheres get raised light symbols, grey ones engraved
    // dark ones.
    if (!Symbol.isEmpty()) PaintSymbol(Canvas, Symbol, c.Symbol, Kind == TSphereKind::Dark);

    const QRectF gloss(Box.x() + 0.17 * d, Box.y() + 0.045 * d, 0.66 * d, 0.45 * d);
    QLinearGradient shine(gloss.topLeft(), gloss.bottomLeft());
    shine.setColorAt(0, QColor(255, 255, 255, c.Gloss));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    Canvas.setBrush(shine);
    Canvas.drawEllipse(gloss);
    Canvas.setClipping(false);

    Canvas.setBrush(Qt::NoBrush);
    Canvas.setPen(QPen(c.Rim, 1.0));
    Canvas.drawEllipse(Box.adjusted(0.5, 0.5, -0.5, -0.5));
    Canvas.restore();
}

void PaintWell(QPainter &Canvas, const QPainterPath &Shape, const QColor &Floor, qreal Lip) {
    Canvas.save();
    Canvas.setRenderHint(QPainter::Antialiasing);
    Canvas.setPen(Qt::NoPen);
    Canvas.setBrush(Floor);
    Canvas.drawPath(Shape);
    Canvas.setClipPath(Shape, Qt::IntersectClip);
    // Margin wide enough that the shape, shifted by up to Lip, never leaves the rectangle.
    const QRectF around = Shape.boundingRect().adjusted(-2 * Lip - 4, -2 * Lip - 4, 2 * Lip + 4, 2 * Lip + 4);
    // Each step lays a thin band of shade or light along one side of the
    // rim; the bands add up to a soft edge.
    for (int step = 1; step <= int(Lip); ++step) {
        const qreal k = qreal(step);
        QPainterPath shadow;
        // Odd-even fill makes rectangle minus shifted shape; clipped to Shape, this leaves only
        // the strip along the side the shift moved away from: upper left for the shadow, lower
        // right for the light.
        shadow.setFillRule(Qt::OddEvenFill);
        shadow.addRect(around);
        shadow.addPath(Shape.translated(k * 0.8, k));
        // Each of the Lip steps adds 150 / Lip alpha, so Lip 4 stacks 37 four times near the edge;
        // the division sits inside the loop, so a Lip below 1 draws only the floor.
        Canvas.setBrush(QColor(0, 0, 0, 150 / int(Lip)));
        Canvas.drawPath(shadow);
        QPainterPath light;
        light.setFillRule(Qt::OddEvenFill);
        light.addRect(around);
        light.addPath(Shape.translated(-k * 0.6, -k * 0.75));
        Canvas.setBrush(QColor(255, 255, 255, 60 / int(Lip)));
        Canvas.drawPath(light);
    }
    Canvas.restore();
}

void PaintFace(QPainter &Canvas, const QPainterPath &Shape, const QColor &Top, const QColor &Bottom,
               const QColor &Rim) {
    const QRectF box = Shape.boundingRect();
    Canvas.save();
    Canvas.setRenderHint(QPainter::Antialiasing);
    Canvas.setPen(Qt::NoPen);
    QLinearGradient body(box.topLeft(), box.bottomLeft());
    body.setColorAt(0, Top);
    body.setColorAt(1, Bottom);
    Canvas.setBrush(body);
    Canvas.drawPath(Shape);

    Canvas.setClipPath(Shape);
    // Inset 2 pixels at the sides and 1.5 at the top, 48 percent of the height; with a radius of
    // half its height the gloss is a pill.
    const QRectF upper(box.x() + 2, box.y() + 1.5, box.width() - 4, box.height() * 0.48);
    QLinearGradient shine(upper.topLeft(), upper.bottomLeft());
    shine.setColorAt(0, QColor(255, 255, 255, 170));
    shine.setColorAt(1, QColor(255, 255, 255, 20));
    Canvas.setBrush(shine);
    const qreal r = upper.height() / 2;
    Canvas.drawRoundedRect(upper, r, r);
    Canvas.setClipping(false);

    Canvas.setBrush(Qt::NoBrush);
    Canvas.setPen(QPen(Rim, 1.0));
    Canvas.drawPath(Shape);
    Canvas.restore();
}
