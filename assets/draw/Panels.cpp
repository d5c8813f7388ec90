/*
 * Draws the progress panel, the settings panel and the small pictures laid on them, each on a
 * fresh NewCanvas, except the empty check box, which starts as a crop of the settings panel. Both
 * panel discs take their outline from PanelDisc and their edge from PaintPanelRim, and place their
 * parts by Layout, so the pictures line up with the window's controls. Faces, wells and text come
 * from Paint's helpers; ProgressRamp alone sets its pixels by hand and scales itself to
 * PictureScale. CheckBox crops AtScale of its place from the settings panel, so that picture must
 * be drawn at the current scale.
 */
#include "Panels.h"

#include "controls/WindowLayout.h"
#include "Paint.h"

#include <QLinearGradient>
#include <QPainter>

#include <cmath>

namespace {

// Both panel pictures are squares of this side, and all disc geometry below is measured from it.
constexpr int PanelSize = Layout::InnerPanel.width();

QPainterPath RoundedBox(const QRectF &Box, qreal Radius) {
    QPainterPath path;
    path.addRoundedRect(Box, Radius, Radius);
    return path;
}

// A corner radius of half the height turns the short ends into semicircles: a 20 x 6 box gets ends
// of radius 3.
QPainterPath Capsule(const QRectF &Box) { return RoundedBox(Box, Box.height() / 2); }

QPainterPath PanelDisc() {
    QPainterPath disc;
    // The half-pixel inset on every side keeps the antialiased edge of the disc inside the
    // PanelSize canvas.
    disc.addEllipse(QRectF(0.5, 0.5, PanelSize - 1, PanelSize - 1));
    return disc;
}

// The disc's edge: a dark rim with a thin light line inside it, brighter
// at the top left.
void PaintPanelRim(QPainter &P, const QColor &Rim) {
    P.setBrush(Qt::NoBrush);
    QLinearGradient light(QPointF(0, 0), QPointF(PanelSize, PanelSize));
    light.setColorAt(0, QColor(255, 255, 255, 200));
    light.setColorAt(1, QColor(255, 255, 255, 20));
    P.setPen(QPen(QBrush(light), 1.5));
    // The light line (width 1.5, inset 3) is drawn first, so the rim drawn after it covers the
    // sliver where the two overlap.
    P.drawEllipse(QRectF(3, 3, PanelSize - 6, PanelSize - 6));
    P.setPen(QPen(Rim, 2));
    P.drawEllipse(QRectF(1.5, 1.5, PanelSize - 3, PanelSize - 3));
}

// Interpolates each channel linearly and rounds to nearest, dropping alpha, so the result is
// opaque: halfway from 253 to 248 is 250.5, which lround makes 251.
QColor Mix(const QColor &A, const QColor &B, double T) {
    const auto mix = [T](int a, int b) { return int(std::lround(a + (b - a) * T)); };
    return QColor(mix(A.red(), B.red()), mix(A.green(), B.green()), mix(A.blue(), B.blue()));
}

} // namespace

