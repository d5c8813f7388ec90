#include "Background.h"

#include "controls/WindowLayout.h"
#include "Outline.h"
#include "Paint.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Field = std::vector<float>;
constexpr int N = Layout::WindowSize;

// The outline's distance (in 1x pixels) at the centre of every device
// pixel, Side x Side of them.
Field OutlineField(int Side) {
    const double scale = double(Side) / N;
    Field field(Side * Side);
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x)
            field[y * Side + x] = float(OutlineDistance(QPointF((x + 0.5) / scale, (y + 0.5) / scale)));
    return field;
}

QRect InsideBox(const Field &F) {
    QRect box;
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x)
            if (F[y * N + x] < 0) box |= QRect(x, y, 1, 1);
    return box;
}

// The frame's outer edge rounds off: lit where it faces the top left,
// shaded where it faces away, with a dark line right at the cut.
void BevelEdge(QImage &Frame, const Field &F) {
    const int N = Frame.width();
    // Towards the light.
    const double lx = -0.66, ly = -0.75;
    const double width = 13;
    for (int y = 1; y < N - 1; ++y) {
        auto *line = reinterpret_cast<QRgb *>(Frame.scanLine(y));
        for (int x = 1; x < N - 1; ++x) {
            const double depth = -F[y * N + x];
            if (depth < 0 || depth >= width) continue;
            const double gx = F[y * N + x + 1] - F[y * N + x - 1], gy = F[(y + 1) * N + x] - F[(y - 1) * N + x];
            const double len = std::hypot(gx, gy);
            if (len == 0) continue;
            const double facing = (gx * lx + gy * ly) / len;
            const double shade = facing * std::pow(1 - depth / width, 1.6) * 120;
            const double rim = std::clamp(1.7 - depth, 0.0, 1.0) * 0.5;
            const auto channel = [&](int v) { return std::clamp(int(std::lround((v + shade) * (1 - rim))), 0, 255); };
            const QRgb c = line[x];
            line[x] = qRgb(channel(qRed(c)), channel(qGreen(c)), channel(qBlue(c)));
        }
    }
}

QPainterPath Ellipse(const QRectF &Box) {
    QPainterPath path;
    path.addEllipse(Box);
    return path;
}

QPainterPath Disc(const QPointF &Centre, qreal Radius) {
    return Ellipse(QRectF(Centre.x() - Radius, Centre.y() - Radius, 2 * Radius, 2 * Radius));
}

// A ring lit from the top left: raised (light at the top left) or sloping
// down into what it surrounds (light at the bottom right).
void PaintRing(QPainter &P, const QPainterPath &Outer, const QPainterPath &Inner, bool Raised, const QColor &Light,
               const QColor &Dark) {
    const QRectF box = Outer.boundingRect();
    QLinearGradient g(box.topLeft(), box.bottomRight());
    g.setColorAt(0, Raised ? Light : Dark);
    g.setColorAt(1, Raised ? Dark : Light);
    P.setPen(Qt::NoPen);
    P.setBrush(g);
    P.drawPath(Outer.subtracted(Inner));
}

// The white disc sits in a bezel: a raised metal ring, then a slope down.
void PaintDiscBezel(QPainter &P) {
    const QRectF disc = Layout::WhiteDisc;
    const QPainterPath outer = Ellipse(disc.adjusted(-13, -13, 13, 13));
    const QPainterPath ring = Ellipse(disc.adjusted(-5, -5, 5, 5));
    P.setPen(QPen(QColor(22, 22, 25), 1.2));
    P.setBrush(Qt::NoBrush);
    P.drawPath(outer);
    PaintRing(P, outer, ring, true, {150, 151, 157}, {44, 45, 49});
    PaintRing(P, ring, Ellipse(disc), false, {176, 177, 182}, {30, 30, 33});
    PaintWell(P, Ellipse(disc), Qt::white, 7);
}

// Every round button sits in a socket a little wider than itself.
void PaintSockets(QPainter &P) {
    for (const QRect &b : Layout::RoundButtons) {
        const QPointF c = QRectF(b).center();
        const qreal r = b.width() / 2.0;
        PaintRing(P, Disc(c, r + 5.5), Disc(c, r + 3.5), false, {120, 121, 127}, {26, 26, 29});
        PaintWell(P, Disc(c, r + 3.5), QColor(30, 30, 33), 4);
    }
    const QRectF tabs = QRectF(Layout::Minimize).united(QRectF(Layout::Close)).adjusted(-6, -4, 6, 4);
    QPainterPath groove;
    groove.addRoundedRect(tabs, tabs.height() / 2, tabs.height() / 2);
    PaintWell(P, groove, QColor(28, 28, 31), 4);
    // A sunk plate for the version label, a little wider than its text.
    QPainterPath plate;
    plate.addRoundedRect(QRectF(Layout::VersionLabel).adjusted(-6, -3, 5, 3), 8, 8);
    PaintWell(P, plate, QColor(40, 40, 44), 3);
}