QImage ProgressPanelPicture() {
    QImage panel = NewCanvas(PanelSize, PanelSize);
    QPainter p(&panel);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF slot = Layout::ProgressSlot;
    // The upper and lower gradients meet at the slot's vertical centre, so the panel changes tone
    // exactly at the bar.
    const qreal horizon = slot.center().y();

    // The clip makes the rectangular fills and the sheen colour only the disc; it is dropped
    // before the rim and the slot.
    p.setClipPath(PanelDisc());
    QLinearGradient upper(QPointF(0, 0), QPointF(0, horizon));
    upper.setColorAt(0, QColor(234, 234, 236));
    upper.setColorAt(1, QColor(200, 200, 203));
    p.fillRect(QRectF(0, 0, PanelSize, horizon), upper);
    QLinearGradient lower(QPointF(0, horizon), QPointF(0, PanelSize));
    lower.setColorAt(0, QColor(140, 140, 144));
    lower.setColorAt(1, QColor(104, 104, 108));
    p.fillRect(QRectF(0, horizon, PanelSize, PanelSize - horizon), lower);
    // A soft sheen over the upper half, as on a glass dome.
    const QRectF sheen(56, 10, PanelSize - 112, horizon - 40);
    // The gradient runs down the sheen's own box and fades to transparent; with a 376 panel the
    // sheen is 264 wide and centred, as 56 + 264 + 56 = 376.
    QLinearGradient shine(sheen.topLeft(), sheen.bottomLeft());
    shine.setColorAt(0, QColor(255, 255, 255, 150));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    p.drawEllipse(sheen);
    p.setClipping(false);
    PaintPanelRim(p, QColor(78, 78, 82));

    // The slot: a dark grey ring around a hole the bar shows through.
    const QRectF ring = slot.adjusted(-3, -3, 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(106, 106, 106));
    // The ring is the slot grown 3 pixels each way; clearing the slot out of it next leaves a
    // 3-pixel grey border around a transparent hole.
    p.drawPath(Capsule(ring));
    // The hole reaches a hair past the slot's ends so that its end columns
    // are clear in the middle rows, not just nearly so.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.drawPath(Capsule(slot.adjusted(-0.3, 0, 0.3, 0)));
    // SourceOver must be restored here, or the half-disc below would clear pixels instead of
    // painting them.
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);

    // The half-disc behind the percentage hangs from the ring.
    const qreal r = 60;
    // The centre is the bottom middle of the ring. In Qt's counter-clockwise angles the arc from
    // 180 sweeping 180 passes through 270, the bottom, so the half-disc hangs below.
    const QPointF top(slot.center().x(), ring.bottom());
    QPainterPath half;
    half.moveTo(top);
    // arcTo first draws a line from the centre to the arc's left end, so closing the path gives a
    // filled half-disc whose straight edge lies along the ring.
    half.arcTo(QRectF(top.x() - r, top.y() - r, 2 * r, 2 * r), 180, 180);
    half.closeSubpath();
    p.setBrush(QColor(166, 165, 165));
    p.drawPath(half);
    QPainterPath arc;
    // The outline arc is half a pixel larger in radius so the 1-pixel line sits just outside the
    // fill. arcMoveTo starts it without a joining line, and it is left open, so only the curve is
    // stroked.
    arc.arcMoveTo(QRectF(top.x() - r - 0.5, top.y() - r - 0.5, 2 * r + 1, 2 * r + 1), 180);
    arc.arcTo(QRectF(top.x() - r - 0.5, top.y() - r - 0.5, 2 * r + 1, 2 * r + 1), 180, 180);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(96, 96, 100), 1.0));
    p.drawPath(arc);
    return panel;
}

QImage ProgressRamp() {
    struct TStop {
        int Row;
        QColor Colour;
    };
    // Consecutive stops are interpolated row by row; a boundary row is written twice with the same
    // stop colour. Equal stops at rows 27 and 29 give a flat band, and the rows from 0 to 31 cover
    // all 32 pixels.
    const TStop stops[] = {{0, {253, 253, 253}}, {9, {248, 225, 187}}, {18, {240, 195, 118}}, {27, {233, 167, 53}},
                           {29, {233, 167, 53}}, {30, {253, 176, 42}}, {31, {253, 176, 42}}};
    QImage ramp(3, 32, QImage::Format_ARGB32);
    for (int i = 0; i + 1 < int(std::size(stops)); ++i)
        for (int y = stops[i].Row; y <= stops[i + 1].Row; ++y) {
            // Rows rise strictly, so the divisor is never zero: row 4 in the first span gives t =
            // 4/9.
            const double t = double(y - stops[i].Row) / (stops[i + 1].Row - stops[i].Row);
            const QRgb c = Mix(stops[i].Colour, stops[i + 1].Colour, t).rgb();
            for (int x = 0; x < 3; ++x) ramp.setPixel(x, y, c);
        }
    if (PictureScale() == 1) return ramp;
    // The ramp is drawn at one pixel per unit and smoothly enlarged; the device pixel ratio keeps
    // its logical size 3 x 32, so at scale 2 it is 6 x 64 pixels.
    QImage scaled = ramp.scaled(ramp.size() * PictureScale(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(PictureScale());
    return scaled;
}

QImage ButtonFace() {
    QImage face = NewCanvas(Layout::StopScanFace.width(), Layout::StopScanFace.height());
    QPainter p(&face);
    // deviceIndependentSize is the pixel size divided by the device pixel ratio, so the capsule is
    // laid out in logical pixels at either scale; the half-pixel inset keeps its outline inside.
    PaintFace(p, Capsule(QRectF(QPointF(), face.deviceIndependentSize()).adjusted(0.5, 0.5, -0.5, -0.5)),
              {252, 252, 253}, {198, 199, 203}, {76, 77, 82});
    return face;
}

QImage SettingsPanelPicture() {
    QImage panel = NewCanvas(PanelSize, PanelSize);
    QPainter p(&panel);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient face(QPointF(0, 0), QPointF(0, PanelSize));
    face.setColorAt(0, QColor(240, 240, 242));
    face.setColorAt(1, QColor(194, 194, 198));
    p.setPen(Qt::NoPen);
    p.setBrush(face);
    p.drawPath(PanelDisc());
    PaintPanelRim(p, QColor(112, 112, 117));

    PaintSymbol(p, TextPath(QStringLiteral("SETTINGS"), 26, true, QRectF(88, 38, 200, 30)), {96, 97, 103}, false);
    // A dark line with a light line one pixel below it makes an engraved rule; the .5 rows put
    // each 1-pixel line on a single row of pixels.
    p.setPen(QPen(QColor(150, 150, 155), 1.0));
    p.drawLine(QPointF(104, 77.5), QPointF(272, 77.5));
    p.setPen(QPen(QColor(255, 255, 255, 200), 1.0));
    p.drawLine(QPointF(104, 78.5), QPointF(272, 78.5));

    for (const QRect &box : Layout::ValueBoxes)
        PaintWell(p, RoundedBox(QRectF(box).adjusted(-3, -3, 3, 3), 10), QColor(176, 176, 181), 3);
    return panel;
}

QImage ValueBox() {
    // Takes its size from the first value-box place.
    const QRect size = Layout::ValueBoxes[0];
    QImage box = NewCanvas(size.width(), size.height());
    QPainter p(&box);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = RoundedBox(QRectF(box.rect()).adjusted(0.5, 0.5, -0.5, -0.5), 7);
    PaintWell(p, shape, Qt::white, 3);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(112, 113, 118), 1.0));
    // The outline is stroked after the well so it lies on top of the well's edge.
    p.drawPath(shape);
    return box;
}