// The product's logo: a small ring chart in the chart's own colours.
void PaintLogo(QPainter &P, const QPointF &Centre) {
    struct TSegment {
        int Start, Sweep;
        QColor Colour;
    };
    const TSegment inner[] = {{90, 110, {47, 95, 175}},
                              {200, 70, {50, 143, 81}},
                              {270, 50, {187, 132, 25}},
                              {320, 50, {166, 54, 173}},
                              {10, 80, {37, 155, 137}}};
    const TSegment outer[] = {{90, 60, {47, 95, 175}},   {165, 30, {47, 95, 175}},  {200, 45, {50, 143, 81}},
                              {270, 30, {187, 132, 25}}, {320, 25, {166, 54, 173}}, {10, 50, {37, 155, 137}}};
    const auto ringSegment = [&](qreal r1, qreal r2, const TSegment &s, int lighten) {
        const QRectF o(Centre.x() - r2, Centre.y() - r2, 2 * r2, 2 * r2),
            i(Centre.x() - r1, Centre.y() - r1, 2 * r1, 2 * r1);
        QPainterPath path;
        path.arcMoveTo(o, s.Start);
        path.arcTo(o, s.Start, s.Sweep);
        path.arcTo(i, s.Start + s.Sweep, -s.Sweep);
        path.closeSubpath();
        P.setBrush(s.Colour.lighter(lighten));
        P.setPen(QPen(s.Colour.darker(160), 0.8));
        P.drawPath(path);
    };
    for (const TSegment &s : outer) ringSegment(22, 30, s, 135);
    for (const TSegment &s : inner) ringSegment(11.5, 21.5, s, 100);
    QRadialGradient centre(Centre, 11, Centre + QPointF(-3, -3));
    centre.setColorAt(0, QColor(250, 250, 252));
    centre.setColorAt(1, QColor(188, 190, 196));
    P.setBrush(centre);
    P.setPen(QPen(QColor(90, 92, 98), 0.8));
    P.drawEllipse(Centre, 10, 10);
}

// Outside the outline the picture carries this colour, and nowhere else.
const QRgb KeyColour = qRgb(127, 0, 55);

} // namespace

void PaintBadge(QPainter &P, const QPointF &c) {
    P.setPen(QPen(QColor(20, 20, 23), 1.2));
    P.setBrush(Qt::NoBrush);
    P.drawPath(Disc(c, 42));
    PaintRing(P, Disc(c, 42), Disc(c, 35), true, {196, 197, 203}, {52, 53, 58});
    PaintWell(P, Disc(c, 35), QColor(36, 37, 41), 5);
    PaintLogo(P, c + QPointF(0.5, 0.5));
    P.save();
    P.setClipPath(Disc(c, 34));
    QLinearGradient gloss(c + QPointF(0, -34), c);
    gloss.setColorAt(0, QColor(255, 255, 255, 90));
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    P.setPen(Qt::NoPen);
    P.setBrush(gloss);
    P.drawEllipse(QRectF(c.x() - 28, c.y() - 34, 56, 36));
    P.restore();
}

QImage BackgroundPicture() {
    const QRect box = InsideBox(OutlineField(N));
    if (box != Layout::OutlineBox)
        throw std::runtime_error("outline box is " + std::to_string(box.left()) + ".." + std::to_string(box.right()) +
                                 " x " + std::to_string(box.top()) + ".." + std::to_string(box.bottom()));

    // At the picture scale the outline is cut at device pixels, as finely
    // as a translucent window can show it.
    const int side = N * PictureScale();
    const Field field = OutlineField(side);
    QImage frame(side, side, QImage::Format_RGB32);
    frame.setDevicePixelRatio(PictureScale());
    {
        QPainter p(&frame);
        QLinearGradient face(Layout::OutlineBox.topLeft(), Layout::OutlineBox.bottomRight());
        face.setColorAt(0, QColor(92, 93, 99));
        face.setColorAt(0.5, QColor(62, 63, 68));
        face.setColorAt(1, QColor(38, 39, 43));
        p.fillRect(QRect(0, 0, N, N), face);
    }
    BevelEdge(frame, field);
    {
        QPainter p(&frame);
        p.setRenderHint(QPainter::Antialiasing);
        PaintDiscBezel(p);
        PaintSockets(p);
        PaintBadge(p, Layout::LogoBadge);
    }

    QImage picture(side, side, QImage::Format_RGB32);
    picture.setDevicePixelRatio(PictureScale());
    picture.fill(KeyColour);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            if (field[y * side + x] >= 0) continue;
            QRgb c = frame.pixel(x, y);
            // The key colour inside would punch a hole in the window.
            if ((c & 0xFFFFFF) == (KeyColour & 0xFFFFFF)) c ^= 1;
            picture.setPixel(x, y, c);
        }
    return picture;
}