QImage SliderTrack(bool Done) {
    QImage track = NewCanvas(Layout::SliderWidth, 5);
    QPainter p(&track);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = Capsule(QRectF(QPointF(), track.deviceIndependentSize()).adjusted(0.5, 0.5, -0.5, -0.5));
    // The gradient spans the track's 5 logical rows; Done picks the lit orange colours, otherwise
    // the sunken grey ones.
    QLinearGradient fill(QPointF(0, 0), QPointF(0, 5));
    // The rest of the track lies sunk in the panel; the done part is lit.
    fill.setColorAt(0, Done ? QColor(253, 204, 112) : QColor(140, 140, 145));
    fill.setColorAt(1, Done ? QColor(226, 146, 34) : QColor(214, 214, 218));
    p.setBrush(fill);
    p.setPen(QPen(Done ? QColor(160, 96, 18) : QColor(104, 104, 110), 1.0));
    p.drawPath(shape);
    return track;
}

QImage SliderThumb() {
    QImage thumb = NewCanvas(11, 19);
    QPainter p(&thumb);
    QPainterPath shape;
    // The outline has rounded top corners from quadratic curves and straight sides down to row
    // 12.5, then meets at a point at (5.5, 18.5), on half-pixel coordinates in the 11 x 19 canvas.
    shape.moveTo(0.5, 3);
    shape.quadTo(0.5, 0.5, 3, 0.5);
    shape.lineTo(8, 0.5);
    shape.quadTo(10.5, 0.5, 10.5, 3);
    shape.lineTo(10.5, 12.5);
    shape.lineTo(5.5, 18.5);
    shape.lineTo(0.5, 12.5);
    shape.closeSubpath();
    PaintFace(p, shape, {252, 252, 253}, {188, 189, 194}, {70, 71, 76});
    return thumb;
}

QImage CheckBox(bool Ticked, const QImage &SettingsPanel) {
    const QRect at = Layout::DrawBorderBox;
    QImage box = Ticked ? NewCanvas(at.width(), at.height())
                        : SettingsPanel.copy(AtScale(at)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&box);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = RoundedBox(QRectF(0.5, 0.5, at.width() - 1, at.height() - 1), 3.5);
    PaintWell(p, shape, Qt::white, 3);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(124, 125, 130), 1.0));
    p.drawPath(shape);
    if (Ticked) {
        QPainterPath tick;
        tick.moveTo(5, 10.2);
        tick.lineTo(8.6, 13.8);
        tick.lineTo(15, 6.2);
        // Round caps and joins keep the 2.4-wide tick's ends and bend soft.
        p.setPen(QPen(QColor(36, 37, 41), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(tick);
    }
    return box;
}
